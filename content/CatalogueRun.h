#pragma once

#include "content/AutoplayBot.h"
#include "content/GameStartup.h"

#include <memory>
#include <optional>
#include <string>

class PlaySession;

// The game started in a headless session and its catalogue played by the bot level after level, from the
// saved level on (the first without a save), past the ordered pass and round the endless loop: the harness
// of `curbside autoplay` and of the long-run tests. A lost level does not hold the run up; the next index
// is played all the same.
class CatalogueRun {
public:
    static constexpr float kBetweenLevels = 0.5f;     // seconds of the drive-off shown before the next level
    static constexpr double kStartWallSeconds = 30.0; // for the remote sources to come in

    CatalogueRun(PlaySession& session, GameStartOptions options);
    ~CatalogueRun();
    CatalogueRun(const CatalogueRun&) = delete;
    CatalogueRun& operator=(const CatalogueRun&) = delete;

    // Frames until the first level has been built; false when none was within kStartWallSeconds.
    bool Start();
    // Levels in the catalogue's ordered pass.
    int FirstPassLength() const;
    // The 0-based index of the level Start builds: the save's.
    int FirstLevel() const { return first; }

    struct PlayedLevel {
        std::string name; // the layout played
        AutoplayBot::LevelResult result;
    };
    // Plays the level at that 0-based index: FirstLevel() is the one Start built, each later one is built
    // after the drive-off of the one before. Call with FirstLevel(), FirstLevel() + 1, ... in turn; empty
    // when the level did not come.
    std::optional<PlayedLevel> Play(int index);

private:
    // Frames until `loads` levels have been built in all; false when none came within kStartWallSeconds.
    bool WaitForLoad(int loads);

    PlaySession& session;
    std::unique_ptr<GameStartup> startup;
    AutoplayBot bot;
    int first = 0;
};
