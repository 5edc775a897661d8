/*
 * Turns the saved level index into a build order for the level manager. The splash screen event
 * reads the catalogue first and starts the first load a frame later. ParseLevelRemote leaves the
 * time limit and difficulty in members that Build then reads, so it has to run before Build.
 * Without a layout nothing is built. Try-level mode bypasses both save and catalogue.
 */
#include "game/flow/LevelSequencer.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/LevelManager.h"
#include "game/services/EventDataManager.h"
#include "game/services/RemoteConfig.h"

#include <algorithm>
#include <cassert>

namespace {

const char* const kLevelKey = "Level";

} // namespace

void LevelSequencer::OnEnable() {
    // The resolved bus is kept, so OnDisable unsubscribes from the same one it joined here.
    if (_eventBus == nullptr) {
        _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    }
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &LevelSequencer::OnSplashScreenFinished);
}

void LevelSequencer::OnDisable() {
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &LevelSequencer::OnSplashScreenFinished);
}

void LevelSequencer::OnSplashScreenFinished() {
    Initialize();
    StartRoutine(LoadAfterOneFrame());
}

engine::Routine LevelSequencer::LoadAfterOneFrame() {
    co_await engine::NextFrame();
    LoadNextLevel();
}

void LevelSequencer::Initialize() {
    catalogue = LevelCatalogue(RemoteConfig::LevelData);
}

void LevelSequencer::LoadNextLevel() {
    if (isTryLevel) {
        Levels().LoadLevel(Levels().CurrentLevel, level, kTryLevelTime, 0);
        return;
    }
    level = SavedLevel();
    // Reported before the layout is looked up, and counted from 1: index 0 is sent as level 1.
    if (events != nullptr) {
        events->SendLevelStartedEvent(level + 1, failCount);
    }
    if (const LevelData* layout = ParseLevelRemote(level)) {
        Build(*layout);
    }
}

void LevelSequencer::LoadPreviousLevel() {
    if (isTryLevel) {
        Levels().LoadLevel(Levels().CurrentLevel, level, kTryLevelPreviousTime, 0);
        return;
    }
    // Counts from the index in memory, not from the save: 3 writes 2, and 0 stays 0.
    level = std::max(level - 1, 0);
    Save().SetInt(kLevelKey, level);
    if (const LevelData* layout = ParseLevelRemote(level)) {
        Build(*layout);
    }
}

void LevelSequencer::LoadNextLevelWithDebugger(int i) {
    time = kDebugTime;
    // logs when there is no such layout; the level being played stays
    if (const LevelData* layout = Levels().GetLevelDataByName(std::to_string(i))) {
        Levels().LoadLevel(*layout, level, kDebugTime, currentLevelDifficulty);
    }
}

const LevelData* LevelSequencer::ParseLevelRemote(int levelNo) {
    auto isShipped = [this](const std::string& name) { return FindLayout(name) != nullptr; };
    // The predicate lets the catalogue ask whether a layout name is shipped.
    if (std::optional<LevelDataJSON> entry = catalogue.Resolve(levelNo, isShipped)) {
        time = entry->time;
        // A difficulty of 5 is played as 2 and one of -1 as 0, each with a warning.
        currentLevelDifficulty = std::clamp(entry->difficulty, 0, 2);
        if (currentLevelDifficulty != entry->difficulty) {
            engine::Log::Warning(
                "Level catalogue: id {} has difficulty {}; expected 0, 1 or 2, playing it as {}", entry->id,
                entry->difficulty, currentLevelDifficulty);
        }
        return FindLayout(entry->level);
    }
    const LevelData* first = Levels().levelsList.First();
    if (first == nullptr) {
        engine::Log::Error("Level catalogue: no layout is shipped; no level can be built");
        return nullptr;
    }
    engine::Log::Error("Level catalogue: playing the shipped layout \"{}\" with {} s instead", first->name,
                       kTryLevelTime);
    time = kTryLevelTime;
    currentLevelDifficulty = 0;
    return first;
}

const LevelData* LevelSequencer::FindLayout(const std::string& name) const {
    return Levels().levelsList.Find(name);
}

void LevelSequencer::Build(const LevelData& layout) {
    Levels().LoadLevel(layout, level, time, currentLevelDifficulty);
}

LevelManager& LevelSequencer::Levels() const {
    assert(levelManager != nullptr && "the level sequencer needs its level manager");
    return *levelManager;
}

// Without a store, progress lasts only as long as this object.
engine::KeyValueStore& LevelSequencer::Save() {
    return store != nullptr ? *store : memoryStore;
}

// A missing key gives 0. A negative index is played as 0, but the stored value is not rewritten
// here.
int LevelSequencer::SavedLevel() {
    int saved = Save().GetInt(kLevelKey, 0);
    if (saved < 0) {
        engine::Log::Warning("The saved level index {} is below 0; playing the first level", saved);
        return 0;
    }
    return saved;
}
