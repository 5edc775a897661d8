#include "content/CatalogueRun.h"
#include "content/PlaySession.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/AssetsFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

// A save that stands at the level of that 0-based catalogue index, as a player's does who got there.
void SaveLevelIndex(const testing_support::TempFolder& folder, int index) {
    engine::KeyValueStore save;
    ASSERT_TRUE(save.Open(folder.Path() / "save.db"));
    save.SetInt("Level", index);
}

// The run starts as a player's does: the loading screen, then the main menu over the level built under it,
// whose Play the bot taps; the HUD is up on a level built by that tap.
TEST(CatalogueRun, StartsFromTheLoadingScreenAndTapsPlayOnTheMainMenu) {
    testing_support::TempFolder folder;
    GameStartOptions options;
    options.dataDir = folder.Path();
    PlaySession session(1, options);
    std::vector<std::string> seen; // the top screen of each frame, once per change
    session.SetFrameTimes([&] {
        const nlohmann::json screens = session.Screens();
        const std::string top = screens.empty() ? "" : screens.back().get<std::string>();
        if (!top.empty() && (seen.empty() || seen.back() != top)) {
            seen.push_back(top);
        }
        return engine::Runtime::kHeadlessFrameTime;
    });
    CatalogueRun run(session);
    std::string problem;
    ASSERT_TRUE(run.Start(&problem)) << problem;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "LoadingScene") << nlohmann::json(seen).dump();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "MainMenuUI"), seen.end()) << nlohmann::json(seen).dump();
    EXPECT_EQ(session.events().Count("OnLevelLoaded"), 2) << "under the loading screen, then by Play";
    const nlohmann::json screens = session.Screens();
    EXPECT_NE(std::find(screens.begin(), screens.end(), "GameUI"), screens.end()) << screens.dump();
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "MainMenuUI"), screens.end()) << screens.dump();
    const std::optional<CatalogueRun::PlayedLevel> level = run.Play(run.FirstLevel());
    ASSERT_TRUE(level.has_value());
    EXPECT_TRUE(level->result.won) << session.SnapshotText();
}

// A lost level is given up on its failed screen, which builds it again at once; the run then puts the next
// index in the save and builds that level, and plays it.
TEST(CatalogueRun, PlaysTheNextLevelAfterALostOneIsGivenUp) {
    constexpr int kLostIndex = 33;
    testing_support::TempFolder folder;
    SaveLevelIndex(folder, kLostIndex);
    // the cached configuration gives that level a clock of one second, too short for any play
    std::ifstream bundled(AssetsFolder() / "remote" / "default_config.json");
    const std::string config((std::istreambuf_iterator<char>(bundled)), std::istreambuf_iterator<char>());
    const std::regex clock(R"((\{"id": 34, "level": "[^"]+", "time": )\d+)");
    std::smatch entry;
    ASSERT_TRUE(std::regex_search(config, entry, clock));
    folder.Write("remote/config.json", entry.prefix().str() + entry[1].str() + "1" + entry.suffix().str());
    GameStartOptions options;
    options.dataDir = folder.Path();
    PlaySession session(7, options);
    CatalogueRun run(session);
    std::string problem;
    ASSERT_TRUE(run.Start(&problem)) << problem;
    const std::optional<CatalogueRun::PlayedLevel> lost = run.Play(kLostIndex);
    ASSERT_TRUE(lost.has_value());
    ASSERT_FALSE(lost->result.won) << "the fixture needs a level the bot loses";
    EXPECT_EQ(session.events().Count("OnLevelGiveUp"), 1);

    const std::optional<CatalogueRun::PlayedLevel> next = run.Play(kLostIndex + 1);
    ASSERT_TRUE(next.has_value()) << "the level after the given-up one was not built";
    EXPECT_NE(next->name, lost->name);
    EXPECT_TRUE(next->result.won) << session.SnapshotText();
}

// Levels of the catalogue's run, by 0-based index: the segments together play the ordered pass and the
// first levels of the endless loop after it, each from a save that stands at its first level, so that they
// run side by side.
struct Segment {
    int first;
    int count;
};
constexpr int kRunLength = 64; // where the last segment ends

void PrintTo(const Segment& segment, std::ostream* os) {
    *os << "levels " << segment.first + 1 << " to " << segment.first + segment.count;
}

class CatalogueRunSegment : public ::testing::TestWithParam<Segment> {};

// The bot plays the catalogue level after level, on into the endless loop, where layouts with side queues
// are followed by others that take their passengers from the pool: every level comes and is won on its
// clock, without extra time.
TEST_P(CatalogueRunSegment, TheBotWinsEveryLevelOnItsClock) {
    const Segment segment = GetParam();
    testing_support::TempFolder folder;
    SaveLevelIndex(folder, segment.first);
    GameStartOptions options;
    options.dataDir = folder.Path();
    PlaySession session(1, options);
    CatalogueRun run(session);
    std::string problem;
    ASSERT_TRUE(run.Start(&problem)) << problem;
    ASSERT_EQ(run.FirstLevel(), segment.first);
    for (int index = segment.first; index < segment.first + segment.count; ++index) {
        const std::optional<CatalogueRun::PlayedLevel> level = run.Play(index);
        ASSERT_TRUE(level.has_value()) << "level " << index + 1 << " was not built";
        EXPECT_TRUE(level->result.won) << "level " << index + 1 << " (" << level->name << ")\n"
                                       << session.SnapshotText();
        EXPECT_EQ(level->extraTimeBought, 0) << "level " << index + 1 << " (" << level->name << ")";
    }
    EXPECT_EQ(session.events().Count("OnLevelCompleted"), segment.count);
    if (segment.first + segment.count == kRunLength) {
        EXPECT_GT(kRunLength, run.FirstPassLength()) << "the segments reach the loop";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRunSegment,
                         ::testing::Values(Segment{0, 12}, Segment{12, 12}, Segment{24, 12}, Segment{36, 12},
                                           Segment{48, 16}),
                         [](const auto& info) { return "From" + std::to_string(info.param.first + 1); });

} // namespace
