#include "engine/net/DiskQueue.h"

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Records = std::vector<std::string>;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test gets its own empty folder; the queue file lives in a subfolder that does not exist yet.
class DiskQueue : public ::testing::Test {
protected:
    void SetUp() override {
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("curbside-queue-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder);
        file = folder / "analytics" / "events.jsonl";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path MarkFile() const { return fs::path(file.string() + ".sent"); }

    fs::path folder;
    fs::path file;
    engine::LogCapture capture;
};

TEST_F(DiskQueue, RecordsAndTakenMarkSurviveReopeningAndTheFileKeepsThemAll) {
    {
        engine::DiskQueue queue;
        ASSERT_TRUE(queue.Open(file));
        EXPECT_TRUE(queue.Empty());
        EXPECT_TRUE(queue.Append(R"({"id":"a"})"));
        EXPECT_TRUE(queue.Append(R"({"id":"b"})"));
        EXPECT_TRUE(queue.Append(R"({"id":"c"})"));
        EXPECT_EQ(queue.Front(2), (Records{R"({"id":"a"})", R"({"id":"b"})"}));
        queue.Pop(1);
        EXPECT_EQ(queue.Size(), 2u);
    }
    engine::DiskQueue reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.Front(10), (Records{R"({"id":"b"})", R"({"id":"c"})"}));
    reopened.Pop(5);
    EXPECT_TRUE(reopened.Empty());
    EXPECT_EQ(ReadBytes(file), "{\"id\":\"a\"}\n{\"id\":\"b\"}\n{\"id\":\"c\"}\n");

    engine::DiskQueue again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_TRUE(again.Empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(DiskQueue, FrontStopsAtTheRecordOrByteLimitButAlwaysGivesOne) {
    engine::DiskQueue queue;
    ASSERT_TRUE(queue.Open(file));
    for (const char* record : {"aaaa", "bbbb", "cccc", "dddd"}) {
        queue.Append(record);
    }
    EXPECT_EQ(queue.Front(3), (Records{"aaaa", "bbbb", "cccc"}));
    EXPECT_EQ(queue.Front(10, 9), (Records{"aaaa", "bbbb"}));
    EXPECT_EQ(queue.Front(10, 2), (Records{"aaaa"}));
}

TEST_F(DiskQueue, RecordsLongerThanOneReadOfTheFileComeBackWholeAndInOrderAfterEveryPop) {
    std::deque<std::string> waiting;
    auto firstOf = [&](size_t count) {
        return Records(waiting.begin(),
                       waiting.begin() + static_cast<std::ptrdiff_t>(std::min(count, waiting.size())));
    };
    {
        engine::DiskQueue queue;
        ASSERT_TRUE(queue.Open(file));
        for (int i = 0; i < 300; ++i) {
            // every 40th record is longer than the 64 KiB the queue reads at a time
            waiting.push_back("r" + std::to_string(i) + std::string(i % 40 == 3 ? 100000 : i % 13, 'x'));
            ASSERT_TRUE(queue.Append(waiting.back()));
        }
        for (size_t count : {1, 2, 40, 3, 100}) {
            queue.Pop(count);
            waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
            EXPECT_EQ(queue.Size(), waiting.size());
            EXPECT_EQ(queue.Front(7), firstOf(7)) << "after popping " << count;
        }
    }
    engine::DiskQueue reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.Size(), waiting.size());
    EXPECT_EQ(reopened.Front(SIZE_MAX), firstOf(SIZE_MAX));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DiskQueue, IncompleteLastLineFromAnInterruptedWriteIsRemoved) {
    WriteBytes(file, "one\ntwo\n{\"id\":\"thr");
    engine::DiskQueue queue;
    ASSERT_TRUE(queue.Open(file));
    EXPECT_EQ(queue.Front(10), (Records{"one", "two"}));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "removed an incomplete last record (10 bytes)"));
    queue.Append("three");
    EXPECT_EQ(ReadBytes(file), "one\ntwo\nthree\n");
}

TEST_F(DiskQueue, MarkThatDoesNotFitTheFileGivesEveryRecordAgain) {
    for (const char* mark : {"garbage", "999", "2", "-4"}) {
        WriteBytes(file, "one\ntwo\n");
        WriteBytes(MarkFile(), mark);
        capture.Clear();
        engine::DiskQueue queue;
        ASSERT_TRUE(queue.Open(file));
        EXPECT_EQ(queue.Front(10), (Records{"one", "two"})) << mark;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, MarkFile().string())) << mark;
    }
}

