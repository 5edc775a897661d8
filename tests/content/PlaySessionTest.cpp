#include "content/PlaySession.h"

#include "content/AutoplayBot.h"
#include "content/LevelFraming.h"
#include "content/PlayScript.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelLoader.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Frame times of a run, in seconds: what a window's frame pacer hands the frame loop.
struct FrameTimes {
    const char* name;
    std::function<std::function<float()>()> source; // a fresh source for each run
};

void PrintTo(const FrameTimes& times, std::ostream* out) {
    *out << times.name;
}

// Uneven frames of 8 to 40 ms, as a window under load gives them; the same ones on every machine.
std::function<float()> UnevenFrames() {
    return
        [rng = std::minstd_rand(11)]() mutable { return 0.008f + static_cast<float>(rng() % 33) / 1000.0f; };
}

std::function<float()> Alternating(float a, float b) {
    return [a, b, odd = false]() mutable { return (odd = !odd) ? a : b; };
}

std::function<float()> Steady(float seconds) {
    return [seconds] { return seconds; };
}

// Every event with its time, the lot and the queues once the script has played on the shipped layout.
nlohmann::json PlayedOut(const std::string& level, const std::string& script, uint32_t seed) {
    std::vector<std::string> errors;
    const std::optional<PlayScript> actions = PlayScript::Parse(script, "play", errors);
    EXPECT_TRUE(actions.has_value());
    std::string error;
    const std::optional<LevelData> layout = PlaySession::FindLayout(level, error);
    EXPECT_TRUE(layout.has_value()) << error;
    if (!actions || !layout) {
        return {};
    }
    PlaySession session(seed);
    session.Build(*layout);
    actions->Run(session);
    const nlohmann::json snapshot = session.Snapshot();
    return {{"events", snapshot["events"]},
            {"grid", snapshot["grid"]},
            {"buses", snapshot["buses"]},
            {"queues", snapshot["queues"]}};
}

TEST(PlaySession, TheSameSeedAndScriptPlayTheSameRunEachTimeInOneProcess) {
    // three queues whose dispatches are staggered at random: the seed decides who boards first
    const std::string script = "wait 1\npress 0 1\nmove 1 1\nmove 1 0\nframes 15\nrelease\ntap 0 0\nwait 8\n";
    const nlohmann::json first = PlayedOut("Level1", script, 12);
    ASSERT_GT(first["events"].size(), 5u);
    EXPECT_EQ(first["events"].back()["name"], "OnLevelCompleted");
    // a run in between that leaves a level half played must not leak into the next
    PlayedOut("Level4", "wait 2\npress 5 5\nmove 0 4\n", 3);

    EXPECT_EQ(PlayedOut("Level1", script, 12), first);
}

class PlaySessionFrameTimes : public ::testing::TestWithParam<FrameTimes> {};

// The shipped level whose queues stopped for good in a window: after the first move boards its three
// buses, the second opens the red queue's way, and the rest must follow however the frames fall.
TEST_P(PlaySessionFrameTimes, Level4IsWonWhateverTheFrameTimes) {
    PlaySession session(3);
    session.SetFrameTimes(GetParam().source());
    AutoplayBot bot(session);
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout("Level4", error);
    ASSERT_TRUE(layout.has_value()) << error;
    session.Build(*layout, 0, 120, 0);

    const AutoplayBot::LevelResult result = bot.PlayLevel(120);

    EXPECT_TRUE(result.won) << session.SnapshotText();
    EXPECT_EQ(result.moves, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PlaySessionFrameTimes,
    ::testing::Values(FrameTimes{"Headless", [] { return Steady(1.0f / 60.0f); }},
                      FrameTimes{"Uneven8To40Ms", UnevenFrames},
                      FrameTimes{"Alternating8And40Ms", [] { return Alternating(0.008f, 0.040f); }},
                      FrameTimes{"Steady30Hz", [] { return Steady(1.0f / 30.0f); }}),
    [](const ::testing::TestParamInfo<FrameTimes>& info) { return std::string(info.param.name); });

struct CataloguedLevel {
    const char* layout;
    const char* renamedTo; // the layout under another name, which the catalogue does not play; null: as is
    const char* levelText;
    const char* clockText;
};

void PrintTo(const CataloguedLevel& level, std::ostream* out) {
    *out << level.layout << (level.renamedTo != nullptr ? " as " : "")
         << (level.renamedTo != nullptr ? level.renamedTo : "");
}

class PlaySessionCatalogued : public ::testing::TestWithParam<CataloguedLevel> {};

// The HUD of a shipped level built on its own shows the number and the clock the catalogue gives it.
TEST_P(PlaySessionCatalogued, TheHudShowsTheCataloguesNumberAndTime) {
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout(GetParam().layout, error);
    ASSERT_TRUE(layout.has_value()) << error;
    if (GetParam().renamedTo != nullptr) {
        layout->name = GetParam().renamedTo;
    }
    PlaySession session;
    session.BuildAsCatalogued(*layout);
    session.Frames(1);

    std::vector<std::string> texts;
    for (const nlohmann::json& element : session.UiElements()) {
        if (element["text"].is_string()) {
            texts.push_back(element["text"]);
        }
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), GetParam().levelText), texts.end())
        << ::testing::PrintToString(texts);
    EXPECT_NE(std::find(texts.begin(), texts.end(), GetParam().clockText), texts.end())
        << ::testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlaySessionCatalogued,
                         ::testing::Values(CataloguedLevel{"Level1", nullptr, "Level 1", "30"},
                                           CataloguedLevel{"Level5", nullptr, "Level 9", "35"},
                                           CataloguedLevel{"Level10", nullptr, "Level 10", "40"},
                                           CataloguedLevel{"Level5", "Scratch", "Level 1", "06:00"}));

// A layout file with no camera fields would show an empty lot: it gets a camera that frames every part of
// it on each screen shape, and a warning names the file and the field.
TEST(PlaySession, ALayoutFileWithoutACameraGetsOneThatFramesItsLot) {
    std::string error;
    std::optional<LevelData> shipped = PlaySession::FindLayout("Level2", error);
    ASSERT_TRUE(shipped.has_value()) << error;
    testing_support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "NoCamera.json";
    {
        nlohmann::json document =
            nlohmann::json::parse(std::ifstream(LevelLoader::DefaultFolder() / "Level2.json"));
        document.erase("cameraPos");
        document.erase("cameraAngle");
        document.erase("cameraSize");
        std::ofstream(file) << document.dump();
    }
    engine::LogCapture log;
    const std::optional<LevelData> layout = PlaySession::FindLayout(file.string(), error);
    ASSERT_TRUE(layout.has_value()) << error;
    EXPECT_GT(layout->cameraSize, 0.0f);
    EXPECT_EQ(LevelFraming::Check(*layout), std::vector<std::string>{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, file.string() + ": cameraSize: expected a positive"));

    log.Clear();
    ASSERT_TRUE(PlaySession::FindLayout("Level2", error).has_value());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << "a layout with its camera keeps it";
    EXPECT_EQ(PlaySession::FindLayout("Level2", error)->cameraSize, shipped->cameraSize);
}

} // namespace
