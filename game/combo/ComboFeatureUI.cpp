/*
 * Drives the combo bar from the combo events. Each step starts a gauge fill, and only the end of
 * that fill plays the emoji and sound and raises the shown number, so the display trails the
 * counter by one fill. A step equal to the minimum count opens the bar afresh. The end of the
 * combo passes the remembered count to the coin flight, resets the display state and schedules the
 * hide.
 */
#include "game/combo/ComboFeatureUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combo/ComboCountController.h"
#include "game/combo/ComboFeatureCoinUIController.h"
#include "game/combo/EmojiUIController.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/services/RemoteManager.h"

#include <string>

void ComboFeatureUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void ComboFeatureUI::OnEnable() {
    if (_comboBarObject != nullptr) {
        _comboBarObject->SetActive(false);
    }
    if (subscribed) {
        return;
    }
    eventBus->Subscribe<GameEvents::OnComboCompleted>(this, &ComboFeatureUI::OnComboCompleted);
    eventBus->Subscribe<GameEvents::OnComboEnded>(this, &ComboFeatureUI::OnComboEnded);
    eventBus->Subscribe<GameEvents::OnComboFeatureInitialized>(this,
                                                               &ComboFeatureUI::OnComboFeatureInitialized);
    subscribed = true;
}

void ComboFeatureUI::OnDisable() {
    Unsubscribe();
}

void ComboFeatureUI::Unsubscribe() {
    // OnComboFeatureInitialized may have unsubscribed already, in which case the later OnDisable
    // has nothing left to remove.
    if (!subscribed) {
        return;
    }
    eventBus->Unsubscribe<GameEvents::OnComboCompleted>(this, &ComboFeatureUI::OnComboCompleted);
    eventBus->Unsubscribe<GameEvents::OnComboEnded>(this, &ComboFeatureUI::OnComboEnded);
    eventBus->Unsubscribe<GameEvents::OnComboFeatureInitialized>(this,
                                                                 &ComboFeatureUI::OnComboFeatureInitialized);
    subscribed = false;
}

void ComboFeatureUI::OnComboFeatureInitialized(const GameEvents::OnComboFeatureInitialized&) {
    const RemoteManager* remote = RemoteManager::Instance();
    if (remote == nullptr || !remote->IsComboFeatureActive) {
        if (_comboBarObject != nullptr) {
            _comboBarObject->SetActive(false);
        }
        Unsubscribe();
    }
}

void ComboFeatureUI::OnComboCompleted(const GameEvents::OnComboCompleted& step) {
    // Kept beyond this event, because the end of the fill and the end of the combo both need the
    // counter.
    comboCounter = step.comboCountController;
    _comboCount = step.comboCount;
    if (comboCounter != nullptr && step.comboCount == comboCounter->MinComboCount()) {
        // a new combo: the bar of the last one must not be hidden under it
        pendingHide.Kill();
        // pendingHide covers only the delay; a shrink already running is stopped here, or its
        // completion would deactivate the reopened bar.
        if (_comboBarObject != nullptr) {
            engine::Tweens::Kill(&_comboBarObject->transform());
        }
        // One below the step, since CompleteStep adds one when the gauge is full: with a minimum
        // of 2 the bar opens at "1x" and turns to "2x".
        _countTextNumber = step.comboCount - 1;
        UpdateTexts();
        if (_comboBarObject != nullptr) {
            // An earlier hide may have left the scale at or near 0.
            _comboBarObject->transform().SetLocalScale(glm::vec3(kShownScale));
            _comboBarObject->SetActive(true);
        }
        if (_fillImage != nullptr) {
            _fillImage->SetFillAmount(0.0f);
        }
    }
    PlayStep();
}

void ComboFeatureUI::PlayStep() {
    // A step arriving within the 0.5 s fill ends the previous one by hand, so its emoji, sound and
    // count are not lost with the killed tween.
    if (fillTween.IsActive()) {
        fillTween.Kill();
        CompleteStep(); // the step still filling completes at once
    }
    if (_fillImage == nullptr) {
        CompleteStep();
        return;
    }
    _fillImage->SetFillAmount(0.0f);
    fillTween = engine::Tweens::Fill(*_fillImage, 1.0f, kFillSeconds)
                    .SetEase(engine::Ease::OutSine)
                    .OnComplete([this] { CompleteStep(); });
}

void ComboFeatureUI::CompleteStep() {
    if (emojiUIController != nullptr) {
        emojiUIController->PlayEmojiAnim(_emojiIndex);
    }
    // May run past the last reaction; PlayEmojiAnim clamps it.
    _emojiIndex += 1;
    if (comboCounter != nullptr) {
        comboCounter->PlayComboAudio();
    }
    _countTextNumber += 1;
    UpdateTexts();
}

void ComboFeatureUI::UpdateTexts() {
    if (_comboCountText != nullptr) {
        _comboCountText->SetText(std::to_string(_countTextNumber) + "x");
    }
    if (_coinCountText != nullptr) {
        _coinCountText->SetText(std::to_string(_countTextNumber));
    }
}

void ComboFeatureUI::OnComboEnded() {
    if (comboFeatureCoinUIController != nullptr && comboCounter != nullptr) {
        // Uses the count stored at the last step, because the counter has already reset its own
        // when it announces the end. It must run before the reset below.
        comboFeatureCoinUIController->PlayCoinAnimation(_comboCount, *comboCounter);
    }
    _comboCount = 0;
    fillTween = {}; // left to finish on its own
    _countTextNumber = 0;
    _emojiIndex = 0;
    engine::GameObject* bar = _comboBarObject;
    if (bar == nullptr) {
        return;
    }
    // The handle is kept so that a combo starting within this delay can cancel the hide.
    pendingHide = engine::Tweens::DelayedCall(
        kHideDelay,
        [bar] {
            engine::Tweens::Scale(bar->transform(), 0.0f, kHideSeconds)
                .SetEase(engine::Ease::OutSine)
                .OnComplete([bar] { bar->SetActive(false); });
        },
        true);
}
