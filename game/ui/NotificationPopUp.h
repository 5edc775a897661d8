#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The HUD's popup of short news (a booster that has just unlocked): shown with a text, hidden by a tap on
// it, and, unless it is persistent, after a few seconds by itself.
class NotificationPopUp : public engine::Component {
public:
    static constexpr float kAutoHideSeconds = 3.0f; // game time

    // --- scene settings ---
    engine::Text* notificationText = nullptr;
    engine::GameObject* popup = nullptr; // what is shown and hidden (its own object when unset)
    engine::Button* button = nullptr;    // a tap on it hides the popup

    // Shows the text; unless persistent it hides again after kAutoHideSeconds.
    void Show(const std::string& text, bool isPersistent);
    void Hide();
    // A tap on the popup.
    void OnClick() { Hide(); }
    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine AutoHide();
    engine::GameObject& Shown() const;

    engine::RoutineHandle autoHide;
    int clickListener = 0;
};
