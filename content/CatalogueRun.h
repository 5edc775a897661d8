#pragma once

#include "content/AutoplayBot.h"
#include "content/GameStartup.h"

#include <optional>
#include <string>

class PlaySession;

// The whole game of a session, started as a player starts it (the loading screen, then the main menu, whose
// Play the bot taps), and its catalogue played by the bot level after level, from the saved level on (the
// first without a save), past the ordered pass and round the endless loop: the harness of `curbside
// autoplay` and of the long-run tests. The bot goes through the level-end screens as a player does, by
// tapping them: continue on the completed screen; on the failed screen extra time while it can pay, else
// give up. A lost level does not hold the run up: once it has been given up, the next index is played all
// the same.
class CatalogueRun {
public:
    static constexpr float kScreenSeconds = 6.0f; // game time a screen may take to offer a tap

    // `session` runs the whole game (made with GameStartOptions) and has not played a frame yet.
    explicit CatalogueRun(PlaySession& session);
    ~CatalogueRun();
    CatalogueRun(const CatalogueRun&) = delete;
    CatalogueRun& operator=(const CatalogueRun&) = delete;

    // Frames through the loading screen to the main menu, then taps Play and frames until the level it
    // builds is there; false (said why in `problem`) when the menu or the level did not come.
    bool Start(std::string* problem = nullptr);
    // Levels in the catalogue's ordered pass.
    int FirstPassLength() const;
    // The 0-based index of the level Start builds: the save's.
    int FirstLevel() const { return first; }

    struct PlayedLevel {
        std::string name; // the layout played
        AutoplayBot::LevelResult result;
        int extraTimeBought = 0; // times the failed screen sold extra time
    };
    // Plays the level at that 0-based index to its end and through its end screen: FirstLevel() is the one
    // Start built, each later one is the one the screen before it built (continue) or, after a give-up,
    // the index put in the save. Call with FirstLevel(), FirstLevel() + 1, ... in turn; empty when the
    // level did not come.
    std::optional<PlayedLevel> Play(int index);

private:
    // Frames until `loads` levels have been built in all; false when none came within the session's
    // kStartWallSeconds.
    bool WaitForLoad(int loads);
    // Taps the UI element by name as soon as it can be tapped, within kScreenSeconds of game time.
    bool TapWhenShown(const std::string& name);
    // On the failed screen: buys extra time when the balance pays the offer; false when it does not.
    bool BuyExtraTime();

    PlaySession& session;
    GameStartup& startup;
    AutoplayBot bot;
    int first = 0;
    int loads = 0;          // levels built when the last one began
    bool loadAsked = false; // the last level's end screen was tapped to build the next one
};
