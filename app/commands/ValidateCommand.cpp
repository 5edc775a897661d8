// `curbside validate [PATH ...]`: checks layout files the way the game will build them.

#include "app/CommandRegistry.h"
#include "content/LevelFraming.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/LevelValidator.h"

#include <cstdio>
#include <iostream>
#include <memory>

namespace {

// Expands the given paths into layout files, checks each and sums the findings up in a last line
// and an exit code. Run turns a folder into the layouts it lists and passes one file at a time to
// ValidateFile, which loads it, validates it and, if that found nothing, checks its framing. The
// counts are kept in the ValidateRun and grow over all the paths.
struct ValidateRun {
    std::vector<std::string> paths;
    int checked = 0;
    int malformed = 0;
    bool fitCamera = false;
};

// Prints one line per problem of the layout file; true when it has none.
bool ValidateFile(const std::filesystem::path& file, bool fitCamera) {
    std::string error;
    std::optional<LevelData> level = LevelLoader::LoadFile(file, &error);
    if (!level) {
        std::cout << error << '\n';
        return false;
    }
    std::vector<std::string> problems = LevelValidator::Check(*level);
    if (problems.empty()) {
        // the framing builds the level, which wants a sound layout
        problems = LevelFraming::Check(*level);
    }
    // Comes after the checks, so the problems listed are those of the layout as loaded. The
    // figures are only printed; the file is not rewritten here.
    if (fitCamera) {
        LevelFraming::Fit(*level);
        std::printf("%s: \"cameraPos\": [%.1f, %.1f, %.1f], \"cameraSize\": %.1f\n", file.string().c_str(),
                    level->cameraPos[0], level->cameraPos[1], level->cameraPos[2], level->cameraSize);
    }
    for (const std::string& problem : problems) {
        std::cout << file.string() << ": " << problem << '\n';
    }
    return problems.empty();
}

int Run(ValidateRun& run) {
    if (run.paths.empty()) {
        run.paths.push_back(LevelLoader::DefaultFolder().string());
    }
    bool missing = false;
    // Taken by value because each string is converted to a path.
    for (const std::filesystem::path path : run.paths) {
        std::vector<std::filesystem::path> files;
        // exists is true for a folder too, so the folder test has to come first.
        if (std::filesystem::is_directory(path)) {
            files = LevelLoader::ListLayouts(path);
        } else if (std::filesystem::exists(path)) {
            files.push_back(path);
        } else {
            std::cout << path.string() << ": expected a layout file or a folder of them, found nothing\n";
            // Kept apart from malformed, and the loop goes on: one good file and one wrong path
            // print "1 layout checked, 0 with problems" and still end in 1.
            missing = true;
        }
        for (const std::filesystem::path& file : files) {
            ++run.checked;
            run.malformed += ValidateFile(file, run.fitCamera) ? 0 : 1;
        }
    }
    std::cout << run.checked << (run.checked == 1 ? " layout" : " layouts") << " checked, " << run.malformed
              << " with problems\n";
    return run.malformed > 0 || missing ? 1 : 0;
}

// The run is passed on as non-const, since Run adds the default folder to it and counts in it.
const bool registered = RegisterCommand([](CLI::App& app, const AppOptions&, int& exitCode) {
    // kept alive past parsing: the callback runs once the whole command line is read
    static auto run = std::make_unique<ValidateRun>();
    CLI::App* command = app.add_subcommand("validate", "Check level layouts (files or folders, default: the "
                                                       "shipped levels) and report every problem");
    command->add_option("paths", run->paths, "Layout files or folders of them");
    command->add_flag("--fit-camera", run->fitCamera,
                      "Also print for each layout a camera that frames it on every portrait screen");
    command->callback([&exitCode] { exitCode = Run(*run); });
});

} // namespace
