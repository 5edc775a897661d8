/*
 * Sends each game moment through the reporter and an AnalyticsManager, then reads the analytics
 * file back and compares its lines as JSON. A table pairs one call with the exact lines it must
 * write, and two separate tests cover the rewarded-watch count kept in the store and a name that
 * is not valid UTF-8. Both paths meet in Events(), which checks the id and time of a line and
 * removes them so that the rest can be compared whole.
 */
#include "game/services/EventDataManager.h"

#include "engine/net/AtomicFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <sstream>
#include <vector>

namespace {

using Json = nlohmann::json;

// The fixture shares its name with the class under test, so a plain EventDataManager in this
// namespace means the fixture and the tests write ::EventDataManager for the real one.
class EventDataManager : public testing_support::ServicesFixture {
protected:
    // The events of the file, without their id and time.
    std::vector<Json> Events() const {
        std::vector<Json> events;
        // When Read gives no value the text is empty and the list stays empty, which is what the
        // LevelUp case compares with [].
        std::istringstream lines(engine::AtomicFile::Read(settings.AnalyticsFile()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            // parse throws on a line that is not complete JSON, so an event broken over two lines
            // fails the test here.
            Json event = Json::parse(line);
            // These are EXPECT checks because gtest's ASSERT macros need a function that returns
            // void. at() throws when the field is absent.
            EXPECT_EQ(event.at("id").get<std::string>().size(), 36u);
            EXPECT_TRUE(event.at("time").get<std::string>().ends_with("Z"));
            // The expected arrays hold only service, event and params, so a key left in here would
            // make the equality fail.
            event.erase("id");
            event.erase("time");
            events.push_back(event);
        }
        return events;
    }

    // Only the rewarded-watch test opens the store on a file; the others pass it on unopened.
    engine::KeyValueStore store;
};

struct Moment {
    const char* name;
    std::function<void(::EventDataManager&)> send;
    const char* events; // the lines it writes, as a JSON array of {service, event, params}
};

// gtest finds this by the argument's namespace and shows the name in failures; without it the
// struct is printed as raw bytes.
void PrintTo(const Moment& c, std::ostream* os) {
    *os << c.name;
}

// A class of its own, so the TEST_F tests below stay free of a parameter that only TEST_P
// supplies.
class EventDataManagerMoment : public EventDataManager, public ::testing::WithParamInterface<Moment> {};

TEST_P(EventDataManagerMoment, WritesItsEventsWithTheirExactNamesAndFields) {
    AnalyticsManager analytics(settings, store, runtime);
    ::EventDataManager reporter(analytics);
    GetParam().send(reporter);
    // Keys of an object may come in any order, but array elements may not: LevelCompleted must
    // write its cloud line before its analytics line.
    EXPECT_EQ(Json(Events()), Json::parse(GetParam().events)) << GetParam().name;
}

// Each row is one test, named by the function at the end; gtest accepts only letters, digits and
// underscores there, and each name must be unique. Level 3 turns into the name "main_3" and the
// text id "3", while the attempt stays a number. Zeros are written out, as in the failed level's
// attempt and score and the purchase's booster amounts.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventDataManagerMoment,
    ::testing::Values(
        Moment{"LevelStarted", [](::EventDataManager& reporter) { reporter.SendLevelStartedEvent(3, 1); },
               R"([{"service": "analytics", "event": "mission_started", "params": {"mission_type": "main",
                   "mission_name": "main_3", "mission_id": "3", "attempt": 1, "tutorial": false}}])"},
        Moment{"LevelCompleted",
               [](::EventDataManager& reporter) { reporter.SendLevelCompletedEvent(12, 2, 34); },
               R"([{"service": "cloud", "event": "level_complete_12", "params": {}},
                   {"service": "analytics", "event": "mission_completed", "params": {"mission_type": "main",
                   "mission_name": "main_12", "mission_id": "12", "attempt": 2, "tutorial": false,
                   "user_score": 34}}])"},
        Moment{"LevelFailed", [](::EventDataManager& reporter) { reporter.SendLevelFailedEvent(4, 0); },
               R"([{"service": "analytics", "event": "mission_failed", "params": {"mission_type": "main",
                   "mission_name": "main_4", "mission_id": "4", "attempt": 0, "tutorial": false,
                   "user_score": 0, "failure_reason": "TimeOver"}}])"},
        Moment{"LevelAbandoned",
               [](::EventDataManager& reporter) { reporter.SendLevelAbandonedEvent(5, 1, 17); },
               R"([{"service": "analytics", "event": "mission_abandoned", "params": {"mission_type": "main",
                   "mission_name": "main_5", "mission_id": "5", "attempt": 1, "tutorial": false,
                   "user_score": 17}}])"},
        Moment{"PassengerBooster", [](::EventDataManager& reporter) { reporter.PassengerBoosterEvent(6, 0); },
               R"([{"service": "cloud", "event": "passenger_booster_clicked", "params": {"level": 6}}])"},
        Moment{"CoinPackPurchase",
               [](::EventDataManager& reporter) {
                   // 1.99f widened to double is about 1.9900000095, which does not equal 1.99, so
                   // the case passes only if the price is written as the short decimal.
                   reporter.SendIAPPurchaseEvent("coins_1", "coins_1", "USD", 1.99f, 500, 0, 0);
               },
               R"([{"service": "analytics", "event": "purchase", "params": {
                   "transaction_id": "coins_1", "product_id": "coins_1",
                   "spent": {"real_currency": {"currency": "USD", "amount": 1.99}},
                   "received": {"virtual_currencies": [{"name": "Coin", "type": "Coin", "amount": 500}],
                                "items": [{"name": "PassangerBooster", "type": "Booster", "amount": 0},
                                          {"name": "FreezeTimeBooster", "type": "Booster", "amount": 0}]},
                   "purchase_location": "store", "receipt_status": "not_validated"}}])"},
        Moment{"Basic", [](::EventDataManager& reporter) { reporter.SendBasicEvent("settings_pressed"); },
               R"([{"service": "analytics", "event": "settings_pressed", "params": {}}])"},
        Moment{"LevelUp", [](::EventDataManager& reporter) { reporter.SendLevelUpEvent(3); }, "[]"},
        Moment{"GameStarted", [](::EventDataManager& reporter) { reporter.SendGameStartedEvent(); },
               R"([{"service": "analytics", "event": "game_started", "params": {}}])"},
        Moment{"Cohort", [](::EventDataManager& reporter) { reporter.SetABCohort("new_shop", "B"); },
               R"([{"service": "analytics", "event": "ab_cohort",
                    "params": {"experiment_name": "new_shop", "experiment_cohort": "B"}}])"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name carries the count before the watch: run 0 sends x0, run 1 sends x1 and x2, and the
