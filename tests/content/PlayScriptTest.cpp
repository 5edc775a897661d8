/*
 * Checks the text format of play scripts from both sides: PlayScript::Parse turns lines into
 * actions, and SaveLine and FrameLine write lines that Parse must read back unchanged. Parse
 * returns an optional script and reports through a list of errors, so the accepting tests look at
 * the actions in order and the rejecting ones at the error text. Hand-written actions, such as
 * wait and tap, and recorded ones, such as seed, screen and frame, share one list.
 */
#include "content/PlayScript.h"

#include <gtest/gtest.h>

namespace {

// In these messages "s" is the script name the tests pass to Parse and 1 is the number of the bad
// line. They are compared as whole texts, so a change of wording or of a limit in the parser has
// to be made here too.
constexpr const char* kFrameError =
    "s:1: expected \"frame SECONDS\" with SECONDS a number from 0 to 86400, "
    "then optionally a pointer state (down, held, up, tap, again, free) and "
    "its X Y, each from -1e+08 to 1e+08, then optionally \"focus on\" or \"focus off\"";
constexpr const char* kWaitError = "s:1: expected \"wait SECONDS\" with SECONDS a number from 0 to 3600";
constexpr const char* kFramesError = "s:1: expected \"frames N\" with N a whole number from 0 to 216000";
constexpr const char* kScreenError =
    "s:1: expected \"screen W H\" with W and H whole numbers from 1 to 16384";

// Eight lines give six actions: the comment line and the blank line leave no entry, which is why
// move has index 1 and frames index 2.
TEST(PlayScript, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "# a drag\npress 1 2\n\nmove 3 4  # to the side\nframes 10\nrelease\nwait 0.5\ntap 0 0\n", "drag",
        errors);
    // The message is evaluated on failure alone, so front() is not called on the empty list of a
    // successful parse.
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

// A tap followed by two whole numbers names a cell, while one followed by other text names a UI
// element. The text runs to the end of the line, so it may contain blanks.
TEST(PlayScript, ReadsTheActionsOfTheWholeGame) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "tap FreezeTimeBoosterButton\ntap  HARD LEVEL \nrestart\nkill\ntap 0.99 USD\n", "game", errors);
    ASSERT_TRUE(script.has_value()) << errors.front();
    using K = PlayAction::Kind;
    const std::vector<PlayAction>& actions = script->actions();
    ASSERT_EQ(actions.size(), 5u);
    EXPECT_EQ(actions[0].kind, K::TapUi);
    EXPECT_EQ(actions[0].key, "FreezeTimeBoosterButton");
    EXPECT_EQ(actions[1].key, "HARD LEVEL") << "the rest of the line, without the blanks around it";
    EXPECT_EQ(actions[2].kind, K::Restart);
    EXPECT_EQ(actions[3].kind, K::Kill);
    EXPECT_EQ(actions[4].kind, K::TapUi) << "a shown price starts with a figure but names no cell";
    EXPECT_EQ(actions[4].key, "0.99 USD");
}

// Whatever a save's keys hold (a hand-edited save may hold anything), a recording's save lines read back
// to the same keys; a plain key stays as it is written.
TEST(PlayScript, ASaveLineReadsBackToTheSameKeyWhateverItHolds) {
    // The key with a zero byte is given its length, 6, because a string made from the bare literal
    // would end at "nul". The set also holds bytes that are not valid UTF-8, the characters the
    // quoting itself uses, and the empty key.
    const std::vector<std::string> keys{"Coin",
                                        "my key",
                                        " padded ",
                                        "tab\tkey",
                                        "line\nbreak",
                                        "#hash",
                                        "a\"quote",
                                        "back\\slash",
                                        "\xff\xfe",
                                        std::string("nul\0in", 6),
                                        "\xc3\xa9t\xc3\xa9",
                                        ""};
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        const std::string line = SaveLine(key, -7);
        // A script is read line by line, so a raw line break inside a key would cut the save line
        // in two.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        std::vector<std::string> errors;
        const auto script = PlayScript::Parse(line + "\n", "s", errors);
        ASSERT_TRUE(script.has_value()) << line << ": " << errors.front();
        ASSERT_EQ(script->actions().size(), 1u);
        EXPECT_EQ(script->actions()[0].kind, PlayAction::Kind::Save);
        EXPECT_EQ(script->actions()[0].key, key) << line;
        EXPECT_EQ(script->actions()[0].value, -7);
    }
    // A key without special characters is written bare, but the blank in "my key" would end the
    // word early and so calls for quotes.
    EXPECT_EQ(SaveLine("Coin", 5), "save Coin 5");
    EXPECT_EQ(SaveLine("my key", 5), "save \"my key\" 5");
}

