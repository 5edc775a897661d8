#pragma once

#include "engine/async/Routine.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SceneSingleton.h"
#include "game/flow/LevelCatalogue.h"

#include <functional>
#include <optional>
#include <string>

class EventBus;
class EventDataManager;
class LevelManager;
struct LevelData;

// Decides which level is played and has the level manager build it. The player's progress is the saved
// index "Level"; the remote catalogue maps each index to a layout with its time limit and difficulty,
// first along the ordered pass and then round the loop for ever. Every load is announced by the level
// manager with OnLevelLoaded(level, time, difficulty). The same call starts the game, retries a level and
// goes on after a win, because a win advances the saved index beforehand.
class LevelSequencer : public SceneSingleton<LevelSequencer> {
public:
    // --- scene settings ---
    LevelManager* levelManager = nullptr;   // builds the levels
    engine::KeyValueStore* store = nullptr; // the player's save; unset: a store in memory
    EventDataManager* events = nullptr;     // where each level's start is reported; unset: nowhere
    bool isTryLevel = false;                // every load rebuilds the layout being played, unchanged

    // The give-ups since the last won level, sent with the level events as the attempt; the failed screen
    // counts them here.
    int failCount = 0;

    // --- state of the current level ---
    int level = 0;                  // 0-based index of the current level (shown as level + 1)
    int time = 0;                   // its time limit, seconds, from the catalogue
    int currentLevelDifficulty = 0; // its difficulty: 0 normal, 1 hard, 2 impossible
    LevelCatalogue catalogue;       // read once by Initialize

    // Time limits of the try-level mode and of the debug loads, seconds.
    static constexpr int kTryLevelTime = 360;
    static constexpr int kTryLevelPreviousTime = 900;
    static constexpr int kDebugTime = 9999;

    // Reads the catalogue from RemoteConfig::LevelData; after the splash screen.
    void Initialize();
    // Builds the level at the saved index and reports its start to analytics.
    void LoadNextLevel();
    // Steps the saved index back by one (not below 0) and builds it.
    void LoadPreviousLevel();
    // Builds the layout named by the decimal text of i with 9999 s; the index and the save stay.
    void LoadNextLevelWithDebugger(int i);
    // The layout of an index, with `time` and `currentLevelDifficulty` set from its catalogue entry. A
    // piece the catalogue cannot serve is replaced by the nearest playable one (logged); with no playable
    // piece at all, the first shipped layout with 360 s. Null only when no layout is shipped.
    const LevelData* ParseLevelRemote(int levelNo);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSplashScreenFinished();
    engine::Routine LoadAfterOneFrame();
    // The shipped layout of that asset name, or null; logs nothing.
    const LevelData* FindLayout(const std::string& name) const;
    void Build(const LevelData& layout);
    LevelManager& Levels() const;
    engine::KeyValueStore& Save();
    int SavedLevel();

    EventBus* _eventBus = nullptr;
    engine::KeyValueStore memoryStore;
};
