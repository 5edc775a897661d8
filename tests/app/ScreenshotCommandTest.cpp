/*
 * Runs the game's command line as a player would and judges it by its exit code, its printed lines
 * and the PNG files it writes. Each picture test makes its own temporary folder, builds the
 * arguments, runs the program once or twice and reads the files back as plain RGB bytes. Two
 * pictures are then compared by the share of pixels that changed, or one is probed for blue around
 * a point. The limits are loose shares, except where two equal runs must match exactly.
 */
#include "content/PlaySession.h"
#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using app_test::Quoted;
using app_test::RunCurbside;

// Takes the display variables out of the environment for the games this test runs, and puts them back.
class NoDisplay {
public:
    // Only variables that were set are saved, so one that was unset before stays unset afterwards.
    // The value is copied into a string before unsetenv, because the pointer from getenv need not
    // stay valid after the environment changes.
    NoDisplay() {
        for (const char* name : kNames) {
            if (const char* value = std::getenv(name)) {
                saved.emplace_back(name, value);
            }
            unsetenv(name);
        }
    }
    // Runs at the end of the scope, also when an ASSERT leaves the test early. The last argument 1
    // makes setenv overwrite a value set in the meantime.
    ~NoDisplay() {
        for (const auto& [name, value] : saved) {
            setenv(name.c_str(), value.c_str(), 1);
        }
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
};

// Three bytes per pixel without padding between rows, so pixel (x, row) starts at (row * width +
// x) * 3.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb; // rows from the top
};

// A file that cannot be read gives a picture with no bytes instead of an error, so callers check
// the size or rely on the comparison failing.
Picture Load(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    // The 3 asks for RGB whatever the file holds; `channels` receives the file's own count and is
    // not used. The buffer belongs to stb, hence its own free function as the deleter, which
    // unique_ptr does not call on null.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 3), stbi_image_free);
    if (data) {
        picture.rgb.assign(data.get(), data.get() + static_cast<size_t>(picture.width) * picture.height * 3);
    }
    return picture;
}

// Share of the pixels that differ between two pictures of one size.
float ChangedShare(const Picture& a, const Picture& b) {
    // A pixel counts once if any of its three bytes differs, however little. `b` must hold at
    // least as many bytes as `a`, since it is read at the offsets of `a`. Two pictures without
    // pixels give 0 / 0, a NaN that fails the equal, greater and less checks alike.
    int changed = 0;
    for (size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
        changed += !std::equal(&a.rgb[i], &a.rgb[i + 3], &b.rgb[i]);
    }
    return static_cast<float>(changed) / static_cast<float>(a.width * a.height);
}

// Builds the arguments for one picture of Level1. --data-dir stands before the command name, as it
// belongs to the whole program, and `more` goes last, for the options of the single test.
std::string Shot(const testing_support::TempFolder& folder, const std::string& name,
                 const std::string& more) {
    return "--data-dir " + Quoted(folder.Path()) + " screenshot --level Level1 --out " +
           Quoted(folder.Path() / name) + " " + more;
}

TEST(ScreenshotCommand, DrawsTheLevelAtTheAskedSizeAsItStandsAfterTheSecondsPlayed) {
    testing_support::TempFolder folder;
    ASSERT_EQ(RunCurbside(Shot(folder, "start.png", "--at 0 --size 270x480")).exitCode, 0);
    ASSERT_EQ(RunCurbside(Shot(folder, "later.png", "--at 3 --size 270x480")).exitCode, 0);

    const Picture start = Load(folder.Path() / "start.png");
    const Picture later = Load(folder.Path() / "later.png");
    ASSERT_EQ(start.width, 270);
    ASSERT_EQ(start.height, 480);
    // Equal sizes must be certain before ChangedShare walks both pictures with one index.
    ASSERT_EQ(later.rgb.size(), start.rgb.size());
    // passengers walked to the buses in between: a part of the picture changed, most of it did not
    const float changed = ChangedShare(start, later);
    // Of the 270 x 480 = 129600 pixels at least 130 must differ, and fewer than 64800.
    EXPECT_GT(changed, 0.001f);
    EXPECT_LT(changed, 0.5f);
}

