/*
 * Runs games against a null audio backend that plays nothing aloud but notes each clip with its
 * start time and pitch. The tests drive a game by script, by drags or by events fired on its bus,
 * then read the notes back: which clip sounded, how often, when, and how high. The backend is
 * installed when the fixture is built, before any test makes its game, so the sounds of building a
 * level are noted too and some tests clear them first.
 */
#include "game/sound/SoundEffects.h"

#include "content/PlayScript.h"
#include "content/PlaySession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/ui/GameUI.h"
#include "tests/support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using testing_support::HeadlessGame;

namespace {

class SoundEffects : public ::testing::Test {
protected:
    // Installs the null backend afresh, so what this test played is not left in place for whatever
    // runs next in the process.
    void TearDown() override { engine::AudioSystem::UseNullBackend(); }

    // Game seconds at which the clip's voices started, in order.
    std::vector<double> Starts(const std::string& clip) const {
        std::vector<double> starts;
        for (const engine::PlayedSound& sound : device.played()) {
            if (sound.clip == clip) {
                // Rounded to the nearest sixtieth of a second, exactly as Times() rounds its
                // events: 1.018 becomes 61/60 on both sides. The two lists can therefore be
                // compared for equality without a tolerance; changing one rounding means changing
                // the other.
                starts.push_back(std::round(sound.startTime * 60.0) / 60.0);
            }
        }
        return starts;
    }

    engine::NullAudioBackend& device = engine::AudioSystem::UseNullBackend();
};

// Game seconds, to a frame, at which the event was fired.
std::vector<double> Times(const nlohmann::json& events, const std::string& name) {
    std::vector<double> times;
    for (const nlohmann::json& event : events) {
        if (event["name"] == name) {
            times.push_back(std::round(event["t"].get<double>() * 60.0) / 60.0);
        }
    }
    return times;
}

TEST_F(SoundEffects, EveryMoveOfAWonLevelIsHeardInTheFrameOfItsEvent) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\ntap 0 0\nwait 8\n", "play", errors);
    std::string error;
    const auto layout = PlaySession::FindLayout("Level1", error);
    ASSERT_TRUE(script && layout) << error;
    // Built after the fixture's backend is in place, so its sounds reach the device.
    PlaySession session(12);
    session.Build(*layout);
    script->Run(session);
    const nlohmann::json& events = session.events().Events();

    struct Heard {
        const char* event;
        const char* clip;
    };
    for (const Heard heard : {Heard{"OnItemClicked", "pick_up"}, Heard{"OnBusNodeChange", "drop"},
                              Heard{"OnBusFilled", "bus_full"}, Heard{"OnLevelCompleted", "level_won"}}) {
        const std::vector<double> times = Times(events, heard.event);
        // Without this, an event that never fired and a clip that never played would agree as two
        // empty lists.
        EXPECT_FALSE(times.empty()) << heard.event;
        EXPECT_EQ(Starts(heard.clip), times) << heard.clip << " at each " << heard.event;
    }
    EXPECT_EQ(device.PlayCount("door_open"), 3) << "once for each bus, not for each walker";
    EXPECT_EQ(device.PlayCount("door_close"), 3);
    EXPECT_GE(device.PlayCount("boarding"), 12);
    // The script waits one second before its press, so a start before 1.0 would be a sound made by
    // the level's build or start.
    for (const engine::PlayedSound& sound : device.played()) {
        EXPECT_GE(sound.startTime, 1.0) << sound.clip << ": nothing sounds before the first press";
    }
}

