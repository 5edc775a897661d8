/*
 * These tests run the uploader against a local HTTP server and check that no record is lost,
 * repeated or reordered, whatever the server answers. Records go from the test into a queue on
 * disk, from there in batches to the server, and on to a Receiver that notes each attempt and each
 * accepted batch. StepUntil drives the frames until a condition holds. The uploader is created
 * inside each test, after its settings and the receiver's behaviour are set, and it goes before
 * the queue and server it uses.
 */
#include "engine/net/BatchUploader.h"

#include "engine/core/Runtime.h"
#include "engine/net/DiskQueue.h"
#include "engine/platform/Log.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testing_support::LoopbackServer;

namespace {

// A receiver that keeps the ids of every batch it accepts; the first `failuresLeft` batches are refused.
class Receiver {
public:
    LoopbackServer::Reply Take(const std::string& body) {
        // Requests are handled while the test body reads the lists, so both sides take the lock.
        std::lock_guard lock(mutex);
        std::vector<std::string> ids;
        for (const auto& record : nlohmann::json::parse(body)) {
            ids.push_back(record.at("id").get<std::string>());
        }
        // Noted before any refusal, so Attempts also counts the batches that were turned down or
        // answered too late.
        attempts.push_back(ids);
        // This check comes first: a batch with the refused id gets its 400 without using up one of
        // the planned failures.
        if (std::find(ids.begin(), ids.end(), refusedId) != ids.end()) {
            return {400, R"({"error": "bad record"})"};
        }
        if (failuresLeft > 0) {
            --failuresLeft;
            // The third value delays the answer. Such a batch is not added to the accepted ones,
            // even when its status is 200.
            return {failStatus, "{}", failDelaySeconds};
        }
        accepted.push_back(ids);
        return {200, "{}"};
    }
    std::vector<std::vector<std::string>> Accepted() const {
        // The caller gets a copy made under the lock and can compare it at leisure.
        std::lock_guard lock(mutex);
        return accepted;
    }
    std::vector<std::vector<std::string>> Attempts() const {
        std::lock_guard lock(mutex);
        return attempts;
    }

    int failuresLeft = 0;
    int failStatus = 500;
    std::string refusedId; // a batch holding it gets 400
    double failDelaySeconds = 0.0;

private:
    mutable std::mutex mutex;
    std::vector<std::vector<std::string>> attempts;
    std::vector<std::vector<std::string>> accepted;
};

// Joins the batches in order of arrival, so one comparison with Ids reveals a missing, doubled or
// misplaced record.
std::vector<std::string> Flatten(const std::vector<std::vector<std::string>>& batches) {
    std::vector<std::string> all;
    for (const auto& batch : batches) {
        all.insert(all.end(), batch.begin(), batch.end());
    }
    return all;
}

// The upper end is left out: Ids(0, 3) is e0, e1, e2, and Ids(3, 5) continues without overlap.
std::vector<std::string> Ids(int from, int to) {
    std::vector<std::string> ids;
    for (int i = from; i < to; ++i) {
        ids.push_back("e" + std::to_string(i));
    }
    return ids;
}

class BatchUploader : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates the tests of one process and the process id separates processes,
        // so no test finds another's records.
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("curbside-upload-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder);
        ASSERT_TRUE(queue.Open(folder / "events.jsonl"));
        // The handler uses the receiver, which is declared before the server and therefore
        // destroyed after it.
        server.Handle("POST", "/batch", [this](const std::string& body) { return receiver.Take(body); });
        settings.url = server.Url("/batch");
        settings.timeoutSeconds = 0.5;
    }
    void TearDown() override { fs::remove_all(folder); }

    void Append(int from, int to) {
        for (const std::string& id : Ids(from, to)) {
            ASSERT_TRUE(queue.Append(R"({"id":")" + id + R"(","event":"debug"})"));
        }
    }
    // Frames until the condition holds; a short sleep per frame gives the workers wall-clock time.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 30000) {
        // The limit turns a condition that never comes true into a failed test. 30000 sleeps of
        // 300 microseconds are at least 9 s of real time, while the frames cover 500 s of game
        // time, so retry waits pass quickly.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (condition()) {
                return true;
            }
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The last step may have fulfilled the condition, so it is checked once more.
        return condition();
    }

    engine::Runtime runtime;
    engine::LogCapture capture;
    Receiver receiver;
    LoopbackServer server;
    fs::path folder;
    engine::DiskQueue queue;
    engine::BatchUploadSettings settings;
};

