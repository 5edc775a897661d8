#pragma once

#include "engine/async/Routine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/SceneSingleton.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine
class EventBus;
class EventDataManager;
namespace GameEvents {
struct OnLevelLoaded;
} // namespace GameEvents

// The in-game HUD: the level clock, counted in whole seconds of game time from the level's first
// accepted press, with its text, fill bar, pulses and the boosters' bumps near the end; OnTimeOver once
// when it runs out. Also the level text, the count of passengers in line and the HUD's retry. The clock
// never counts below 0 and never starts once the time is over or the level has ended.
class GameUI : public SceneSingleton<GameUI> {
public:
    static constexpr float kTickSeconds = 1.0f;     // game time between two ticks of the clock
    static constexpr float kPulseScale = 1.4f;      // of the clock text, from 9 s down
    static constexpr float kPulseSeconds = 0.25f;   // each way
    static constexpr float kTenSecondsBump = 1.25f; // booster buttons at 10 s left
    static constexpr float kLastSecondsBump = 1.1f; // booster buttons at every tick from 5 s down
    static constexpr float kBumpSeconds = 0.4f;     // each way
    static constexpr float kSmallFontSize = 50.0f;  // "mm:ss"
    static constexpr float kFontSize = 80.0f;       // 10 to 59
    static constexpr float kLargeFontSize = 110.0f; // 0 to 9

    // --- scene settings (the HUD layout) ---
    engine::Text* timeText = nullptr;
    engine::Image* timerFillImage = nullptr;
    engine::RectTransform* timeBadge = nullptr; // where the freeze-time label lands
    engine::Button* PassangerBoosterButton = nullptr;
    engine::Button* FreezeTimeBoosterButton = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* inlineText = nullptr;
    engine::Button* retryButton = nullptr;
    EventDataManager* events = nullptr; // where an abandoned level is reported; unset: nowhere

    // --- clock ---
    int initialTime = 0;           // seconds: the level's full time, the fill bar's denominator
    int time = 0;                  // seconds left
    bool isLevelCompleted = false; // the level has ended (won or lost) and no extra time was given since
    bool isTimeOver = false;       // the clock reached 0 and no extra time was given since

    // The clock text for t seconds: "59" up to 59, "01:00" from 60, the whole minutes past an hour
    // ("61:00"); 0 and below read "0".
    static std::string TimeText(int t);
    // The font size of that text.
    static float TimeFontSize(int t);

    // Starts the countdown unless one runs, the time is over or the level has ended.
    void StartTimer();
    // Stops the countdown; nothing without one.
    void StopTimer();
    // The countdown runs.
    bool IsTimerRunning() const { return countdown.IsRunning(); }
    // The seconds left are replaced by i (not increased) and the clock runs again (extra time bought on
    // the failed screen); i of 0 or less gives no time.
    void GiveExtraTime(int i);
    // Shows "{0} in Line" with the count of passengers waiting.
    void SetInlineCount(int count);
    // The HUD's retry: the level is built again, unless it has ended.
    void OnLevelRetryClicked();
    // Shows the clock text for t (and its pulse from 9 s down).
    void SetTimeText(int t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    void Tick();
    void BoosterButtonBumpEffect(float factor);
    void SetFill(float amount, bool animate);
    void OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded);
    void OnLevelEnded();

    EventBus* _eventBus = nullptr;
    engine::RoutineHandle countdown;
    int retryListener = 0;
};
