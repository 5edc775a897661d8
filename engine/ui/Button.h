#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec4.hpp>

namespace engine {

// A pressable UI element. The event system presses it when the pointer goes down over it (over any
// ray cast target of its object or below it) and clicks it when the pointer comes up over it again.
class Button : public Component {
public:
    // Released over the button it was pressed on.
    UiEvent onClick;
    // The pointer went down on it.
    UiEvent onPress;
    // The pointer came up after pressing it, over it or not.
    UiEvent onRelease;
    // Off: presses on it are swallowed and it is drawn with the disabled tint.
    bool interactable = true;
    glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f}; // multiplies the colours of its object's graphics

    // Its own flag, active and enabled, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed; }

protected:
    void OnDisable() override;

private:
    friend class EventSystem;
    void Press();
    void Release(bool clicked);

    bool pressed = false;
};

} // namespace engine