TEST_F(DiskQueue, RecordThatIsEmptyOrHoldsALineBreakIsRefused) {
    engine::DiskQueue queue;
    ASSERT_TRUE(queue.Open(file));
    for (const char* record : {"two\nlines", ""}) {
        capture.Clear();
        EXPECT_FALSE(queue.Append(record)) << record;
        EXPECT_TRUE(queue.Empty()) << record;
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "empty or holds a line break")) << record;
    }
    EXPECT_EQ(ReadBytes(file), "");
}

TEST_F(DiskQueue, UnusablePathKeepsRecordsInMemory) {
    fs::create_directories(file); // a folder where the file should be
    engine::DiskQueue queue;
    EXPECT_FALSE(queue.Open(file));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, file.string()));
    EXPECT_TRUE(queue.File().empty());
    EXPECT_TRUE(queue.Append("kept"));
    EXPECT_EQ(queue.Front(1), (Records{"kept"}));
    queue.Pop(1);
    EXPECT_TRUE(queue.Empty());
}

using testing_support::FileSizeLimit;

TEST_F(DiskQueue, FailedAppendIsLoggedAndLeavesTheFileAsItWas) {
    engine::DiskQueue queue;
    ASSERT_TRUE(queue.Open(file));
    queue.Append("first");
    {
        FileSizeLimit full;
        EXPECT_FALSE(queue.Append("lost"));
        EXPECT_FALSE(queue.Append("lost too"));
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "a full disk is told once, not once a record";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, file.string()));
    EXPECT_EQ(queue.Front(10), (Records{"first"}));
    queue.Append("second");
    EXPECT_EQ(ReadBytes(file), "first\nsecond\n");
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Info, "can be written again"));

    FileSizeLimit fullAgain;
    EXPECT_FALSE(queue.Append("lost again"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2u) << "a new outage is told again";
}

// Appends "r1", "r2", ... and pops every third, reporting (appended, popped) after each returned call.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
    engine::Log::SetConsole(false);
    engine::DiskQueue queue;
    queue.Open(file);
    int appended = static_cast<int>(queue.Size()); // unpopped records of earlier writers are counted too
    int popped = 0;
    for (int n = 1;; ++n) {
        queue.Append("r" + std::to_string(n));
        ++appended;
        if (n % 3 == 0) {
            queue.Pop(1);
            ++popped;
        }
        int report[2] = {appended, popped};
        if (::write(reportFd, report, sizeof report) != sizeof report) {
            ::_exit(1);
        }
    }
}

TEST_F(DiskQueue, WriterKilledAtRandomMomentsLosesNoReturnedAppendOrPop) {
    engine::Random random(7);
    fs::create_directories(file.parent_path());
    for (int kill = 0; kill < 60; ++kill) {
        fs::remove(file);
        fs::remove(MarkFile());
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            RunWriter(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(random.Range(0, 8000)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        int report[2] = {0, 0};
        int last[2] = {0, 0};
        while (::read(pipeFds[0], report, sizeof report) == sizeof report) {
            last[0] = report[0];
            last[1] = report[1];
        }
        ::close(pipeFds[0]);

        // the file holds r1, r2, ... in order: every returned append, perhaps one more
        std::string expected;
        int appended = 0;
        for (std::string bytes = ReadBytes(file); expected.size() < bytes.size();) {
            expected += "r" + std::to_string(++appended) + "\n";
        }
        ASSERT_EQ(ReadBytes(file), expected) << "after kill " << kill;
        EXPECT_TRUE(appended == last[0] || appended == last[0] + 1) << appended << " after kill " << kill;
        // every returned pop is remembered, perhaps one more
        engine::DiskQueue queue;
        ASSERT_TRUE(queue.Open(file));
        int popped = appended - static_cast<int>(queue.Size());
        EXPECT_TRUE(popped == last[1] || popped == last[1] + 1) << popped << " after kill " << kill;
        if (!queue.Empty()) {
            EXPECT_EQ(queue.Front(1), (Records{"r" + std::to_string(popped + 1)})) << "after kill " << kill;
        }
    }
}

} // namespace