// store ends at 3.
TEST_F(EventDataManager, RewardedWatchesAreCountedAcrossRuns) {
    store.Open(folder.Path() / "save.db");
    for (int run = 0; run < 2; ++run) {
        // Built anew in each run, so the count can only carry over through the store.
        AnalyticsManager analytics(settings, store, runtime);
        ::EventDataManager reporter(analytics);
        reporter.SendRwEvent();
        if (run == 1) {
            reporter.SendRwEvent();
        }
    }
    std::vector<Json> events = Events();
    // ASSERT stops the test here, because the indexes below would read past the end of a shorter
    // list.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["event"], "watch_rewarded_x0");
    EXPECT_EQ(events[2]["event"], "watch_rewarded_x2") << "the third of the installation";
    EXPECT_EQ(events[2]["service"], "cloud");
    EXPECT_EQ(store.GetInt("rwAdsTimes", 0), 3);
}

TEST_F(EventDataManager, ANameFromSceneDataThatIsNotUtf8StillMakesOneLine) {
    AnalyticsManager analytics(settings, store, runtime);
    ::EventDataManager reporter(analytics);
    // The byte 0xff can't occur in UTF-8, and a raw line break would split the record in two.
    reporter.SendBasicEvent(std::string("shop\xff\n") + "_bundle_clicked");
    std::vector<Json> events = Events();
    ASSERT_EQ(events.size(), 1u);
    // Only the end of the name is fixed; what stands in for the bad byte is left open.
    EXPECT_TRUE(events[0]["event"].get<std::string>().ends_with("_bundle_clicked"));
}

} // namespace
