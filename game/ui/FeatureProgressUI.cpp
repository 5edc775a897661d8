/*
 * Draws how far the player has come between the last unlocked feature and the next one in the
 * remote schedule. Show() walks the schedule to find both, starts the fill and, when the next
 * feature's level is the one just completed, announces that level's features. Clear() relies on
 * the isNewFeatureUnlocked that Show() left behind. The walk needs the schedule sorted by unlock
 * level.
 */
#include "game/ui/FeatureProgressUI.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/FeatureIconDB.h"
#include "game/services/RemoteConfig.h"

#include <cmath>
#include <string>
#include <vector>

void FeatureProgressUI::Awake() {
    eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void FeatureProgressUI::Show() {
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (fillArea != nullptr) {
        engine::Tweens::Kill(fillArea);
    }
    const LevelSequencer* levels = LevelSequencer::Instance();
    const int completed = (levels != nullptr ? levels->level : 0) + 1;
    isNewFeatureUnlocked = false;
    int previous = 0;
    const std::vector<FeatureDataJSON>& schedule = RemoteConfig::FeaturesData.Features;
    for (size_t i = 0; i < schedule.size(); ++i) {
        const FeatureDataJSON& next = schedule[i];
        // Features below the completed level are passed over, and the last of them leaves its
        // level in previous as the bar's starting point; with none, the bar starts from 0.
        if (next.Unlocklevel < completed) {
            previous = next.Unlocklevel;
            continue;
        }
        isNewFeatureUnlocked = next.Unlocklevel == completed;
        const FeatureData* record =
            featureIconDB != nullptr ? &featureIconDB->GetFeatureData(next.FeatureName) : nullptr;
        if (featureIcon != nullptr) {
            featureIcon->sprite = record != nullptr ? record->FeatureIcon : engine::Sprite{};
            featureIcon->SetEnabled(featureIcon->sprite.valid()); // no icon, not a bare tinted box
        }
        if (featureText != nullptr) {
            featureText->SetText("New Feature");
        }
        // With the last unlock at 4, the next at 8 and level 7 completed, this is 3 / 4 = 0.75,
        // read as "%75"; at level 8 it is 1.
        const float fraction = static_cast<float>(completed - previous) /
                               static_cast<float>(std::max(1, next.Unlocklevel - previous));
        AnimateFill(fraction);
        if (!isNewFeatureUnlocked) {
            if (progressText != nullptr) {
                progressText->SetText("%" + std::to_string(static_cast<int>(std::floor(fraction * 100.0f))));
            }
            return;
        }
        if (progressText != nullptr) {
            progressText->SetText("Unlocked!");
        }
        // every feature of this level is announced, in schedule order
        for (size_t j = i; j < schedule.size() && schedule[j].Unlocklevel == completed; ++j) {
            if (featureIconDB == nullptr) {
                break;
            }
            const FeatureData& unlocked = featureIconDB->GetFeatureData(schedule[j].FeatureName);
            // The event carries a pointer to the record, so a listener that needs it later has to
            // copy it, as FeatureUnlockedUI does.
            eventBus->Fire(GameEvents::OnFeatureUnlocked(&unlocked));
        }
        return;
    }
    // nothing left to unlock (or no schedule at all)
    if (busAnim != nullptr) {
        busAnim->SetActive(true);
    }
    IsAllFeaturesUnlocked = true;
    if (fillArea != nullptr) {
        fillArea->SetFillAmount(1.0f);
    }
    if (progressText != nullptr) {
        progressText->SetText("All Features Unlocked");
    }
    // Once hidden, this object fails the active check at the top of Show(), so later calls change
    // nothing unless it is switched on again.
    gameObject().SetActive(false);
}

void FeatureProgressUI::AnimateFill(float fraction) {
    if (fillArea == nullptr) {
        return;
    }
    engine::Tweens::Fill(*fillArea, fraction, FillAnimDuration)
        .SetDelay(kFillDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart([this] {
            if (featureIconHolder != nullptr) {
                pulse = engine::Tweens::Scale(*featureIconHolder, kPulseScale, kPulseSeconds)
                            .SetLoops(-1, engine::LoopType::Yoyo);
            }
        })
        .OnComplete([this] {
            // The pulse loops without end, so it has to be stopped here; it may be caught
            // mid-swing, hence the scale put back to 1.
            pulse.Kill();
            if (featureIconHolder != nullptr) {
                featureIconHolder->SetLocalScale(glm::vec3(1.0f));
            }
        });
}

void FeatureProgressUI::Clear() {
    if (!isNewFeatureUnlocked) {
        return; // the bar keeps its fill and the next showing goes on from there
    }
    if (fillArea != nullptr) {
        // A fill still running would write over the zero set next.
        engine::Tweens::Kill(fillArea);
        fillArea->SetFillAmount(0.0f);
    }
    isNewFeatureUnlocked = false;
}
