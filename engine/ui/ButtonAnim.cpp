/*
 * Animates the object's scale from the button's press and release events. The listeners only set a
 * start, a target and a clock through AnimateTo; Update then moves the scale. It also polls the
 * button, because a press cut short raises no release event.
 */
#include "engine/ui/ButtonAnim.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine {

void ButtonAnim::OnEnable() {
    button = gameObject().GetComponent<Button>();
    if (!button) {
        Log::Error("ButtonAnim on \"{}\" has no Button on its object; add the Button first",
                   gameObject().name);
        return;
    }
    pressListener = button->onPress.AddListener([this] { Pressed(); });
    releaseListener = button->onRelease.AddListener([this] { Released(true); });
}

void ButtonAnim::OnDisable() {
    // looked up again: the button may be gone already when both go with their object
    if (Button* own = gameObject().GetComponent<Button>(); own && own == button) {
        own->onPress.RemoveListener(pressListener);
        own->onRelease.RemoveListener(releaseListener);
    }
    button = nullptr;
    // Ends a half-done change at the rest scale, so that the first press after enabling again
    // records the true one.
    if (shrunk || animating) {
        transform().SetLocalScale(restScale);
    }
    shrunk = false;
    animating = false;
}

void ButtonAnim::Pressed() {
    // A press during the grow-back keeps the recorded scale; taking a half-grown 0.97 as rest
    // would shrink the button further with each quick tap.
    if (!shrunk && !animating) {
        restScale = transform().localScale();
    }
    shrunk = true;
    AnimateTo(restScale * kPressedScale);
}

void ButtonAnim::Released(bool byPointer) {
    shrunk = false;
    AnimateTo(restScale);
    if (byPointer) {
        Haptics::Play(HapticPreset::LightImpact);
        AudioSystem::backend().Play(releaseSound, 1.0f, 1.0f, false);
    }
}

void ButtonAnim::AnimateTo(const glm::vec3& scale) {
    // Starting from the present scale lets a change reverse midway without a jump.
    from = transform().localScale();
    to = scale;
    elapsed = 0.0f;
    animating = true;
}

void ButtonAnim::Update() {
    if (shrunk && button && !button->isPressed()) {
        Released(false); // the press was cut short (the button was switched off)
    }
    if (!animating) {
        return;
    }
    elapsed += Runtime::Current().time().unscaledDeltaTime();
    // After 0.03 s t is 0.5, so a press from scale 1 stands at 0.975; the cap makes a long frame
    // end exactly on the target.
    const float t = std::min(elapsed / kSeconds, 1.0f);
    transform().SetLocalScale(glm::mix(from, to, t));
    animating = t < 1.0f;
}

} // namespace engine
