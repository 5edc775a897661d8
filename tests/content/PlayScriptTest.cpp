#include "content/PlayScript.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "# a drag\npress 1 2\n\nmove 3 4  # to the side\nframes 10\nrelease\nwait 0.5\ntap 0 0\n", "drag",
        errors);
    ASSERT_TRUE(script.has_value()) << errors.front();
    using K = PlayAction::Kind;
    std::vector<K> kinds;
    for (const PlayAction& action : script->actions()) {
        kinds.push_back(action.kind);
    }
    EXPECT_EQ(kinds, (std::vector<K>{K::Press, K::Move, K::Frames, K::Release, K::Wait, K::Tap}));
    EXPECT_EQ(script->actions()[1].cell, glm::ivec2(3, 4));
    EXPECT_EQ(script->actions()[2].frames, 10);
    EXPECT_FLOAT_EQ(script->actions()[4].seconds, 0.5f);
}

TEST(PlayScript, NamesEveryBadLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c :
         {Case{"wait", "s:1: expected \"wait SECONDS\" with SECONDS a number of 0 or more"},
          Case{"wait -1", "s:1: expected \"wait SECONDS\" with SECONDS a number of 0 or more"},
          Case{"frames 2.5", "s:1: expected \"frames N\" with N a whole number of 0 or more"},
          Case{"press 1", "s:1: expected \"press X Y\" with X and Y whole numbers"},
          Case{"tap a b", "s:1: expected \"tap X Y\" with X and Y whole numbers"},
          Case{"release now", "s:1: expected \"release\" alone"},
          Case{"drag 1 2", "s:1: expected one of wait, frames, press, move, release, tap, found \"drag\""}}) {
        std::vector<std::string> errors;
        EXPECT_FALSE(PlayScript::Parse(c.line, "s", errors).has_value()) << c.line;
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

} // namespace
