#pragma once

#include <map>
#include <string>

class AnalyticsManager;

// The game's analytics events, one call per moment of play, written to the analytics it is made with.
// The start-up owns one beside its analytics and hands it to those who send (the game manager, the level
// sequence, the experiment source); one that has none sends nothing. Main thread only.
class EventDataManager {
public:
    explicit EventDataManager(AnalyticsManager& analytics) : analytics(analytics) {}
    EventDataManager(const EventDataManager&) = delete;
    EventDataManager& operator=(const EventDataManager&) = delete;

    // The level manager has built the current level.
    void SendLevelStartedEvent(int level, int attempt);
    // The level was won with `leftTime` seconds on the clock: the cloud event "level_complete_<level>", then
    // the mission completion.
    void SendLevelCompletedEvent(int level, int attempt, int leftTime);
    // The clock ran out.
    void SendLevelFailedEvent(int level, int attempt);
    // The player restarted the level from the HUD with `userScore` seconds left.
    void SendLevelAbandonedEvent(int level, int attempt, int userScore);
    // A passenger booster acted; `stage` is counted but not sent.
    void PassengerBoosterEvent(int level, int stage);
    // A purchase was granted; `price` in `currency` (ISO code), and what it gave.
    void SendIAPPurchaseEvent(std::string id, std::string productId, std::string currency, float price,
                              int coin, int freezeBoosterAmount, int passangerBoosterAmount);
    // A rewarded watch: "watch_rewarded_x<n>" with n counted across runs in "rwAdsTimes" of the analytics'
    // store.
    void SendRwEvent();
    // A debug event named s.
    void SendBasicEvent(std::string s);
    // Sends nothing.
    void SendLevelUpEvent(int i);
    // The game has started (the game manager, after the splash screen).
    void SendGameStartedEvent();
    // The player's A/B cohort of the named experiment.
    void SetABCohort(const std::string& experimentName, const std::string& cohort);

private:
    AnalyticsManager& analytics;
    // Counted per level and per stage; nothing reads them.
    std::map<int, int> passengerBoostersByLevel;
    std::map<int, int> passengerBoostersByStage;
};
