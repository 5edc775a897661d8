/*
 * Runs the analytics manager against a loopback server to check that events reach the event file
 * and the server, through refusals, restarts, a damaged file and missing settings. Events enter
 * through an EventDataManager, the manager queues and uploads them, and the Receiver records what
 * it accepted. A restart is played by destroying one manager and building another on the same
 * settings and store. Tests step frames until the uploads have settled before they compare ids or
 * counts.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/net/AtomicFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/EventDataManager.h"
#include "tests/game/services/ServicesFixture.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <set>
#include <sstream>
#include <vector>

namespace {

using engine::LogLevel;
using testing_support::LoopbackServer;

// Keeps the ids of every event it accepts; refuses everything while `down`.
class Receiver {
public:
    // Counts the post before looking at down, so a test can wait for a refused attempt as well. A
    // body that doesn't parse gets a 400 instead of an exception, because parse is told not to
    // throw.
    LoopbackServer::Reply Take(const std::string& body) {
        std::lock_guard lock(mutex);
        ++posts;
        if (down) {
            return {503, "{}"};
        }
        nlohmann::json batch = nlohmann::json::parse(body, nullptr, false);
        if (batch.is_discarded()) {
            return {400, R"({"error": "the batch is not JSON"})"};
        }
        for (const auto& event : batch) {
            accepted.push_back(event.at("id").get<std::string>());
        }
        return {200, "{}"};
    }
    std::vector<std::string> Accepted() const {
        std::lock_guard lock(mutex);
        return accepted;
    }
    int Posts() const {
        std::lock_guard lock(mutex);
        return posts;
    }
    void SetDown(bool value) {
        std::lock_guard lock(mutex);
        down = value;
    }

private:
    // Mutable so that the const getters can lock it too; every access to the fields below goes
    // through this lock.
    mutable std::mutex mutex;
    bool down = false;
    int posts = 0;
    std::vector<std::string> accepted;
};

class AnalyticsManager : public testing_support::ServicesFixture {
protected:
    AnalyticsManager() {
        server.Handle("POST", "/events", [this](const std::string& body) { return receiver.Take(body); });
        // The query carries a marker word that the logging test searches for, while the handler is
        // registered under the bare path.
        settings.analyticsUrl = server.Url("/events?token=hush");
    }
    // The ids of the event file, in order.
    std::vector<std::string> FileIds() const {
        std::vector<std::string> ids;
        // A file that can't be read counts as empty and gives no ids; a line that isn't JSON
        // throws and fails the test.
        std::istringstream lines(engine::AtomicFile::Read(settings.AnalyticsFile()).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            ids.push_back(nlohmann::json::parse(line).at("id").get<std::string>());
        }
        return ids;
    }

    Receiver receiver;
    // Outlives the managers built in a test, so whatever they keep in it carries over a restart.
    engine::KeyValueStore store;
};

TEST_F(AnalyticsManager, EveryEventArrivesOnceAcrossAnOutageAndARestart) {
    receiver.SetDown(true);
    {
        ::AnalyticsManager analytics(settings, store, runtime);
        EventDataManager reporter(analytics);
        reporter.SendGameStartedEvent();
        reporter.SendLevelStartedEvent(1, 0);
        reporter.SendLevelCompletedEvent(1, 0, 41);
        // Waiting for the upload to end as well as for the post makes sure the refusal has been
        // handled before the queue is counted.
        ASSERT_TRUE(StepUntil([&] { return receiver.Posts() >= 1 && !analytics.Uploading(); }));
        EXPECT_EQ(analytics.PendingCount(), 4u) << "refused events stay queued";
    } // the game stops during the outage
    receiver.SetDown(false);
    {
        ::AnalyticsManager analytics(settings, store, runtime);
        EventDataManager reporter(analytics);
        EXPECT_TRUE(capture.Contains(LogLevel::Info, "4 wait from earlier runs"));
        reporter.SendLevelStartedEvent(2, 0);
        ASSERT_TRUE(StepUntil([&] { return analytics.PendingCount() == 0 && !analytics.Uploading(); }));
    }
    // The four events of the first run and one of the second make five.
    std::vector<std::string> ids = FileIds();
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(receiver.Accepted(), ids) << "each event once, in the order it happened";
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 5u) << "ids are unique";

    // The count is taken before the third manager exists, so a single repeated upload in the 300
    // frames would raise it.
    const int posts = receiver.Posts();
    ::AnalyticsManager restarted(settings, store, runtime);
    EventDataManager reporter(restarted);
    runtime.StepFrames(300);
    EXPECT_EQ(receiver.Posts(), posts) << "accepted events are not sent again after a restart";
    EXPECT_EQ(restarted.PendingCount(), 0u);
}

TEST_F(AnalyticsManager, ADamagedLineOfTheEventFileIsSetAsideAndTheOthersStillArrive) {
    // Without a URL the first event stays in the file, ready for the next manager to pick up.
    settings.analyticsUrl.clear();
    {
        ::AnalyticsManager analytics(settings, store, runtime);
        EventDataManager reporter(analytics);
        reporter.SendBasicEvent("sound_disabled");
    }
    std::string file = engine::AtomicFile::Read(settings.AnalyticsFile()).value_or("");
    // The JSON breaks off inside a string, but the newline still ends the line, so the damage
    // can't run into an event written after it.
    file += "{\"id\":\"cut\",\"event\":\"sett\n"; // a line damaged on disk
    engine::AtomicFile::Write(settings.AnalyticsFile(), file);
    settings.analyticsUrl = server.Url("/events");
    ::AnalyticsManager analytics(settings, store, runtime);
    EventDataManager reporter(analytics);
    reporter.SendBasicEvent("sound_enabled");
    ASSERT_TRUE(StepUntil([&] { return analytics.PendingCount() == 0 && !analytics.Uploading(); }));

    // One event from the earlier run plus the new one; the damaged line adds none.
    EXPECT_EQ(receiver.Accepted().size(), 2u);
    EXPECT_EQ(receiver.Posts(), 1) << "the damaged line never makes a batch the server must refuse";
    std::filesystem::path rejected = settings.AnalyticsFile();
    rejected += ".rejected";
    // The line is kept byte for byte, its newline included.
    EXPECT_EQ(engine::AtomicFile::Read(rejected), std::string("{\"id\":\"cut\",\"event\":\"sett\n"));
}

TEST_F(AnalyticsManager, WithoutAnUploadUrlEventsGoToTheFileOnly) {
    settings.analyticsUrl.clear();
    ::AnalyticsManager analytics(settings, store, runtime);
    EventDataManager reporter(analytics);
    reporter.SendBasicEvent("sound_disabled");
    // Gives an unwanted upload time to show up before the posts are counted.
    runtime.StepFrames(300);
    EXPECT_EQ(FileIds().size(), 1u);
    EXPECT_EQ(receiver.Posts(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "no upload URL is set"));
}

TEST_F(AnalyticsManager, TheUploadAddressIsLoggedWithoutItsQuery) {
    // A refused upload makes the manager log a warning that names the address, which is the line
    // most likely to leak the query.
    receiver.SetDown(true);
    ::AnalyticsManager analytics(settings, store, runtime);
    EventDataManager reporter(analytics);
    reporter.SendBasicEvent("settings_pressed");
    ASSERT_TRUE(StepUntil([&] { return receiver.Posts() >= 1 && !analytics.Uploading(); }));
    // Without this check an empty log would pass the loop below unnoticed.
    ASSERT_FALSE(capture.Lines().empty());
    for (const engine::LogLine& line : capture.Lines()) {
        EXPECT_EQ(line.text.find("hush"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, server.Url("/events")));
}

TEST_F(AnalyticsManager, WithoutADataFolderEventsAreKeptInMemoryAndStillUploaded) {
    settings.dataDir.clear();
    ::AnalyticsManager analytics(settings, store, runtime);
    EventDataManager reporter(analytics);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "kept in memory only"));
    reporter.SendBasicEvent("game_ui_shop_pressed");
    // No file exists to read here, so the server's list is what proves delivery.
    ASSERT_TRUE(StepUntil([&] { return receiver.Accepted().size() == 1; }));
}

} // namespace
