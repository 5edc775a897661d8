#pragma once

#include "game/core/EventHandler.h"
#include "game/core/IEvent.h"
#include "game/core/IGameService.h"
#include "game/core/TypeKey.h"

#include <string_view>
#include <vector>

// The typed event bus through which the parts of the game talk. Delivery is synchronous and on the
// caller's thread: Fire returns after every handler of the event has run, the handlers taking the event
// first, then those taking nothing, each group in subscription order.
// Handlers are member functions of their receivers: Subscribe<GameEvents::OnLevelLoaded>(this,
// &Hud::OnLevelLoaded). A receiver must outlive any Fire that is delivering to it: one unsubscribed
// during a delivery may still be called by that delivery, which is safe while objects are destroyed at
// the end of the frame.
class EventBus : public IGameService {
public:
    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Appends a handler taking the event; the same handler may be subscribed more than once.
    template <GameEvent T, typename Receiver, typename Class>
    void Subscribe(Receiver* receiver, void (Class::*method)(const T&)) {
        Add(_eventDictionary, KeyOf<T>(), EventHandler::WithPayload<T>(receiver, method));
    }
    template <GameEvent T, typename Receiver, typename Class>
    void Subscribe(Receiver* receiver, void (Class::*method)(T)) {
        Add(_eventDictionary, KeyOf<T>(), EventHandler::WithPayload<T>(receiver, method));
    }
    // Appends a handler taking nothing.
    template <GameEvent T, typename Receiver, typename Class>
    void Subscribe(Receiver* receiver, void (Class::*method)()) {
        Add(_noArgsEventDictionary, KeyOf<T>(), EventHandler::WithoutPayload(receiver, method));
    }

    // Removes the first subscription of the same method on the same receiver; a warning when T has no
    // handlers of that kind at all.
    template <GameEvent T, typename Receiver, typename Class>
    void Unsubscribe(Receiver* receiver, void (Class::*method)(const T&)) {
        Remove(_eventDictionary, KeyOf<T>(), TypeName<T>(), EventHandler::WithPayload<T>(receiver, method));
    }
    template <GameEvent T, typename Receiver, typename Class>
    void Unsubscribe(Receiver* receiver, void (Class::*method)(T)) {
        Remove(_eventDictionary, KeyOf<T>(), TypeName<T>(), EventHandler::WithPayload<T>(receiver, method));
    }
    template <GameEvent T, typename Receiver, typename Class>
    void Unsubscribe(Receiver* receiver, void (Class::*method)()) {
        Remove(_noArgsEventDictionary, KeyOf<T>(), TypeName<T>(),
               EventHandler::WithoutPayload(receiver, method));
    }

    // Delivers the event to every handler of T. A handler that throws is logged and the others still run.
    // Handlers may subscribe, unsubscribe and fire further events while the event is delivered.
    template <GameEvent T> void Fire(const T& payload = T{}) { Deliver(KeyOf<T>(), TypeName<T>(), &payload); }

    void Initialize() override {}

private:
    // Handler lists by event type; a type without handlers of that kind has an empty list (or none).
    using HandlerLists = std::vector<std::vector<EventHandler>>;

    static void Add(HandlerLists& lists, TypeKey type, const EventHandler& handler);
    static const std::vector<EventHandler>* Find(const HandlerLists& lists, TypeKey type);
    static void Remove(HandlerLists& lists, TypeKey type, std::string_view typeName,
                       const EventHandler& handler);
    void Deliver(TypeKey type, std::string_view typeName, const void* payload);
    void DeliverToPayloadHandlers(TypeKey type, std::string_view typeName, const void* payload);
    void DeliverToNoPayloadHandlers(TypeKey type, std::string_view typeName);

    HandlerLists _eventDictionary;
    HandlerLists _noArgsEventDictionary;
};
