// scripts/check-layers.sh over small source trees of one file each: what it must refuse, and what it
// must let through.
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ostream>
#include <string>
#include <sys/wait.h>

namespace {

struct LayerCheckRun {
    // Stays -1 when popen fails or the command does not exit normally, so it matches neither the 0
    // nor the 1 a case expects.
    int exitCode = -1;
    std::string output;
};

// Runs the script through a shell with the root as its one argument and blocks until it ends. The
// single quotes keep a path with blanks in one piece.
LayerCheckRun RunCheck(const std::filesystem::path& root) {
    // popen in "r" mode captures standard output only; 2>&1 adds the error stream, so a failed
    // expectation prints those messages too.
    const std::string command =
        "'" CURBSIDE_SOURCE_DIR "/scripts/check-layers.sh' '" + root.string() + "' 2>&1";
    LayerCheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // fread returns 0 at the end of the output, which ends the loop. Draining the pipe before
    // pclose keeps a long report from blocking the script. The buffer has no terminating null, so
    // the byte count decides how much is appended.
    while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
        run.output.append(buffer.data(), read);
    }
    // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256, so
    // the macros have to decode it.
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

struct IncludeCase {
    const char* name;
    const char* file; // relative to the source root
    const char* line; // the second line of the file; the first includes a standard header
    bool refused;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// IncludeCase; otherwise a failure would show the struct as raw bytes.
void PrintTo(const IncludeCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckLayers : public testing::TestWithParam<IncludeCase> {};

TEST_P(CheckLayers, RefusesUpwardAndPlatformIncludesOnly) {
    const IncludeCase& c = GetParam();
    testing_support::TempFolder tree;
    tree.Write(c.file, std::string("#include <vector>\n") + c.line + "\n");

    const LayerCheckRun run = RunCheck(tree.Path());

    if (c.refused) {
        // Exactly 1, not just any failure: a shell exits with 127 when it cannot find the script,
        // and that must not pass as a refusal.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        // EngineIncludesGame, for example, needs "engine/scene/Scene.h:2:" somewhere in the
        // output; text before it, such as the root path, does no harm.
        EXPECT_NE(run.output.find(std::string(c.file) + ":2:"), std::string::npos) << run.output;
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.output;
    }
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. Several cases differ only in the including folder: <SDL2/SDL.h> is refused from
// game/ and accepted from engine/.
INSTANTIATE_TEST_SUITE_P(
    CheckLayers, CheckLayers,
    testing::Values(
        IncludeCase{"EngineIncludesGame", "engine/scene/Scene.h", "#include \"game/core/Colors.h\"", true},
        IncludeCase{"GameIncludesContent", "game/grid/Grid.cpp", "#include \"content/Tuning.h\"", true},
        IncludeCase{"ContentIncludesApp", "content/Scene.cpp", "#include <app/AppOptions.h>", true},
        IncludeCase{"GameIncludesSdl", "game/flow/Level.cpp", "#include <SDL2/SDL.h>", true},
        IncludeCase{"GameIncludesSdlMixer", "game/flow/Level.cpp", "#include <SDL_mixer.h>", true},
        IncludeCase{"GameIncludesBox2d", "game/buses/Bus.h", "  #  include <box2d/box2d.h>", true},
        IncludeCase{"ContentIncludesEpoxy", "content/Look.cpp", "#include <epoxy/gl.h>", true},
        IncludeCase{"ContentIncludesGles", "content/Look.cpp", "#include <GLES3/gl3.h>", true},
        IncludeCase{"AppIncludesSqlite", "app/main.cpp", "#include <sqlite3.h>", true},
        IncludeCase{"AppIncludesHttplib", "app/main.cpp", "#include <httplib.h>", true},
        IncludeCase{"GameClimbsOutOfItsFolder", "game/grid/Grid.cpp", "#include \"../../content/Tuning.h\"",
                    true},
        IncludeCase{"RendererIncludesUi", "engine/render/gles/UiPass.cpp", "#include \"engine/ui/Image.h\"",
                    true},
        IncludeCase{"GridIncludesBuses", "game/grid/GridGraph.cpp", "#include \"game/buses/Bus.h\"", true},
        IncludeCase{"GridIncludesPassengers", "game/grid/GridManager.h",
                    "#include \"game/passengers/Passanger.h\"", true},
        IncludeCase{"UiIncludesRenderer", "engine/ui/Image.h", "#include \"engine/render/Texture.h\"", false},
        IncludeCase{"EngineIncludesSdl", "engine/input/SdlInput.cpp", "#include <SDL2/SDL.h>", false},
        IncludeCase{"EngineIncludesSqlite", "engine/store/Store.cpp", "#include <sqlite3.h>", false},
        IncludeCase{"GameIncludesEngine", "game/grid/Grid.h", "#include \"engine/scene/Scene.h\"", false},
        IncludeCase{"ContentIncludesGame", "content/Scene.cpp", "#include \"game/grid/Grid.h\"", false},
        IncludeCase{"AppIncludesEveryLayer", "app/main.cpp", "#include \"app/Options.h\"", false},
        IncludeCase{"GridIncludesCore", "game/grid/Node.h", "#include \"game/core/GameTypes.h\"", false},
        IncludeCase{"BusesIncludeGrid", "game/buses/Bus.cpp", "#include \"game/grid/Node.h\"", false},
        IncludeCase{"GameIncludesItsOwnFolder", "game/grid/Grid.cpp", "#include \"Grid.h\"", false},
        IncludeCase{"GameIncludesFormatting", "game/flow/Level.cpp", "#include <fmt/format.h>", false},
        IncludeCase{"CommentedOutInclude", "game/flow/Level.cpp", "// #include <SDL2/SDL.h>", false}),
    [](const testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

} // namespace
