/*
 * Builds the names and parameters of the game's events and passes them through Send to
 * AnalyticsManager::Record. Mission events start from the common fields made by Mission and add
 * their own, while the cloud events carry little or nothing beyond their name. The rewarded count
 * lives in the analytics' store, so it outlasts this object; the booster tallies do not.
 */
#include "game/services/EventDataManager.h"

#include "engine/store/KeyValueStore.h"
#include "game/services/AnalyticsManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string_view>

namespace {

using Json = nlohmann::ordered_json;

// The two services of the events: structured events, and plain named events of the cloud package.
constexpr std::string_view kAnalytics = "analytics";
constexpr std::string_view kCloud = "cloud";

// Record takes text, so the parameters are serialised here and parsed again there. Bad UTF-8 is
// replaced, since dump would otherwise throw on it.
void Send(AnalyticsManager& analytics, std::string_view service, std::string_view event,
          const Json& params = Json::object()) {
    analytics.Record(service, event, params.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Level 12 gives the mission_name "main_12" and the mission_id "12", both text, while attempt
// stays a number.
Json Mission(int level, int attempt) {
    return {{"mission_type", "main"},
            {"mission_name", "main_" + std::to_string(level)},
            {"mission_id", std::to_string(level)},
            {"attempt", attempt},
            {"tutorial", false}};
}

} // namespace

void EventDataManager::SendLevelStartedEvent(int level, int attempt) {
    Send(analytics, kAnalytics, "mission_started", Mission(level, attempt));
}

void EventDataManager::SendLevelCompletedEvent(int level, int attempt, int leftTime) {
    Send(analytics, kCloud, "level_complete_" + std::to_string(level));
    Json params = Mission(level, attempt);
    // Assigning to a new key appends it after the fields from Mission.
    params["user_score"] = leftTime;
    Send(analytics, kAnalytics, "mission_completed", params);
}

void EventDataManager::SendLevelFailedEvent(int level, int attempt) {
    Json params = Mission(level, attempt);
    // The clock has run out, so the seconds left, which the other endings send as the score, are
    // 0.
    params["user_score"] = 0;
    params["failure_reason"] = "TimeOver";
    Send(analytics, kAnalytics, "mission_failed", params);
}

void EventDataManager::SendLevelAbandonedEvent(int level, int attempt, int userScore) {
    Json params = Mission(level, attempt);
    params["user_score"] = userScore;
    Send(analytics, kAnalytics, "mission_abandoned", params);
}

void EventDataManager::PassengerBoosterEvent(int level, int stage) {
    // A level or stage seen for the first time starts at 0, because the map's operator[] creates
    // the entry.
    ++passengerBoostersByLevel[level];
    ++passengerBoostersByStage[stage];
    Send(analytics, kCloud, "passenger_booster_clicked", {{"level", level}});
}

void EventDataManager::SendIAPPurchaseEvent(std::string id, std::string productId, std::string currency,
                                            float price, int coin, int freezeBoosterAmount,
                                            int passangerBoosterAmount) {
    // the float's shortest text, so that 1.99 is sent as 1.99 and not as its nearest double
    double amount = std::stod(fmt::format("{}", price));
    // Both boosters are listed even when their amount is 0. Json::array states that
    // virtual_currencies is a list although it has one entry, rather than leaving that to be
    // inferred from the braces.
    Json params = {
        {"transaction_id", id},
        {"product_id", productId},
        {"spent", {{"real_currency", {{"currency", currency}, {"amount", amount}}}}},
        {"received",
         {{"virtual_currencies", Json::array({{{"name", "Coin"}, {"type", "Coin"}, {"amount", coin}}})},
          {"items",
           Json::array(
               {{{"name", "PassangerBooster"}, {"type", "Booster"}, {"amount", passangerBoosterAmount}},
                {{"name", "FreezeTimeBooster"}, {"type", "Booster"}, {"amount", freezeBoosterAmount}}})}}},
        {"purchase_location", "store"},
        {"receipt_status", "not_validated"},
    };
    Send(analytics, kAnalytics, "purchase", params);
}

void EventDataManager::SendRwEvent() {
    engine::KeyValueStore& store = analytics.Store();
    // The first watch sends "watch_rewarded_x0" and stores 1. The count is raised after the event
    // is recorded, so a stop in between repeats a number rather than skipping one.
    int count = store.GetInt("rwAdsTimes", 0);
    Send(analytics, kCloud, "watch_rewarded_x" + std::to_string(count));
    store.SetInt("rwAdsTimes", count + 1);
}

void EventDataManager::SendBasicEvent(std::string s) {
    // With no parameters given, Send uses an empty object, so the line carries "params":{}.
    Send(analytics, kAnalytics, s);
}

void EventDataManager::SendLevelUpEvent(int) {}

void EventDataManager::SendGameStartedEvent() {
    Send(analytics, kAnalytics, "game_started");
}

void EventDataManager::SetABCohort(const std::string& experimentName, const std::string& cohort) {
    // nlohmann reads a braced list of pairs that begin with a string as an object, so these go out
    // as two named fields and not as nested arrays.
    Send(analytics, kAnalytics, "ab_cohort",
         {{"experiment_name", experimentName}, {"experiment_cohort", cohort}});
}