// Share of the pixels of a 9 x 9 patch around the point (pixels from the bottom left) whose blue stands
// clearly above their red and green.
float BlueShareAround(const Picture& picture, glm::ivec2 point) {
    int blue = 0;
    int all = 0;
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = point.x + dx;
            // The point counts up from the bottom while the rows are stored from the top: in a
            // picture 480 high, y = 0 is row 479 and y = 479 is row 0.
            const int row = picture.height - 1 - (point.y + dy);
            // Pixels beyond the edge are left out of both counts, so a patch cut by the border is
            // judged by what remains of it. If nothing remains, the share is 0 and no division by
            // zero happens.
            if (x < 0 || row < 0 || x >= picture.width || row >= picture.height) {
                continue;
            }
            const uint8_t* rgb = &picture.rgb[(static_cast<size_t>(row) * picture.width + x) * 3];
            // Blue must lead red by more than 40 and green by more than 20: (60, 90, 120) counts,
            // (90, 90, 120) does not, as its lead over red is only 30.
            blue += rgb[2] > rgb[0] + 40 && rgb[2] > rgb[1] + 20 ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0f : static_cast<float>(blue) / all;
}

TEST(ScreenshotCommand, ABusShowsItsColourWhereTheCameraSeesItsCentre) {
    testing_support::TempFolder folder;
    ASSERT_EQ(RunCurbside(Shot(folder, "level.png", "--at 0")).exitCode, 0);
    const Picture picture = Load(folder.Path() / "level.png");
    // No --size is passed here, so this also pins the default width; the cell pixels below refer
    // to a picture of the default size.
    ASSERT_EQ(picture.width, 540);

    // where the same camera shows the first level's blue bus on (0, 1), and an empty cell away from it
    std::string error;
    PlaySession session;
    session.Build(*PlaySession::FindLayout("Level1", error));
    const glm::ivec2 bus(session.CellPixel(0, 1));
    const glm::ivec2 empty(session.CellPixel(2, 2));
    // A whole patch has 81 pixels: the bus needs at least 25 blue ones, the empty cell may show at
    // most 4.
    EXPECT_GT(BlueShareAround(picture, bus), 0.3f) << "the bus at " << bus.x << ", " << bus.y;
    EXPECT_LT(BlueShareAround(picture, empty), 0.05f) << "the asphalt at " << empty.x << ", " << empty.y;
}

TEST(ScreenshotCommand, TheSameRunGivesTheSamePicture) {
    testing_support::TempFolder folder;
    ASSERT_EQ(RunCurbside(Shot(folder, "a.png", "--at 2 --size 180x320")).exitCode, 0);
    ASSERT_EQ(RunCurbside(Shot(folder, "b.png", "--at 2 --size 180x320")).exitCode, 0);
    // Zero is exact here: a single differing byte in one pixel makes the share greater than 0.
    EXPECT_EQ(ChangedShare(Load(folder.Path() / "a.png"), Load(folder.Path() / "b.png")), 0.0f);
}

TEST(ScreenshotCommand, AScriptPlaysBeforeThePicture) {
    testing_support::TempFolder folder;
    // the yellow bus, lifted and held over the middle of the lot
    const auto script = folder.Write("drag.txt", "press 0 2\nmove 2 3\nframes 10\n");
    ASSERT_EQ(RunCurbside(Shot(folder, "still.png", "--at 1 --size 180x320")).exitCode, 0);
    // The script has no release, so the bus is still held when the picture is taken. Size and --at
    // equal those of the still picture, which leaves the drag as the difference.
    ASSERT_EQ(
        RunCurbside(Shot(folder, "held.png", "--at 1 --size 180x320 --script " + Quoted(script))).exitCode,
        0);
    EXPECT_GT(ChangedShare(Load(folder.Path() / "still.png"), Load(folder.Path() / "held.png")), 0.001f);
}

// A level is reached through the main menu's Play, with the HUD over it; a screen the script opens there is
// drawn over both.
TEST(ScreenshotCommand, AScreenOpenedOverTheLevelIsDrawnOverIt) {
    testing_support::TempFolder folder;
    const auto script = folder.Write("settings.txt", "tap SettingsButton\n");
    ASSERT_EQ(RunCurbside(Shot(folder, "level.png", "--at 1 --size 180x320")).exitCode, 0);
    ASSERT_EQ(RunCurbside(Shot(folder, "settings.png", "--at 1 --size 180x320 --script " + Quoted(script)))
                  .exitCode,
              0);
    // the settings panel's shade darkens the whole screen
    EXPECT_GT(ChangedShare(Load(folder.Path() / "level.png"), Load(folder.Path() / "settings.png")), 0.8f);
}

