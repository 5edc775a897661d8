#pragma once

#include "game/core/SceneSingleton.h"

#include <memory>
#include <vector>

class Run;

// The scene object that runs the routines of Run for code that is not a component itself.
class RoutineHost : public SceneSingleton<RoutineHost> {
public:
    // The running scene's host: one already in the scene, else a new object "RoutineHost" carrying one.
    static RoutineHost& Instance() { return FindOrCreate(); }

    // Calls scheduled for the interface pass; nothing schedules any.
    size_t ScheduledOnGUIItems() const { return m_OnGUIObjects.size(); }

private:
    std::vector<std::shared_ptr<Run>> m_OnGUIObjects;
};