TEST(PlayScript, ABadlyQuotedSaveKeyIsOneErrorNamingTheLine) {
    // In order: a quote that is not closed, an unknown escape, a byte escape with one hex digit in
    // place of two, and a value that touches the closing quote and is no whole number.
    for (const char* line : {"save \"open 5", "save \"bad\\q\" 5", "save \"half\\x4\" 5", "save \"k\"5x"}) {
        SCOPED_TRACE(line);
        std::vector<std::string> errors;
        EXPECT_FALSE(PlayScript::Parse(line, "s", errors).has_value());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], "s:1: expected \"save KEY VALUE\" with KEY a word or a quoted text (\\xHH for a "
                             "byte) and VALUE a whole number");
    }
}

TEST(PlayScript, ReadsTheFocusOfTheWindowAsAnActionAndInARecordedFrame) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "focus off\nfocus on\nframe 0.02 focus off\nframe 0.02 up 1 2 focus on\n", "f", errors);
    ASSERT_TRUE(script.has_value()) << errors.front();
    const std::vector<PlayAction>& actions = script->actions();
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, PlayAction::Kind::Focus);
    // The focus is an optional, so comparing it with false checks that it was set and that it is
    // off; an unset one would not be equal.
    EXPECT_EQ(actions[0].focus, false);
    EXPECT_EQ(actions[1].focus, true);
    EXPECT_EQ(actions[2].focus, false);
    // A frame may carry a focus change without any pointer words, and its pointer then stays at
    // None.
    EXPECT_EQ(actions[2].pointer.state, PlayPointer::State::None);
    EXPECT_EQ(actions[3].focus, true);
    EXPECT_EQ(actions[3].pointer, (PlayPointer{PlayPointer::State::Up, {1.0f, 2.0f}}));
    // Writing the parsed frame again gives the text of the script's fourth line, with the focus as
    // the last argument.
    EXPECT_EQ(FrameLine(0.02f, actions[3].pointer, true), "frame 0.02 up 1 2 focus on");
}

TEST(PlayScript, ReadsARecording) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse(
        "seed 4294967295\nscreen 720 1280\nframe 0.016666668\nframe 0.021 down 389.20532 610.0341\n"
        "frame 0.008 held 389 12.5\nframe 0.04 up 389 12.5\n",
        "rec", errors);
    ASSERT_TRUE(script.has_value()) << errors.front();
    EXPECT_EQ(script->Seed(), 4294967295u);
    EXPECT_EQ(script->StartScreen(), glm::ivec2(720, 1280));
    const std::vector<PlayAction>& actions = script->actions();
    // Seed and screen count as actions too, so the four frames have the indexes 2 to 5.
    ASSERT_EQ(actions.size(), 6u);
    // Compared exactly and not within a tolerance: the decimal 0.016666668 must read back as the
    // very float nearest to 1/60.
    EXPECT_EQ(actions[2].seconds, 1.0f / 60.0f);
    EXPECT_EQ(actions[2].pointer.state, PlayPointer::State::None);
    EXPECT_EQ(actions[3].pointer, (PlayPointer{PlayPointer::State::Down, {389.20532f, 610.0341f}}));
    EXPECT_EQ(actions[5].pointer.state, PlayPointer::State::Up);
}

