/*
 * Keeps one service per type key and finds it again by that key, throwing when there is none.
 */
#include "game/core/ServiceLocator.h"

#include "engine/platform/Log.h"

#include <stdexcept>
#include <string>

ServiceLocator& ServiceLocator::Instance() {
    // Never destroyed, so that components torn down at exit still find their services.
    static ServiceLocator* instance = new ServiceLocator();
    return *instance;
}

void ServiceLocator::Add(TypeKey type, std::string_view typeName, std::unique_ptr<IGameService> service) {
    if (services.contains(type)) {
        engine::Log::Error("Service {} is already registered.", typeName);
        return;
    }
    // The service is in the map before Initialize runs, so it can be found from there; the
    // reference is to the service itself and survives a rehash.
    IGameService& stored = *services.emplace(type, std::move(service)).first->second;
    stored.Initialize();
}

IGameService& ServiceLocator::Find(TypeKey type, std::string_view shortTypeName) const {
    auto found = services.find(type);
    if (found == services.end()) {
        throw std::runtime_error(std::string(shortTypeName) + "not registered");
    }
    return *found->second;
}
