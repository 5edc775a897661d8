#pragma once

#include "engine/core/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TypeKey.h"

#include <string>
#include <string_view>

namespace detail {
// Logs the second T of a scene as an error, disables it and destroys its object.
void RefuseSecondInScene(engine::Component& second, std::string_view typeName);
} // namespace detail

// Base of a manager of which a scene holds one: class LevelManager : public SceneSingleton<LevelManager>.
// The manager registers with its scene when it wakes, Instance() finds it through the running scene, and
// the scene forgets it when it is destroyed, so nothing points at a manager of a scene that has gone.
// Services of the whole process are in the ServiceLocator instead.
template <typename T> class SceneSingleton : public engine::Component {
public:
    // The running scene's T; null before one has woken, once it is destroyed, or when no runtime runs.
    static T* Instance() {
        if (!engine::Runtime::HasCurrent()) {
            return nullptr;
        }
        return static_cast<T*>(engine::Runtime::Current().scene().Single(KeyOf<T>()));
    }

protected:
    SceneSingleton() = default;

    // Registers this as its scene's T. A second T is a mistake in the scene: it is logged as an error, it
    // is disabled (so it is neither enabled, started nor updated) and its object destroyed, the first
    // stays, and false tells the caller's Awake to go no further.
    bool RegisterInScene() {
        if (scene().RegisterSingle(KeyOf<T>(), *this)) {
            return true;
        }
        detail::RefuseSecondInScene(*this, ShortTypeName<T>());
        return false;
    }

    // For a T that overrides nothing else on waking; one with an Awake of its own calls RegisterInScene().
    void Awake() override { RegisterInScene(); }

    // The running scene's T, made on first use: a new scene object named after T carrying a new T. For
    // the helpers no scene places (the routine host, the level pool); one on its way out is replaced.
    static T& FindOrCreate() {
        T* found = Instance();
        if (found != nullptr && !found->gameObject().IsDestroyed()) {
            return *found;
        }
        engine::Scene& scene = engine::Runtime::Current().scene();
        return scene.CreateObject(std::string(ShortTypeName<T>())).template AddComponent<T>();
    }
};
