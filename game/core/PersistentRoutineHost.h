#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

// A routine host for the whole process, made by InitializeType(); nothing in the game uses it yet.
class PersistentRoutineHost : public engine::Component {
public:
    ~PersistentRoutineHost() override;

    // Creates the host object in the running scene; a second call keeps the first.
    static void InitializeType();
    // Starts the routine on the host (creating it first if needed) and returns its handle.
    static engine::RoutineHandle Run(engine::Routine routine);

private:
    static inline PersistentRoutineHost* m_instance = nullptr;
};
