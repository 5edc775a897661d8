#pragma once

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/SceneSingleton.h"

#include "game/ui/ImageLook.h"

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Prefab;
} // namespace engine
class AddTimeFloatingUI;
class BoosterButtonUI;
class EventBus;
class EventDataManager;
class NotificationPopUp;
namespace GameEvents {
struct OnCoinChanged;
struct OnLevelLoaded;
} // namespace GameEvents

// The in-game HUD: the level clock, counted in whole seconds of game time from the level's first
// accepted press, with its text, fill bar, pulses and the boosters' bumps near the end; OnTimeOver once
// when it runs out. The clock never counts below 0 and never starts once the time is over or the level
// has ended. The two boosters: the passenger booster has the queue manager send passengers out of turn,
// the freeze-time booster adds seconds that fly to the clock on a label; each has a saved stock and, once
// it is used up, a buy button priced in coins. Also the level text, the count of passengers in line, the
// HUD's retry, the look of the level's difficulty with the banner that announces a hard or impossible
// level, and the feedback banner that slides in from the top (a pressed bus that may not move).
class GameUI : public SceneSingleton<GameUI> {
public:
    static constexpr float kTickSeconds = 1.0f;     // game time between two ticks of the clock
    static constexpr float kPulseScale = 1.4f;      // of the clock text, from 9 s down
    static constexpr float kPulseSeconds = 0.25f;   // each way
    static constexpr float kTenSecondsBump = 1.25f; // booster buttons at 10 s left
    static constexpr float kLastSecondsBump = 1.1f; // booster buttons at every tick from 5 s down
    static constexpr int kTickingSeconds = 10;      // the clock ticks audibly from this many seconds left
    static constexpr float kBumpSeconds = 0.4f;     // each way
    static constexpr float kSmallFontSize = 50.0f;  // "mm:ss"
    static constexpr float kFontSize = 80.0f;       // 10 to 59
    static constexpr float kLargeFontSize = 110.0f; // 0 to 9

    // --- scene settings (the HUD layout) ---
    engine::Text* timeText = nullptr;
    engine::Image* timerFillImage = nullptr;
    engine::Image* timeBadge = nullptr; // where the freeze-time label lands; styled by difficulty
    engine::Button* PassangerBoosterButton = nullptr;
    engine::Button* FreezeTimeBoosterButton = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* inlineText = nullptr;
    engine::Text* coinText = nullptr; // the balance, as OnCoinChanged tells it
    engine::Button* retryButton = nullptr;
    EventDataManager* events =
        nullptr; // where an abandoned level and booster uses are reported; unset: nowhere
    engine::Button* PassangerBoosterBuyButton = nullptr;
    engine::Button* FreezeTimeBoosterBuyButton = nullptr;
    engine::Text* PassangerBoosterCountText = nullptr;
    engine::Text* FreezeTimeBoosterCountText = nullptr;
    engine::GameObject* PassangerBoosterCountObject = nullptr;
    engine::GameObject* FreezeTimeBoosterCountObject = nullptr;
    engine::Text* PassangerBoosterBuyPriceText = nullptr;
    engine::Text* FreezeTimeBoosterBuyPriceText = nullptr;
    BoosterButtonUI* PassangerBooster = nullptr; // the passenger booster's lock
    BoosterButtonUI* TimeBooster = nullptr;      // the freeze-time booster's lock
    NotificationPopUp* notificationPopUp = nullptr;
    const engine::Prefab* addTimeFloatingPf = nullptr; // the flying "+{0} sec." label
    engine::KeyValueStore* store = nullptr;            // the player's save; unset: a store in memory
    // Opens the store from the HUD when a booster costs more than the balance (the screen manager sets it;
    // unset: there is no store to open yet and the press does nothing more).
    std::function<void()> OpenStore;

    // --- difficulty styling (scene settings; every list holds a look for each difficulty, 0 to 2) ---
    engine::Image* levelBadge = nullptr;
    engine::Image* pauseButtonBadge = nullptr; // the settings button, which stops the clock
    engine::Image* coinBadge = nullptr;
    engine::Image* retryButtonBadge = nullptr;
    engine::Image* timeCountFreezeImage = nullptr; // the clock's snowflake
    engine::Text* hardnessText = nullptr;          // "Hard" / "Impossible"
    engine::Image* hardnessBadge = nullptr;        // hidden on a normal level
    std::vector<ImageLook> levelBadgeList;         // also the coin badge's and the hardness badge's
    std::vector<ImageLook> pauseButtonBadgeList;
    std::vector<ImageLook> timeBadgeList;
    std::vector<ImageLook> retryButtonBadgeList;
    std::vector<ImageLook> timeCountFreezeBadgeList;
    // The banner of a hard or impossible level: its picture, the turning background behind it, its text
    // and the stars that sparkle round it.
    engine::GameObject* levelDifficultyInfoObject = nullptr;
    engine::Image* levelDifficultyInfoImage = nullptr;
    std::vector<ImageLook> levelDifficultInfoSpriteList;
    engine::Image* levelDifficultyInfoBg = nullptr;
    std::vector<glm::u8vec4> levelDifficultyInfoBgList; // 8-bit RGBA, applied as channel / 255
    engine::Text* levelDifficuiltyInfoText = nullptr;
    std::vector<glm::u8vec4> difficultyInfoTextColorList;
    engine::GameObject* levelDifficultyInfoStarsParent = nullptr;
    std::vector<engine::Image*> levelDifficultInfoStars;
    // The feedback banner, parked above the top edge and slid down into view by its anchored y.
    engine::RectTransform* staticBusFeedbackObject = nullptr;
    engine::Text* notificationFeedbackText = nullptr;
    engine::Text* notificationFeedbackTitle = nullptr;