TEST_F(BatchUploader, SendsTheQueueInOrderInBatchesAndTakesEachOffAfterItsAnswer) {
    Append(0, 120);
    settings.maxRecords = 50;
    engine::BatchUploader uploader(runtime, queue, settings);
    // An empty queue alone is not enough: the uploader must also have finished with its last
    // request.
    ASSERT_TRUE(StepUntil([&] { return queue.Empty() && !uploader.InFlight(); }));
    auto accepted = receiver.Accepted();
    ASSERT_EQ(accepted.size(), 3u);
    EXPECT_EQ(accepted[0].size(), 50u);
    EXPECT_EQ(accepted[2].size(), 20u);
    // 120 records at 50 per batch travel as 50, 50 and 20.
    EXPECT_EQ(Flatten(accepted), Ids(0, 120));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(BatchUploader, RecordsOfOneMomentTravelTogether) {
    settings.gatherSeconds = 0.5;
    engine::BatchUploader uploader(runtime, queue, settings);
    runtime.StepFrames(5);
    Append(0, 1);
    // Ten frames are about 0.17 s, well inside the gathering time of 0.5 s, so all three records
    // must arrive as one batch.
    runtime.StepFrames(10);
    Append(1, 3); // within the gathering time of the first
    ASSERT_TRUE(StepUntil([&] { return queue.Empty(); }));
    EXPECT_EQ(receiver.Accepted(), (std::vector<std::vector<std::string>>{Ids(0, 3)}));
}

struct Outage {
    const char* name;
    int status;
    double delaySeconds; // past the timeout: no answer in time
};

// GoogleTest finds this function through the namespace of Outage and prints the name in place of
// the raw bytes.
void PrintTo(const Outage& c, std::ostream* os) {
    *os << c.name;
}

class BatchUploaderOutage : public BatchUploader, public ::testing::WithParamInterface<Outage> {};

TEST_P(BatchUploaderOutage, KeepsRecordsQueuedAndRetriesLaterAndLaterUntilTheServerRecovers) {
    // Three failures make the waits 1, 2 and 4 s, each twice the one before; the fourth attempt
    // succeeds.
    receiver.failuresLeft = 3;
    receiver.failStatus = GetParam().status;
    receiver.failDelaySeconds = GetParam().delaySeconds;
    settings.firstRetrySeconds = 1.0;
    Append(0, 4);
    engine::BatchUploader uploader(runtime, queue, settings);

    ASSERT_TRUE(StepUntil([&] { return uploader.ConsecutiveFailures() == 1; }));
    EXPECT_EQ(queue.Size(), 4u);
    Append(4, 6);           // news during the outage joins the queue behind the refused records
    // 50 frames are about 0.83 s of game time.
    runtime.StepFrames(50); // less than the first retry wait of 1 s
    EXPECT_EQ(receiver.Attempts().size(), 1u);
    ASSERT_TRUE(StepUntil([&] { return uploader.ConsecutiveFailures() == 2; }));
    // 110 frames are about 1.83 s. A wait that did not grow would have led to a third attempt by
    // now.
    runtime.StepFrames(110); // less than the second wait of 2 s
    EXPECT_EQ(receiver.Attempts().size(), 2u);

    ASSERT_TRUE(StepUntil([&] { return queue.Empty() && !uploader.InFlight(); }));
    // A success clears the count, so the next outage starts again from the first wait.
    EXPECT_EQ(uploader.ConsecutiveFailures(), 0);
    EXPECT_EQ(Flatten(receiver.Accepted()), Ids(0, 6)) << "each record accepted once, in order";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "they stay queued, next try in 1 s"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "next try in 4 s"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "works again after 3 failed attempts"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BatchUploaderOutage,
                         ::testing::Values(Outage{"ServerError", 500, 0.0},
                                           Outage{"TooManyRequests", 429, 0.0},
                                           Outage{"NoAnswerInTime", 200, 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchUploader, ABatchTheReceiverRefusesIsSplitDownToTheOneRecordItRefusesWhichAloneIsDropped) {
    // e13 is in the second batch of ten, e10 to e19. The refused batch is halved, to five and then
    // to two or three, until e13 is alone.
    receiver.refusedId = "e13";
    settings.maxRecords = 10;
    settings.setAsideFile = folder / "events.jsonl.rejected";
    Append(0, 30);
    engine::BatchUploader uploader(runtime, queue, settings);
    ASSERT_TRUE(StepUntil([&] { return queue.Empty() && !uploader.InFlight(); }));

    std::vector<std::string> expected = Ids(0, 30);
    std::erase(expected, "e13");
    EXPECT_EQ(Flatten(receiver.Accepted()), expected) << "every other record arrives once, in order";
    EXPECT_LE(receiver.Attempts().size(), 10u) << "halving finds it in a few tries";
    EXPECT_EQ(uploader.ConsecutiveFailures(), 0) << "a refusal is no outage: nothing waits for a retry";
    std::ifstream setAside(settings.setAsideFile);
    std::string line;
    ASSERT_TRUE(std::getline(setAside, line));
    // The dropped record is kept word for word in the set-aside file, so it can still be looked
    // at.
    EXPECT_EQ(line, R"({"id":"e13","event":"debug"})");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "refused by " + server.Url("/batch") + " with status 400"));
}

TEST_F(BatchUploader, ALineThatIsNoRecordIsSetAsideAndTheOthersStillGo) {
    // A cheap look at the first and last character is enough here, since the bad line below breaks
    // off before its closing brace.
    settings.isRecord = [](std::string_view line) { return line.starts_with("{") && line.ends_with("}"); };
    settings.setAsideFile = folder / "events.jsonl.rejected";
    Append(0, 2);
    ASSERT_TRUE(queue.Append(R"({"id":"e2","event":)"));
    Append(3, 5);
    engine::BatchUploader uploader(runtime, queue, settings);
    ASSERT_TRUE(StepUntil([&] { return queue.Empty() && !uploader.InFlight(); }));

    EXPECT_EQ(Flatten(receiver.Accepted()), (std::vector<std::string>{"e0", "e1", "e3", "e4"}));
    // The line is filtered out before sending, so the four good records go in one request and no
    // splitting is needed.
    EXPECT_EQ(receiver.Attempts().size(), 1u) << "the line never reaches the receiver";
    std::ifstream setAside(settings.setAsideFile);
    std::string line;
    ASSERT_TRUE(std::getline(setAside, line));
    EXPECT_EQ(line, R"({"id":"e2","event":)");
}

TEST_F(BatchUploader, BatchCutOffByAStopIsSentAgainAfterTheRestart) {
    Append(0, 3);
    // The receiver takes the request, but its answer would come only after 30 s. It is noted as an
    // attempt and not as accepted.
    receiver.failuresLeft = 1;
    receiver.failStatus = 200;
    receiver.failDelaySeconds = 30.0; // the server is still working on it when the game stops
    {
        engine::BatchUploader uploader(runtime, queue, settings);
        // Leaving the block destroys the uploader while its request is still open, as when the
        // game stops.
        ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/batch") == 1; }));
    }
    engine::DiskQueue reopened;
    // A second queue on the same file stands for the next start. All three records are still there
    // because a batch is taken off only after its answer.
    ASSERT_TRUE(reopened.Open(folder / "events.jsonl"));
    EXPECT_EQ(reopened.Size(), 3u);
    engine::BatchUploader uploader(runtime, reopened, settings);
    ASSERT_TRUE(StepUntil([&] { return reopened.Empty() && !uploader.InFlight(); }));
    EXPECT_EQ(Flatten(receiver.Accepted()), Ids(0, 3));
    // One attempt was cut off and one accepted, so the restart sends the batch once and not more.
    EXPECT_EQ(receiver.Attempts().size(), 2u);
}

} // namespace
