#pragma once

#include "game/core/IGameService.h"
#include "game/core/TypeKey.h"

#include <cassert>
#include <concepts>
#include <memory>
#include <string_view>
#include <unordered_map>

// Hands out the game's services by type. The game uses the one Instance(), which lives for the whole
// process and is never cleared; a locator of its own is for tests. This is for what outlives every scene
// (the event bus); a manager a scene holds one of is a SceneSingleton and goes with its scene.
class ServiceLocator {
public:
    ServiceLocator() = default;
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // The process-wide locator, created on first use.
    static ServiceLocator& Instance();

    // Stores the service under T and initializes it; when T is already registered, logs an error and
    // drops the new service uninitialized.
    template <std::derived_from<IGameService> T> void Register(std::unique_ptr<T> service) {
        assert(service != nullptr && "Register needs a service");
        Add(KeyOf<T>(), TypeName<T>(), std::move(service));
    }

    // A service is stored under T.
    template <std::derived_from<IGameService> T> bool Has() const { return services.contains(KeyOf<T>()); }

    // The service stored under T; throws std::runtime_error "<T>not registered" when there is none.
    template <std::derived_from<IGameService> T> T& Resolve() const {
        return static_cast<T&>(Find(KeyOf<T>(), ShortTypeName<T>()));
    }

private:
    void Add(TypeKey type, std::string_view typeName, std::unique_ptr<IGameService> service);
    IGameService& Find(TypeKey type, std::string_view shortTypeName) const;

    std::unordered_map<TypeKey, std::unique_ptr<IGameService>> services;
};
