// The HUD's look for the level's difficulty, the banner that announces a hard or impossible level, and the
// feedback banner that slides in from the top.

#include "game/ui/GameUI.h"

#include "engine/async/Wait.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenTiming.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr int kHard = 1;
constexpr int kImpossible = 2;
const char* const kBusStop = "Bus Stop";

glm::vec4 FromBytes(glm::u8vec4 color) {
    return glm::vec4(color) / 255.0f;
}

// The entry of a list indexed by difficulty; a list too short for it is a fault of the scene data, told
// once per list, and the image keeps the look it has.
template <typename Entry>
const Entry* ByDifficulty(const std::vector<Entry>& list, int difficulty, const char* listName) {
    if (difficulty >= 0 && difficulty < static_cast<int>(list.size())) {
        return &list[difficulty];
    }
    engine::Log::Error("GameUI: {} has no entry for difficulty {} ({} entries)", listName, difficulty,
                       list.size());
    return nullptr;
}

void Restyle(engine::Image* image, const std::vector<ImageLook>& list, int difficulty, const char* listName) {
    if (image == nullptr) {
        return;
    }
    if (const ImageLook* look = ByDifficulty(list, difficulty, listName)) {
        look->ApplyTo(*image);
    }
}

} // namespace

void GameUI::SetDifficultyStyle(int difficulty) {
    styledDifficulty = difficulty;
    SetLevelDifficultInfoObject(difficulty);
    Restyle(levelBadge, levelBadgeList, difficulty, "levelBadgeList");
    if (levelDifficultyInfoBg != nullptr) {
        if (const glm::u8vec4* color =
                ByDifficulty(levelDifficultyInfoBgList, difficulty, "levelDifficultyInfoBgList")) {
            levelDifficultyInfoBg->SetColor(FromBytes(*color));
        }
    }
    if (levelDifficuiltyInfoText != nullptr) {
        if (difficulty == kImpossible) {
            levelDifficuiltyInfoText->SetText("IMPOSSIBLE\nLEVEL");
        } else if (difficulty == kHard) {
            levelDifficuiltyInfoText->SetText("HARD\nLEVEL");
        }
        if (const glm::u8vec4* color =
                ByDifficulty(difficultyInfoTextColorList, difficulty, "difficultyInfoTextColorList")) {
            levelDifficuiltyInfoText->SetColor(FromBytes(*color));
        }
    }
    Restyle(pauseButtonBadge, pauseButtonBadgeList, difficulty, "pauseButtonBadgeList");
    Restyle(timeBadge, timeBadgeList, difficulty, "timeBadgeList");
    Restyle(coinBadge, levelBadgeList, difficulty, "levelBadgeList");
    Restyle(retryButtonBadge, retryButtonBadgeList, difficulty, "retryButtonBadgeList");
    if (hardnessBadge != nullptr) {
        hardnessBadge->gameObject().SetActive(difficulty != 0);
        if (difficulty != 0) {
            if (hardnessText != nullptr) {
                hardnessText->SetText(difficulty == kHard ? "Hard" : "Impossible");
            }
            Restyle(hardnessBadge, levelBadgeList, difficulty, "levelBadgeList");
        }
    }
    Restyle(timeCountFreezeImage, timeCountFreezeBadgeList, difficulty, "timeCountFreezeBadgeList");
}