    static constexpr int kDefaultBoosterCount = 2;
    static constexpr float kBannerParkedY = 100.0f; // anchored y of the feedback banner out of view
    static constexpr float kBannerShownY = -225.0f; // and in view
    static constexpr float kBannerSlideSeconds = 0.5f;
    static constexpr float kBusFeedbackSeconds = 2.0f;      // a pressed static or locked bus's banner stays
    static constexpr float kDifficultyBannerSeconds = 2.6f; // on screen from the level's load

    // --- clock ---
    int initialTime = 0;           // seconds: the level's full time, the fill bar's denominator
    int time = 0;                  // seconds left
    bool isLevelCompleted = false; // the level has ended (won or lost) and no extra time was given since
    bool isTimeOver = false;       // the clock reached 0 and no extra time was given since
    bool isNotificationFeedbackContinue = false; // a feedback banner is on screen (further ones are dropped)

    // --- boosters ---
    int PassangerBoosterCount = kDefaultBoosterCount;  // saved as "unscrewBoosterCount"
    int FreezeTimeBoosterCount = kDefaultBoosterCount; // saved as "FreezeTimeBoosterCount"
    int PassangerBoosterPrice = 1;                     // coins, at least 1
    int FreezeTimeBoosterPrice = 1;                    // coins, at least 1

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
    // The feedback banners of a pressed bus that may not move: a static one, a locked one.
    void StaticBusFeedback();
    void LockedBusFeedback();
    // The feedback banner with its text under its title: it slides in, stays `showDuration` seconds of
    // game time (counted, when `waitForInput`, from the first frame the pointer is held down after it
    // arrived), and slides out. Dropped while a banner is on screen or the HUD is hidden.
    void ShowFeedback(const std::string& text, const std::string& title, float showDuration,
                      bool waitForInput);
    // The difficulty the HUD is styled for (0 normal, 1 hard, 2 impossible).
    int StyledDifficulty() const { return styledDifficulty; }
    // The HUD's retry: the level is built again, unless it has ended.
    void OnLevelRetryClicked();
    // Shows the clock text for t (and its pulse from 9 s down).
    void SetTimeText(int t);

    // Reads the saved stocks and the prices of the remote configuration (run when the splash screen has
    // finished; before that, the stocks of a fresh save and the built-in prices).
    void Initialize();
    // A bundle was bought: i more of the booster, saved.
    void AddPassangerBooster(int i);
    void AddFreezeTimeBooster(int i);
    // Writes both stocks.
    void SaveBoosters();
    void ShowNotification(const std::string& text, bool isPersistent);
    void HideNotificationPopUp();
    // Boosters may be used or bought now: the level runs and its time is not over.
    bool CanUseBoosters() const { return !isLevelCompleted && !isTimeOver; }

    // The four booster buttons' handlers.
    void FreezeTimeBoosterClicked();
    void BuyFreezeTimeBoosterClicked();
    engine::Task<> PassangerBoosterClicked();
    void BuyPassangerBoosterClicked();
    // Seconds paid for and still flying to the clock.
    int PendingSeconds() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Countdown();
    void Tick();
    void BoosterButtonBumpEffect(float factor);
    void SetFill(float amount, bool animate);
    void OnLevelLoaded(const GameEvents::OnLevelLoaded& loaded);
    // The badges, buttons and banner in the look of difficulty d.
    void SetDifficultyStyle(int difficulty);
    void SetLevelDifficultInfoObject(int difficulty);
    void HideDifficultyBanner();
    engine::Routine NotificationFeedback(std::string text, std::string title, float showDuration,
                                         bool waitForInput);
    void OnLevelEnded();
    void OnNextLevelLoading();
    void OnSplashScreenFinished();
    void OnCoinChanged(const GameEvents::OnCoinChanged& changed);
    void BindButtons();
    void SetBoosterButtons();
    void SetBoosterPriceText();
    // Spends the price when the balance covers it; false (the store opens) when it does not.
    bool Pay(int price);
    void UseFreezeTime();
    // The freeze-time label from the screen point with its seconds.
    void AddTimeWithFloating(glm::vec2 screenPos, int seconds);
    void AddExtraTime(int seconds);
    // Adds at once the seconds of every label still in flight.
    void LandPendingSeconds();
    engine::KeyValueStore& Save();

    EventBus* _eventBus = nullptr;
    engine::RoutineHandle countdown;
    engine::RoutineHandle feedback;
    int styledDifficulty = 0;
    std::vector<std::pair<engine::Button*, int>> listeners;
    std::vector<AddTimeFloatingUI*> flyingLabels;
    engine::KeyValueStore memoryStore;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true); // false once destroyed: an awaited booster
                                                                // must not touch a HUD that went
};
