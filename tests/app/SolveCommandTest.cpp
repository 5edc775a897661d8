#include "tests/app/CommandRun.h"
#include "tests/support/TempFolder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using app_test::CommandResult;
using app_test::Quoted;

// A long lot whose far tunnel lets out the two buses for its 24 passengers: each wins its twelve wherever
// it is put, but put by the tunnel they walk a long way, and on a clock of 2.5 s the second bus then comes
// too late.
constexpr const char* farTunnelLayout = R"({"graphWidth": 2, "graphHeight": 12,
    "Spawners": [{"position": [1, 0], "direction": "Horizontal", "colors": ["Blue", "Blue"]}],
    "passangers": [{"color": "Blue", "count": 24}]})";

TEST(SolveCommand, CountsTheMovesThatLoseOnlyByTheClockApart) {
    testing_support::TempFolder folder;
    const std::string file = Quoted(folder.Write("FarTunnel.json", farTunnelLayout));

    const CommandResult result =
        app_test::RunCurbside("solve " + file + " --losing-moves --clock 2.5 --json");

    ASSERT_EQ(result.exitCode, 0);
    const nlohmann::json report = nlohmann::json::parse(result.output);
    EXPECT_EQ(report["clock_seconds"], 2.5);
    const nlohmann::json& first = report["first_moves"];
    EXPECT_GT(first["too_slow"], 0);
    EXPECT_EQ(first["unwinnable"], 0);
    EXPECT_EQ(first["losing"], first["too_slow"]);
    EXPECT_LT(first["losing"], first["moves"]);
    EXPECT_EQ(report["losing_move"]["outcome"], "too slow");

    const CommandResult text = app_test::RunCurbside("solve " + file + " --losing-moves --clock 2.5");
    EXPECT_NE(text.output.find("on a clock of 2.5 s:"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find(" unwinnable, "), std::string::npos) << text.output;
    EXPECT_NE(text.output.find(" too slow)"), std::string::npos) << text.output;
}

TEST(SolveCommand, JudgesAShippedLayoutOnItsCatalogueClockAndAFileOnNone) {
    testing_support::TempFolder folder;
    const std::string file = Quoted(folder.Write("FarTunnel.json", farTunnelLayout));

    const nlohmann::json shipped =
        nlohmann::json::parse(app_test::RunCurbside("solve Level19 --losing-moves --json").output);
    EXPECT_TRUE(shipped["clock_seconds"].is_number());
    EXPECT_GT(shipped["first_moves"]["losing"], 0);

    const nlohmann::json unclocked =
        nlohmann::json::parse(app_test::RunCurbside("solve " + file + " --losing-moves --json").output);
    EXPECT_TRUE(unclocked["clock_seconds"].is_null());
    EXPECT_EQ(unclocked["first_moves"]["losing"], 0) << "without a clock no move loses there";
}

} // namespace
