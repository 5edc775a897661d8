#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiRaycaster.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Button;

// Routes the primary pointer to the UI once per frame: a press on a button presses it, and the
// release clicks it when it comes up over the same button. It also tells the game whether the
// pointer is over the UI, so that a press on the UI is not also taken as a press in the game.
// One per scene; the first one enabled is current.
class EventSystem : public Component {
public:
    // The current one, or null. A pointer rather than a search of the scene because buttons and the drag
    // input ask it on every press; it is set when the system is enabled and cleared when it is disabled,
    // which a destroyed one always is first, so it never outlives its scene.
    static EventSystem* current() { return active; }

    // The pointer is over a UI element that takes ray casts. In the frame of a press that this system
    // has already routed, the answer is where the press landed, even if a button hid itself since.
    bool IsPointerOverUi() const;
    // The button being held down, or null.
    Button* pressedButton() const { return pressed; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Button;
    void Forget(Button& button);
    Button* ButtonUnder(glm::vec2 screenPoint);

    static inline EventSystem* active = nullptr;
    Button* pressed = nullptr;
    int64_t pressFrame = -1;
    bool pressOnUi = false;
    std::vector<UiRaycastHit> hits;
};

} // namespace engine
