#include "game/ui/GameUI.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelSequencer.h"
#include "game/services/EventDataManager.h"

#include <cstdio>

namespace {

constexpr glm::vec4 kPulseColor{1.0f, 0.0f, 0.0f, 1.0f};

int CurrentLevelIndex() {
    LevelSequencer* levels = LevelSequencer::Instance();
    return levels != nullptr ? levels->level : 0;
}

} // namespace

std::string GameUI::TimeText(int t) {
    if (t <= 0) {
        return "0";
    }
    if (t <= 59) {
        return std::to_string(t);
    }
    // whole minutes, hours included: an hour and a minute reads "61:00"
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

float GameUI::TimeFontSize(int t) {
    if (t <= 9) {
        return kLargeFontSize;
    }
    return t <= 59 ? kFontSize : kSmallFontSize;
}

void GameUI::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnLevelLoaded>(this, &GameUI::OnLevelLoaded);
    _eventBus->Subscribe<GameEvents::OnLevelFailed>(this, &GameUI::OnLevelEnded);
    _eventBus->Subscribe<GameEvents::OnLevelCompleted>(this, &GameUI::OnLevelEnded);
    if (retryButton != nullptr) {
        retryListener = retryButton->onClick.AddListener([this] { OnLevelRetryClicked(); });
    }
}

void GameUI::OnDestroy() {
    if (_eventBus == nullptr) {
        return; // a second one, removed before it subscribed
    }
    _eventBus->Unsubscribe<GameEvents::OnLevelLoaded>(this, &GameUI::OnLevelLoaded);
    _eventBus->Unsubscribe<GameEvents::OnLevelFailed>(this, &GameUI::OnLevelEnded);
    _eventBus->Unsubscribe<GameEvents::OnLevelCompleted>(this, &GameUI::OnLevelEnded);
    if (timeText != nullptr) {
        engine::Tweens::Kill(timeText);
    }
}

void GameUI::OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded) {
    isLevelCompleted = false;
    isTimeOver = false;
    if (levelText != nullptr) {
        levelText->SetText("Level " + std::to_string(loaded.level + 1));
    }
    time = initialTime = loaded.time;
    SetFill(1.0f, false);
    SetTimeText(time);
    // the countdown waits for the level's first accepted press (the drag input starts it)
}

void GameUI::OnLevelEnded() {
    isLevelCompleted = true;
    StopTimer();
}

void GameUI::StartTimer() {
    if (countdown.IsRunning() || time <= 0 || isLevelCompleted) {
        return;
    }
    countdown = StartRoutine(Countdown());
}

void GameUI::StopTimer() {
    if (countdown.IsRunning()) {
        StopRoutine(countdown);
    }
    countdown = {};
}

engine::Routine GameUI::Countdown() {
    SetTimeText(time);
    while (time > 0) {
        co_await BetterWaitForSeconds::Wait(kTickSeconds);
        Tick();
    }
}

void GameUI::Tick() {
    time -= 1;
    SetFill(initialTime > 0 ? static_cast<float>(time) / initialTime : 0.0f, true);
    SetTimeText(time);
    if (time == 10) {
        BoosterButtonBumpEffect(kTenSecondsBump);
    }
    if (time <= 5) {
        BoosterButtonBumpEffect(kLastSecondsBump);
    }
    if (time <= 0) {
        time = 0;
        countdown = {};
        isTimeOver = true;
        _eventBus->Fire(GameEvents::OnTimeOver{});
    }
}

void GameUI::SetTimeText(int t) {
    if (timeText == nullptr) {
        return;
    }
    timeText->SetText(TimeText(t));
    timeText->fontSize = TimeFontSize(t);
    if (t > 9) {
        return;
    }
    engine::Tweens::Kill(timeText, true); // the last pulse ends where it started
    engine::Transform& shown = timeText->transform();
    engine::Tweens::Scale(shown, kPulseScale, kPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(timeText);
    engine::Text* text = timeText;
    engine::Tweens::ToColor([text] { return text->color(); },
                            [text](const glm::vec4& color) { text->SetColor(color); }, kPulseColor,
                            kPulseSeconds)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetTarget(timeText);
}

void GameUI::BoosterButtonBumpEffect(float factor) {
    for (engine::Button* button : {FreezeTimeBoosterButton, PassangerBoosterButton}) {
        if (button == nullptr) {
            continue;
        }
        engine::Transform& shape = button->transform();
        engine::Tweens::Kill(&shape, true); // a bump still under way ends at the scale it started from
        engine::Tweens::Scale(shape, shape.localScale() * factor, kBumpSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
}

void GameUI::SetFill(float amount, bool animate) {
    if (timerFillImage == nullptr) {
        return;
    }
    engine::Tweens::Kill(timerFillImage);
    if (animate) {
        engine::Tweens::Fill(*timerFillImage, amount, kTickSeconds).SetEase(engine::Ease::Linear);
    } else {
        timerFillImage->SetFillAmount(amount);
    }
}

void GameUI::GiveExtraTime(int i) {
    if (i <= 0) {
        engine::Log::Warning("Extra time of {} s gives no time; the clock stays as it is", i);
        return;
    }
    time = i;
    isLevelCompleted = false;
    isTimeOver = false;
    SetFill(initialTime > 0 ? static_cast<float>(time) / initialTime : 0.0f, true);
    SetTimeText(time);
    StartTimer();
}

void GameUI::SetInlineCount(int count) {
    if (inlineText != nullptr) {
        inlineText->SetText(std::to_string(count) + " in Line");
    }
}

void GameUI::OnLevelRetryClicked() {
    if (isLevelCompleted) {
        return;
    }
    _eventBus->Fire(GameEvents::OnLevelRetryClicked{});
    LevelSequencer* levels = LevelSequencer::Instance();
    if (events != nullptr) {
        events->SendLevelAbandonedEvent(CurrentLevelIndex() + 1, levels ? levels->failCount : 0, time);
    }
    if (levels != nullptr) {
        levels->LoadNextLevel();
    }
}
