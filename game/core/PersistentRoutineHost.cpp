#include "game/core/PersistentRoutineHost.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

PersistentRoutineHost::~PersistentRoutineHost() {
    if (m_instance == this) {
        m_instance = nullptr;
    }
}

void PersistentRoutineHost::InitializeType() {
    if (m_instance != nullptr && !m_instance->gameObject().IsDestroyed()) {
        return;
    }
    // The runtime keeps one scene for the whole run, so the host lives as long as the process needs it.
    engine::GameObject& object = engine::Runtime::Current().scene().CreateObject("PersistentRoutineHost");
    m_instance = &object.AddComponent<PersistentRoutineHost>();
}

engine::RoutineHandle PersistentRoutineHost::Run(engine::Routine routine) {
    InitializeType();
    return m_instance->StartRoutine(std::move(routine));
}