// The sounds of the screens and the store, which only their events make.
TEST_F(SoundEffects, PurchasesAndANewFeatureAreHeardFromTheirEvents) {
    HeadlessGame game;
    EventBus& bus = game.eventBus();
    struct Heard {
        std::function<void()> fire;
        const char* clip;
    };
    const Heard cases[] = {
        {[&] { bus.Fire(GameEvents::OnPurchaseComplete{}); }, "purchase"},
        {[&] { bus.Fire(GameEvents::OnExtraTimeBougth{}); }, "purchase"},
        {[&] { bus.Fire(GameEvents::OnFeatureUnlocked{}); }, "feature_unlocked"},
    };
    for (const Heard& heard : cases) {
        // Drops what the game's start and the earlier cases played, so the one sound counted is
        // that of this event. It matters most for the two cases that share the clip "purchase".
        device.Clear();
        heard.fire();
        ASSERT_EQ(device.played().size(), 1u) << heard.clip;
        EXPECT_EQ(device.played().front().clip, heard.clip);
    }
}

TEST_F(SoundEffects, EachBoardingOfABusSoundsHigherUpToAFifthForItsLastSeat) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
        "passangers": [{"color": "Red", "count": 12}]})"));
    game.DragCell({0, 0}, {2, 0});
    game.play().Wait(8.0f);
    std::vector<float> pitches;
    for (const engine::PlayedSound& sound : device.played()) {
        if (sound.clip == "boarding") {
            pitches.push_back(sound.pitch);
        }
    }
    ASSERT_EQ(pitches.size(), 12u);
    // is_sorted also accepts equal neighbours, so a constant pitch would pass it; the comparison
    // of first and last demands a real rise. The last of the twelve is at 1.5, the 3:2 frequency
    // ratio of a perfect fifth.
    EXPECT_TRUE(std::is_sorted(pitches.begin(), pitches.end()));
    EXPECT_LT(pitches.front(), pitches.back());
    EXPECT_FLOAT_EQ(pitches.back(), 1.5f);
}

struct RefusalCase {
    const char* lock;
};

class SoundEffectsRefusal : public SoundEffects, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SoundEffectsRefusal, ABusThatMayNotMoveSaysNoAndIsNotPickedUp) {
    HeadlessGame game;
    game.BuildLayout(HeadlessGame::Layout(std::string(R"({"graphWidth": 3, "graphHeight": 3, "Items": [
        {"position": [0, 0], "busType": "Short", "BusLockType": ")") +
                                          GetParam().lock + R"("}]})"));
    // Forgets the sounds of building the level, so the counts below belong to the drag alone.
    device.Clear();
    game.Drag(game.CellScreenPoint(0, 0), game.CellScreenPoint(2, 2));
    EXPECT_EQ(device.PlayCount("refusal"), 1);
    EXPECT_EQ(device.PlayCount("pick_up"), 0);
    EXPECT_EQ(device.PlayCount("drop"), 0);
}

INSTANTIATE_TEST_SUITE_P(Locks, SoundEffectsRefusal,
                         testing::Values(RefusalCase{"Static"}, RefusalCase{"Lock"}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.lock; });

TEST_F(SoundEffects, TheClockTicksEachOfItsLastTenSecondsAndTheLossIsHeard) {
    HeadlessGame game;
    // The clock is set to 13 seconds, and four Blue passengers face only a Red bus, so the level
    // cannot be won and runs on until its time is up.
    game.BuildLayout(HeadlessGame::Layout(R"({"graphWidth": 3, "graphHeight": 3,
        "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
        "passangers": [{"color": "Blue", "count": 4}]})"),
                     0, 13);
    game.DragCell({0, 0}, {2, 0});
    // Taken after the drag. The first tick is due when 10 of the 13 seconds are left, about 3
    // seconds on; the tolerance of 0.6 leaves room for the time around the drag.
    const double started = game.runtime().time().unscaledTimeAsDouble();
    device.Clear();
    game.play().Wait(14.0f);
    const std::vector<double> ticks = Starts("clock_tick");
    ASSERT_EQ(ticks.size(), 10u) << "13 s on the clock: a tick at each of 10 s down to 1 s left";
    EXPECT_NEAR(ticks.front() - started, 3.0, 0.6);
    // Ten ticks one second apart span nine intervals, hence 9 and not 10.
    EXPECT_NEAR(ticks.back() - ticks.front(), 9.0, 0.05);
    EXPECT_EQ(device.PlayCount("level_failed"), 1);
}

} // namespace
