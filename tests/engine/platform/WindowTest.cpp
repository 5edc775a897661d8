/*
 * Opens offscreen windows and checks their pixel size, the Screen values they set and
 * Window::Current. Only one window can be open in the process at a time, so the order of Open and
 * Close matters. Tests skip when the machine cannot give the context or the missing display they
 * need.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

TEST(Window, OffscreenOpensAGlesContextOfThePortraitSize) {
    Window window;
    std::string error;
    // Width and height are left at their defaults, which the checks below expect to be 540 x 960.
    if (!window.Open({.offscreen = true}, error)) {
        GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context on this machine: " << error;
    }
    EXPECT_TRUE(window.isOpen());
    EXPECT_EQ(window.pixelWidth(), 540);
    EXPECT_EQ(window.pixelHeight(), 960);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(Window::Current(), &window);

    // The second window is refused while the first is open, and the same object can be opened once
    // the first has closed.
    Window second;
    EXPECT_FALSE(second.Open({.offscreen = true}, error));
    EXPECT_EQ(error, "a window is already open");

    window.Close();
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_TRUE(second.Open({.width = 300, .height = 600, .offscreen = true}, error)) << error;
    EXPECT_EQ(Screen::width(), 300);
}

// A landscape window keeps the game portrait in the middle, with bars at the sides, and the pointer is
// read on the game's surface.
TEST(Window, ALandscapeWindowLetterBoxesTheGame) {
    Window window;
    std::string error;
    if (!window.Open({.width = 960, .height = 540, .offscreen = true}, error)) {
        GTEST_SKIP() << "no offscreen OpenGL ES 3.0 context on this machine: " << error;
    }
    EXPECT_EQ(window.pixelWidth(), 960);
    // The window keeps its 960 pixels while Screen gives the game's part: 540 * 540 / 960 =
    // 303.75, rounded to 304, starting at (960 - 304) / 2 = 328.
    EXPECT_EQ(Screen::width(), 304);
    EXPECT_EQ(Screen::height(), 540);
    EXPECT_EQ(Screen::originX(), 328);
    EXPECT_EQ(Screen::originY(), 0);
}

TEST(Window, WithoutADisplayAWindowFailsWithAReason) {
    // With a display, Open could succeed and put up a real window.
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        GTEST_SKIP() << "this machine has a display";
    }
    Window window;
    std::string error;
    EXPECT_FALSE(window.Open({}, error));
    EXPECT_FALSE(window.isOpen());
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}

} // namespace