void GameUI::SetLevelDifficultInfoObject(int difficulty) {
    Restyle(levelDifficultyInfoImage, levelDifficultInfoSpriteList, difficulty,
            "levelDifficultInfoSpriteList");
    if (levelDifficultyInfoObject == nullptr) {
        return;
    }
    // a banner still playing from the level before (a quick retry) ends here, so that its hide cannot cut
    // the new one short, and a normal level shows none
    HideDifficultyBanner();
    if (difficulty != kHard && difficulty != kImpossible) {
        return;
    }
    engine::Transform& banner = levelDifficultyInfoObject->transform();
    banner.SetLocalScale(glm::vec3(0.0f));
    if (levelDifficultyInfoStarsParent != nullptr) {
        levelDifficultyInfoStarsParent->transform().SetLocalScale(glm::vec3(0.5f));
        levelDifficultyInfoStarsParent->SetActive(false);
    }
    for (engine::Image* star : levelDifficultInfoStars) {
        star->transform().SetLocalScale(glm::vec3(1.0f));
    }
    levelDifficultyInfoObject->SetActive(true);

    engine::Tweens::Scale(banner, 1.25f, 1.0f).SetEase(engine::Ease::Linear);
    if (levelDifficultyInfoBg != nullptr) {
        engine::Tweens::LocalRotate(levelDifficultyInfoBg->transform(), {0.0f, 0.0f, -360.0f}, 3.0f,
                                    engine::RotateMode::FullTurns)
            .SetEase(engine::Ease::Linear)
            .SetLoops(engine::TweenTiming::kEndless, engine::LoopType::Restart);
    }
    engine::Tweens::Scale(banner, 1.0f, 0.25f).SetDelay(1.0f).SetEase(engine::Ease::Linear);
    if (engine::GameObject* stars = levelDifficultyInfoStarsParent) {
        engine::Tweens::Scale(stars->transform(), 1.25f, 1.0f)
            .SetDelay(0.25f)
            .SetEase(engine::Ease::Linear)
            .OnStart([stars] { stars->SetActive(true); });
    }
    for (engine::Image* star : levelDifficultInfoStars) {
        engine::Tweens::Scale(star->transform(), 0.0f, 0.65f).SetDelay(1.35f).SetEase(engine::Ease::Linear);
    }
    engine::Tweens::Scale(banner, 0.0f, 0.6f).SetDelay(2.0f).SetEase(engine::Ease::Linear).OnComplete([this] {
        HideDifficultyBanner();
    });
}

void GameUI::HideDifficultyBanner() {
    if (levelDifficultyInfoObject == nullptr) {
        return;
    }
    engine::Tweens::Kill(&levelDifficultyInfoObject->transform());
    // the turning background stops with the banner it is seen in
    if (levelDifficultyInfoBg != nullptr) {
        engine::Tweens::Kill(&levelDifficultyInfoBg->transform());
    }
    if (levelDifficultyInfoStarsParent != nullptr) {
        engine::Tweens::Kill(&levelDifficultyInfoStarsParent->transform());
    }
    for (engine::Image* star : levelDifficultInfoStars) {
        engine::Tweens::Kill(&star->transform());
    }
    levelDifficultyInfoObject->SetActive(false);
}

void GameUI::StaticBusFeedback() {
    ShowFeedback("Grey buses can not move!", kBusStop, kBusFeedbackSeconds, false);
}

void GameUI::LockedBusFeedback() {
    ShowFeedback("Fill the bus to unlock!", kBusStop, kBusFeedbackSeconds, false);
}

void GameUI::ShowFeedback(const std::string& text, const std::string& title, float showDuration,
                          bool waitForInput) {
    // a hidden HUD (the menu over a level built under it) shows nothing, and must not hold the banner as
    // taken: the level built again when the player taps Play asks once more
    if (isNotificationFeedbackContinue || !isActiveAndEnabled()) {
        return;
    }
    // marked here, not when the routine first runs, so that a second request in the same frame is dropped
    isNotificationFeedbackContinue = true;
    feedback = StartRoutine(NotificationFeedback(text, title, std::max(0.0f, showDuration), waitForInput));
}

engine::Routine GameUI::NotificationFeedback(std::string text, std::string title, float showDuration,
                                             bool waitForInput) {
    if (notificationFeedbackText != nullptr) {
        notificationFeedbackText->SetText(text);
    }
    if (notificationFeedbackTitle != nullptr) {
        notificationFeedbackTitle->SetText(title);
    }
    if (staticBusFeedbackObject != nullptr) {
        engine::RectTransform& banner = *staticBusFeedbackObject;
        banner.gameObject().SetActive(true);
        co_await engine::Tweens::AnchorMoveAxis(banner, engine::Axis::Y, kBannerShownY, kBannerSlideSeconds)
            .SetEase(engine::Ease::Linear)
            .WaitForCompletion();
        if (waitForInput) {
            co_await engine::WaitUntil([] { return engine::Runtime::Current().input().PointerHeld(); });
        }
        co_await engine::Tweens::AnchorMoveAxis(banner, engine::Axis::Y, kBannerParkedY, kBannerSlideSeconds)
            .SetDelay(showDuration)
            .SetEase(engine::Ease::Linear)
            .WaitForCompletion();
        banner.gameObject().SetActive(false); // out of view: not on screen for the player or a script
    }
    isNotificationFeedbackContinue = false;
}
