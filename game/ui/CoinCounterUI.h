#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Text;
}
class EventBus;
namespace GameEvents {
struct OnCoinChanged;
}

// A coin counter of a screen: shows the balance when it appears and every change after.
class CoinCounterUI : public engine::Component {
public:
    engine::Text* coinText = nullptr;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnCoinChanged(const GameEvents::OnCoinChanged& news);
    void Show(int coin);

    EventBus* eventBus = nullptr;
};
