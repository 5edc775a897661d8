#pragma once

#include "engine/async/Routine.h"
#include "game/core/SceneSingleton.h"

// A routine host for the whole run, made by InitializeType(); nothing in the game uses it yet. The
// runtime keeps one scene for the whole run, so the host lives as long as the process needs it.
class PersistentRoutineHost : public SceneSingleton<PersistentRoutineHost> {
public:
    // Creates the host object in the running scene; a second call keeps the first.
    static void InitializeType() { FindOrCreate(); }
    // Starts the routine on the host (creating it first if needed) and returns its handle.
    static engine::RoutineHandle Run(engine::Routine routine) {
        return FindOrCreate().StartRoutine(std::move(routine));
    }
};
