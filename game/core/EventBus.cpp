#include "game/core/EventBus.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <new>
#include <span>

namespace {

// Deliveries to at most this many payload handlers take their snapshot on the stack.
constexpr size_t inlineSnapshot = 16;

void Invoke(const EventHandler& handler, std::string_view typeName, const void* payload) {
    try {
        handler(payload);
    } catch (const std::exception& exception) {
        engine::Log::Error("EventBus: a handler of {} threw: {}", typeName, exception.what());
    } catch (...) {
        engine::Log::Error("EventBus: a handler of {} threw an unknown exception", typeName);
    }
}

// Snapshots too large for the stack, one per delivery of that size under way (a handler may deliver
// another event), each kept for its capacity so that a delivery does not allocate.
std::vector<EventHandler>& LargeSnapshot(size_t depth) {
    thread_local std::deque<std::vector<EventHandler>> levels; // a deque keeps the levels in place
    if (levels.size() <= depth) {
        levels.resize(depth + 1);
    }
    return levels[depth];
}
thread_local size_t largeDeliveries = 0;

} // namespace

void EventBus::Add(HandlerLists& lists, TypeKey type, const EventHandler& handler) {
    if (lists.size() <= type) {
        lists.resize(type + 1);
    }
    lists[type].push_back(handler);
}

const std::vector<EventHandler>* EventBus::Find(const HandlerLists& lists, TypeKey type) {
    if (type >= lists.size() || lists[type].empty()) {
        return nullptr;
    }
    return &lists[type];
}

void EventBus::Remove(HandlerLists& lists, TypeKey type, std::string_view typeName,
                      const EventHandler& handler) {
    if (Find(lists, type) == nullptr) {
        engine::Log::Warning("EventBus: Unsubscribe failed, no event of type {}", typeName);
        return;
    }
    std::vector<EventHandler>& handlers = lists[type];
    auto entry = std::find(handlers.begin(), handlers.end(), handler);
    if (entry != handlers.end()) {
        handlers.erase(entry);
    }
}

void EventBus::Deliver(TypeKey type, std::string_view typeName, const void* payload) {
    DeliverToPayloadHandlers(type, typeName, payload);
    DeliverToNoPayloadHandlers(type, typeName);
}

void EventBus::DeliverToPayloadHandlers(TypeKey type, std::string_view typeName, const void* payload) {
    const std::vector<EventHandler>* handlers = Find(_eventDictionary, type);
    if (handlers == nullptr) {
        return;
    }
    // Whoever subscribes or unsubscribes while this event is delivered counts from the next delivery.
    // The inline room is left uninitialized: clearing it would cost more than the delivery itself.
    alignas(EventHandler) std::byte inlineRoom[inlineSnapshot * sizeof(EventHandler)];
    const bool large = handlers->size() > inlineSnapshot;
    std::span<const EventHandler> snapshot;
    if (!large) {
        auto* first = reinterpret_cast<EventHandler*>(inlineRoom);
        std::uninitialized_copy(handlers->begin(), handlers->end(), first);
        snapshot = std::span(std::launder(first), handlers->size());
    } else {
        std::vector<EventHandler>& copy = LargeSnapshot(largeDeliveries++);
        copy.assign(handlers->begin(), handlers->end());
        snapshot = copy;
    }
    for (const EventHandler& handler : snapshot) {
        if (handler) {
            Invoke(handler, typeName, payload); // catches what a handler throws
        }
    }
    if (large) {
        --largeDeliveries;
    }
}

void EventBus::DeliverToNoPayloadHandlers(TypeKey type, std::string_view typeName) {
    // The live list is read again at every step: a handler appended meanwhile is called in this walk,
    // and one that moves into the place of a removed handler is skipped.
    for (size_t index = 0;; ++index) {
        const std::vector<EventHandler>* handlers = Find(_noArgsEventDictionary, type);
        if (handlers == nullptr || index >= handlers->size()) {
            return;
        }
        const EventHandler handler = (*handlers)[index];
        if (handler) {
            Invoke(handler, typeName, nullptr);
        }
    }
}