// The whole game draws its screens: the main menu over the lot, then the store over the menu.
TEST(ScreenshotCommand, TheWholeGameShowsItsMenuAndItsStore) {
    testing_support::TempFolder folder;
    // Each run gets a data folder of its own, named after the picture, so nothing one run saves
    // can reach the other. Calling this also writes the script file.
    const auto shot = [&folder](const std::string& name, const std::string& script) {
        return "--data-dir " + Quoted(folder.Path() / name) +
               " screenshot --game --at 0 --size 270x480 --out " + Quoted(folder.Path() / (name + ".png")) +
               " --script " + Quoted(folder.Write(name + ".txt", script));
    };
    ASSERT_EQ(RunCurbside(shot("menu", "wait 3\n")).exitCode, 0);
    // Starts with the same wait as the menu run, so both pictures come from the same menu before
    // the taps lead on to the store.
    ASSERT_EQ(
        RunCurbside(shot("store", "wait 3\ntap ShopTab\nwait 0.5\ntap MenuStoreButton\nframes 2\n")).exitCode,
        0);
    const Picture menu = Load(folder.Path() / "menu.png");
    const Picture store = Load(folder.Path() / "store.png");
    ASSERT_EQ(menu.width, 270);
    ASSERT_EQ(store.width, 270);
    EXPECT_GT(ChangedShare(menu, store), 0.5f) << "the store covers most of the menu";
}

TEST(ScreenshotCommand, BadValuesAreNamed) {
    testing_support::TempFolder folder;
    struct Case {
        std::string arguments;
        int exitCode;
        std::string message;
    };
    // Wrong arguments and a faulty script end with 2, a layout that is not found with 1. The
    // script's message carries the path and the number of the line at fault, here 1.
    const std::vector<Case> cases = {
        {"--data-dir " + Quoted(folder.Path()) + " screenshot --game --level Level1 --out x.png", 2,
         "screenshot: expected either --level or --game"},
        {Shot(folder, "x.png", "--size 300"), 2,
         "screenshot: --size: expected WIDTHxHEIGHT in pixels (e.g. 540x960), got \"300\""},
        {"--data-dir " + Quoted(folder.Path()) + " screenshot --level Nowhere --out x.png", 1,
         "screenshot: --level Nowhere: expected a layout name from " CURBSIDE_ASSETS_DIR
         "/levels or a layout file, found neither"},
        {Shot(folder, "x.png", "--script " + Quoted(folder.Write("bad.txt", "hop 1 2\n"))), 2,
         "screenshot: --script " + (folder.Path() / "bad.txt").string() +
             ":1: expected one of wait, frames, press, move, release, tap, focus, restart, kill, store, "
             "seed, "
             "screen, "
             "frame, "
             "save, found \"hop\""},
    };
    for (const Case& c : cases) {
        const app_test::CommandResult run = RunCurbside(c.arguments, true);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments;
        // The message must be a whole line of the output, but it may stand anywhere among others.
        EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), c.message), run.lines.end())
            << c.arguments << " should print: " << c.message;
    }
    // The cases built by Shot aim at this file; refused arguments must leave no picture behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x.png"));
}

TEST(PlayCommand, WithoutADisplayItSaysSoInOneLineAndPointsToTheHeadlessWays) {
    testing_support::TempFolder folder;
    // Must be declared before the run, so that the program starts without the variables.
    const NoDisplay noDisplay;
    const app_test::CommandResult run = RunCurbside("--data-dir " + Quoted(folder.Path()), true);
    EXPECT_EQ(run.exitCode, 1);
    std::vector<std::string> ours;
    // rfind from position 0 can only match at the start of the line. Lines without the program's
    // prefix are left out of the count.
    std::copy_if(run.lines.begin(), run.lines.end(), std::back_inserter(ours),
                 [](const std::string& line) { return line.rfind("curbside:", 0) == 0; });
    ASSERT_EQ(ours.size(), 1u);
    EXPECT_NE(ours[0].find("display"), std::string::npos) << ours[0];
    EXPECT_NE(ours[0].find("--headless"), std::string::npos) << ours[0];
    EXPECT_NE(ours[0].find("screenshot"), std::string::npos) << ours[0];
}

} // namespace
