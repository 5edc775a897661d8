#include "content/PlayRecorder.h"

#include "content/AutoplayBot.h"
#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Random.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// What a replay must give again: every event with its time, the lot and the queues.
nlohmann::json Outcome(const PlaySession& session) {
    const nlohmann::json snapshot = session.Snapshot();
    return {{"events", snapshot["events"]},
            {"grid", snapshot["grid"]},
            {"buses", snapshot["buses"]},
            {"queues", snapshot["queues"]}};
}

LevelData Level1() {
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout("Level1", error);
    EXPECT_TRUE(layout.has_value()) << error;
    return layout.value_or(LevelData{});
}

TEST(PlayRecorder, ARecordedRunReplaysToTheSameEventsTheSameLotAndTheSameQueues) {
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "run.txt";
    std::vector<std::string> errors;
    // the blue bus that walls the other in is dragged out, a tap lands on an empty cell, the window is in the
    // background for a while as passengers walk, and the level is won
    const std::optional<PlayScript> played = PlayScript::Parse(
        "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\ntap 3 0\nwait 1\nfocus off\nwait "
        "2\nfocus on\nwait 8\n",
        "played", errors);
    ASSERT_TRUE(played) << errors.front();

    nlohmann::json recorded;
    {
        PlaySession session(7);
        // uneven frames, as a window gives them: the replay must step by the very same times
        session.SetFrameTimes([rng = std::minstd_rand(5)]() mutable {
            return 0.008f + static_cast<float>(rng() % 33) / 1000.0f;
        });
        PlayRecorder recorder(session.runtime().time(), &session.input());
        std::string error;
        ASSERT_TRUE(recorder.Open(file, "a test run", 7, error)) << error;
        session.runtime().SetInputSource(&recorder);
        session.Build(Level1());
        played->Run(session);
        recorded = Outcome(session);
        session.runtime().SetInputSource(&session.input());
    }
    ASSERT_GT(recorded["events"].size(), 5u);
    ASSERT_EQ(recorded["events"].back()["name"], "OnLevelCompleted");

    const std::optional<PlayScript> recording = PlayScript::Load(file.string(), errors);
    ASSERT_TRUE(recording) << errors.front();
    const auto focusChanges =
        std::count_if(recording->actions().begin(), recording->actions().end(),
                      [](const PlayAction& action) { return action.focus.has_value(); });
    EXPECT_EQ(focusChanges, 2) << "the frames in which the window went and came back";
    ASSERT_EQ(recording->Seed(), 7u);
    PlaySession replay(*recording->Seed());
    replay.Build(Level1());
    recording->Run(replay);

    EXPECT_EQ(Outcome(replay), recorded);
}

// Every event since the level was built, with the frames since the build in place of its time.
nlohmann::json EventsSinceTheBuild(const PlaySession& session, size_t eventsBefore, float builtAt) {
    nlohmann::json events = session.events().Events();
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(eventsBefore));
    for (nlohmann::json& event : events) {
        event["t"] = std::lround((event["t"].get<float>() - builtAt) / engine::Runtime::kHeadlessFrameTime);
    }
    return events;
}

// The level built anew on the session, as a retry builds it, and the recorded play replayed on it.
nlohmann::json ReplayedOnABuild(PlaySession& session, const LevelData& layout, const PlayScript& play) {
    engine::Random::Global().Seed(*play.Seed());
    const size_t eventsBefore = session.events().Events().size();
    const float builtAt = session.Time();
    session.Build(layout);
    EXPECT_EQ(play.Run(session), "");
    return EventsSinceTheBuild(session, eventsBefore, builtAt);
}

class PlayRecorderOnOneSession : public ::testing::TestWithParam<const char*> {};

// The bot's play of a shipped level, recorded as a player's run is, then replayed on a fresh session and
// again and again on that one: a level played again must play out frame for frame as it did the first time,
// however long the game has run.
TEST_P(PlayRecorderOnOneSession, ARecordedPlayReplaysTheSameEachTimeTheLevelIsBuiltAgain) {
    std::string error;
    const std::optional<LevelData> layout = PlaySession::FindLayout(GetParam(), error);
    ASSERT_TRUE(layout.has_value()) << error;
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "bot.txt";
    {
        PlaySession session(1);
        PlayRecorder recorder(session.runtime().time(), &session.input());
        ASSERT_TRUE(recorder.Open(file, "the bot's play", 1, error)) << error;
        session.runtime().SetInputSource(&recorder);
        session.Build(*layout);
        ASSERT_TRUE(AutoplayBot(session).PlayLevel(PlaySession::kDefaultTime).won) << session.SnapshotText();
        session.runtime().SetInputSource(&session.input());
    }
    std::vector<std::string> errors;
    const std::optional<PlayScript> play = PlayScript::Load(file.string(), errors);
    ASSERT_TRUE(play) << errors.front();

    PlaySession session(*play->Seed());
    const nlohmann::json first = ReplayedOnABuild(session, *layout, *play);
    ASSERT_EQ(first.back()["name"], "OnLevelCompleted") << first.dump();
    for (int again = 1; again <= 3; ++again) {
        EXPECT_EQ(ReplayedOnABuild(session, *layout, *play), first) << "played again " << again << " times";
    }
}

// A tunnel, obstacles and a padlock: each part of the lot the level is built with anew.
INSTANTIATE_TEST_SUITE_P(Shipped, PlayRecorderOnOneSession, ::testing::Values("Level6", "Level8", "Level9"));

TEST(PlayRecorder, TellsWhatThePointerDidInTheFrame) {
    using State = PlayPointer::State;
    const glm::vec2 before(10.0f, 20.0f);
    const glm::vec2 elsewhere(30.0f, 40.0f);
    struct Case {
        const char* name;
        std::function<void(engine::Input&)> events; // the frame's events, after a frame with the pointer up
        bool heldBefore;
        PlayPointer expected;
    };
    for (const Case& c : {
             Case{"nothing", [](engine::Input&) {}, false, {State::None, before}},
             Case{"held still", [](engine::Input&) {}, true, {State::None, before}},
             Case{"down",
                  [&](engine::Input& in) { in.PressPointer(elsewhere); },
                  false,
                  {State::Down, elsewhere}},
             Case{"moved while held",
                  [&](engine::Input& in) { in.MovePointer(elsewhere); },
                  true,
                  {State::Held, elsewhere}},
             Case{"up",
                  [&](engine::Input& in) { in.ReleasePointer(elsewhere); },
                  true,
                  {State::Up, elsewhere}},
             Case{"down and up",
                  [&](engine::Input& in) {
                      in.PressPointer(elsewhere);
                      in.ReleasePointer(elsewhere);
                  },
                  false,
                  {State::Tap, elsewhere}},
             Case{"up and down",
                  [&](engine::Input& in) {
                      in.ReleasePointer(elsewhere);
                      in.PressPointer(elsewhere);
                  },
                  true,
                  {State::Again, elsewhere}},
             Case{"moved while free",
                  [&](engine::Input& in) { in.MovePointer(elsewhere); },
                  false,
                  {State::Free, elsewhere}},
         }) {
        engine::Input input;
        input.MovePointer(before);
        if (c.heldBefore) {
            input.PressPointer(before);
        }
        input.BeginFrame();
        c.events(input);
        EXPECT_EQ(PlayRecorder::PointerOf(input, before), c.expected) << c.name;
    }
}

} // namespace
