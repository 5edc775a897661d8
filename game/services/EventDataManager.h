#pragma once

#include <string>

// Turns game moments into analytics events, sent to AnalyticsManager::Instance (nothing happens while
// there is none). `level` is always the level number, the level index + 1; `attempt` the failed screen's
// give-ups since the last won level. Main thread only.
class EventDataManager {
public:
    // The level manager has built the current level.
    static void SendLevelStartedEvent(int level, int attempt);
    // The level was won with `leftTime` seconds on the clock: the cloud event "level_complete_<level>", then
    // the mission completion.
    static void SendLevelCompletedEvent(int level, int attempt, int leftTime);
    // The clock ran out.
    static void SendLevelFailedEvent(int level, int attempt);
    // The player restarted the level from the HUD with `userScore` seconds left.
    static void SendLevelAbandonedEvent(int level, int attempt, int userScore);
    // A passenger booster acted; `stage` is counted but not sent.
    static void PassengerBoosterEvent(int level, int stage);
    // A purchase was granted; `price` in `currency` (ISO code), and what it gave.
    static void SendIAPPurchaseEvent(std::string id, std::string productId, std::string currency, float price,
                                     int coin, int freezeBoosterAmount, int passangerBoosterAmount);
    // A rewarded watch: "watch_rewarded_x<n>" with n counted across runs in "rwAdsTimes".
    static void SendRwEvent();
    // A debug event named s.
    static void SendBasicEvent(std::string s);
    // Sends nothing.
    static void SendLevelUpEvent(int i);
    // The game has started (the game manager, after the splash screen).
    static void SendGameStartedEvent();
    // The player's A/B cohort of the named experiment.
    static void SetABCohort(const std::string& experimentName, const std::string& cohort);
};
