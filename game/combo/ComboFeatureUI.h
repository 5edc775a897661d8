#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine
class ComboCountController;
class ComboFeatureCoinUIController;
class EmojiUIController;
class EventBus;
namespace GameEvents {
struct OnComboCompleted;
struct OnComboFeatureInitialized;
} // namespace GameEvents

// The HUD's combo bar: shown when a combo starts, its gauge refilled at every step with the step's
// emoji, rising sound and "Nx" count; when the combo ends its coins fly to the coin counter and the bar
// shrinks away a second later.
class ComboFeatureUI : public engine::Component {
public:
    static constexpr float kShownScale = 1.425f;
    static constexpr float kFillSeconds = 0.5f;
    static constexpr float kHideDelay = 1.0f; // real seconds after the combo ends
    static constexpr float kHideSeconds = 0.5f;

    // --- scene settings ---
    engine::Image* _fillImage = nullptr;
    engine::Text* _comboCountText = nullptr;
    engine::Text* _coinCountText = nullptr;
    engine::GameObject* _comboBarObject = nullptr;
    ComboFeatureCoinUIController* comboFeatureCoinUIController = nullptr;
    EmojiUIController* emojiUIController = nullptr;

    int CountTextNumber() const { return _countTextNumber; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnComboCompleted(const GameEvents::OnComboCompleted& step);
    void OnComboEnded();
    // takes the payload, so that leaving during its own announcement passes over no other handler
    void OnComboFeatureInitialized(const GameEvents::OnComboFeatureInitialized&);
    void PlayStep();
    void CompleteStep();
    void UpdateTexts();
    void Unsubscribe();

    EventBus* eventBus = nullptr;
    ComboCountController* comboCounter = nullptr;
    int _comboCount = 0;
    int _countTextNumber = 0;
    int _emojiIndex = 0;
    bool subscribed = false;
    engine::TweenHandle fillTween;
    engine::TweenHandle pendingHide; // the delayed hide of the last combo's bar
};
