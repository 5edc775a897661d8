#pragma once

#include "engine/core/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/TypeKey.h"

#include <string>

// Base of a scene component of which the game needs exactly one, made on first use:
// class RoutineHost : public LazySingleton<RoutineHost>.
template <typename T> class LazySingleton : public engine::Component {
public:
    // The registered instance; else the first active one in the scene that is not being destroyed; else a new
    // scene object named after T carrying a new T.
    static T& Instance() {
        if (instance != nullptr && !instance->gameObject().IsDestroyed()) {
            return *instance;
        }
        engine::Scene& scene = engine::Runtime::Current().scene();
        instance = nullptr;
        for (T* candidate : scene.FindObjectsOfType<T>()) {
            if (!candidate->gameObject().IsDestroyed()) {
                instance = candidate;
                break;
            }
        }
        if (instance == nullptr) {
            instance = &scene.CreateObject(std::string(ShortTypeName<T>())).template AddComponent<T>();
        }
        return *instance;
    }

protected:
    LazySingleton() = default;
    // The scene that owned the instance is gone: the next Instance() makes a new one.
    ~LazySingleton() override {
        if (instance == this) {
            instance = nullptr;
        }
    }

private:
    static inline T* instance = nullptr;
};
