// `curbside inspect LEVEL [--json]`: builds a layout headless, as a level load does, and prints the grid,
// the buses standing on it and what the build logged.

#include "app/CommandRegistry.h"
#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelData.h"

#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

namespace {

struct InspectRun {
    std::string level;
    bool json = false;
};

nlohmann::json LogLines(const engine::LogCapture& capture) {
    nlohmann::json lines = nlohmann::json::array();
    for (const engine::LogLine& line : capture.Lines()) {
        lines.push_back({{"level", engine::ToString(line.level)}, {"text", line.text}});
    }
    return lines;
}

int Run(const InspectRun& run, const AppOptions& options) {
    std::string error;
    std::optional<LevelData> layout = PlaySession::FindLayout(run.level, error);
    if (!layout) {
        std::cerr << error << '\n';
        return 2;
    }
    PlaySession session(options.seed);
    // only the build's lines: the scene made before it logs its own
    engine::LogCapture building;
    session.Build(*layout);
    if (run.json) {
        const nlohmann::json inspected{{"grid", session.report().Grid()},
                                       {"buses", session.report().Buses()},
                                       {"features", session.report().Features()},
                                       {"log", LogLines(building)}};
        std::cout << inspected.dump(2) << '\n';
        return 0;
    }
    std::cout << session.report().GridText() << session.report().BusesText()
              << session.report().FeaturesText();
    for (const engine::LogLine& line : building.Lines()) {
        std::cout << engine::ToString(line.level) << ": " << line.text << '\n';
    }
    return 0;
}

const bool registered = RegisterCommand([](CLI::App& app, const AppOptions& options, int& exitCode) {
    // kept alive past parsing: the callback runs once the whole command line is read
    static auto run = std::make_unique<InspectRun>();
    CLI::App* command = app.add_subcommand(
        "inspect", "Build a layout headless and print its grid, its buses and the build's log");
    command->add_option("LEVEL", run->level, "Layout name (Level1) or layout file")->required();
    command->add_flag("--json", run->json, "Print one JSON object with grid, buses and log");
    command->callback([&options, &exitCode] { exitCode = Run(*run, options); });
});

} // namespace