TEST(PlayScript, AFrameLineReadsBackToTheSameBits) {
    // The values run from zero and a tiny 1e-7 to thousands of seconds, and 1/3 has no exact
    // binary form, so a writer that drops digits is caught.
    for (const float seconds : {1.0f / 60.0f, 0.1f, 1e-7f, 1.0f / 3.0f, 0.0f, 12345.678f}) {
        // The x grows with the time but stays inside the pointer's limit of 1e+08: 12345.678 * 977
        // is about 12.06 million.
        const PlayPointer pointer{PlayPointer::State::Tap, {seconds * 977.0f, 1.0f / 7.0f}};
        std::vector<std::string> errors;
        const auto script = PlayScript::Parse(FrameLine(seconds, pointer), "line", errors);
        ASSERT_TRUE(script.has_value()) << FrameLine(seconds, pointer) << ": " << errors.front();
        EXPECT_EQ(script->actions()[0].seconds, seconds) << FrameLine(seconds, pointer);
        EXPECT_EQ(script->actions()[0].pointer, pointer) << FrameLine(seconds, pointer);
    }
}

TEST(PlayScript, AScriptWithoutASeedOrAScreenLeavesThemToTheRun) {
    std::vector<std::string> errors;
    const auto script = PlayScript::Parse("frame 0.02\nscreen 100 100\n", "late", errors);
    ASSERT_TRUE(script.has_value()) << errors.front();
    EXPECT_FALSE(script->Seed().has_value());
    // The screen line itself is accepted, as the script parsed; it just does not count as the size
    // to start with.
    EXPECT_FALSE(script->StartScreen().has_value()) << "a size after the first frame is no start size";
}

TEST(PlayScript, NamesEveryBadLine) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Several cases sit one step past a limit, such as 216001 frames, 86401 seconds and seed
    // 4294967296. Others are texts that common number readers accept, such as inf, nan and 1e30,
    // or a number with a letter behind it, as in 0.016x. The error depends on how far the line
    // could be understood: "tap 1 b" starts like a cell and gets the cell message, while a bare
    // "tap" gets the one that names both forms.
    for (const Case& c :
         {Case{"wait", kWaitError},
          Case{"wait -1", kWaitError},
          Case{"wait 1e30", kWaitError},
          Case{"wait inf", kWaitError},
          Case{"wait nan", kWaitError},
          Case{"frames 2.5", kFramesError},
          Case{"frames 216001", kFramesError},
          Case{"frames 99999999999", kFramesError},
          Case{"press 1", "s:1: expected \"press X Y\" with X and Y whole numbers from -1000 to 1000"},
          Case{"tap 1 b", "s:1: expected \"tap X Y\" with X and Y whole numbers from -1000 to 1000"},
          Case{"tap",
               "s:1: expected \"tap X Y\" with X and Y whole numbers, or \"tap NAME\" with the name or "
               "shown text of a UI element"},
          Case{"kill now", "s:1: expected \"kill\" alone"},
          Case{"focus", "s:1: expected \"focus on\" or \"focus off\""},
          Case{"frame 0.016 focus", kFrameError},
          Case{"frame 0.016 down 1 2 focus up", kFrameError},
          Case{"move 2000000000 1",
               "s:1: expected \"move X Y\" with X and Y whole numbers from -1000 to 1000"},
          Case{"release now", "s:1: expected \"release\" alone"},
          Case{"drag 1 2", "s:1: expected one of wait, frames, press, move, release, tap, focus, restart, "
                           "kill, store, seed, screen, "
                           "frame, save, found \"drag\""},
          Case{"seed -1", "s:1: expected \"seed N\" with N a whole number from 0 to 4294967295"},
          Case{"seed 4294967296", "s:1: expected \"seed N\" with N a whole number from 0 to 4294967295"},
          Case{"screen 540", kScreenError},
          Case{"screen 0 960", kScreenError},
          Case{"screen 540 100000", kScreenError},
          Case{"frame", kFrameError},
          Case{"frame -0.01", kFrameError},
          Case{"frame 0.016x", kFrameError},
          Case{"frame 0.016 drag 1 2", kFrameError},
          Case{"frame 0.016 down 1", kFrameError},
          Case{"frame 0.016 down 1 2 3", kFrameError},
          Case{"frame inf", kFrameError},
          Case{"frame 86401", kFrameError},
          Case{"frame 0.016 down nan 2", kFrameError},
          Case{"frame 0.016 held 1 -1e30", kFrameError}}) {
        // A new list for each case keeps one line's error out of the next comparison.
        std::vector<std::string> errors;
        EXPECT_FALSE(PlayScript::Parse(c.line, "s", errors).has_value()) << c.line;
        // Comparing the whole list also checks that a bad line gives exactly one error.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
    }
}

} // namespace
