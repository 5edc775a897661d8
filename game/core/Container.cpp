/*
 * Puts the shared EventBus into the ServiceLocator, either unconditionally or only when none is
 * registered yet.
 */
#include "game/core/Container.h"

#include "game/core/EventBus.h"
#include "game/core/ServiceLocator.h"

#include <memory>

void Container::Initialize() {
    ServiceLocator::Instance().Register(std::make_unique<EventBus>());
}

void Container::InitializeOnce() {
    if (!ServiceLocator::Instance().Has<EventBus>()) {
        Initialize();
    }
}
