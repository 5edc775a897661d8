#pragma once

#include "engine/scene/Component.h"

#include <utility>
#include <vector>

namespace engine {
class Button;
class GameObject;
class SandboxStore;
class Text;
} // namespace engine

// The sandbox store's confirmation dialog: while a test purchase waits for its answer it shows the
// product and its price under a plain notice that this is a test and no money is taken, with buttons to
// complete it, to let it fail and to cancel it.
class SandboxPurchaseDialog : public engine::Component {
public:
    engine::SandboxStore* sandbox = nullptr; // unset: the dialog never shows
    engine::GameObject* dialog = nullptr;
    engine::Text* productText = nullptr;
    engine::Button* confirmButton = nullptr;
    engine::Button* failButton = nullptr;
    engine::Button* cancelButton = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::vector<std::pair<engine::Button*, int>> listeners;
};
