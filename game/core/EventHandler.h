#pragma once

#include <array>
#include <cstring>
#include <type_traits>

// One subscription of the EventBus: a member function bound to its receiver. Two handlers are equal
// when they call the same method on the same object, so a component removes its subscription by
// building the same handler again: Unsubscribe<E>(this, &Hud::OnLevelLoaded).
// Trivially copyable and four words, so a delivery snapshot is a plain copy.
class EventHandler {
public:
    EventHandler() = default;

    // A handler that calls (receiver->*method)(event) for an event of type Event.
    template <typename Event, typename Receiver, typename Class, typename Method>
    static EventHandler WithPayload(Receiver* receiver, Method Class::*method) {
        return EventHandler(static_cast<Class*>(receiver), method,
                            &CallWithPayload<Event, Class, Method Class::*>);
    }

    // A handler that calls (receiver->*method)().
    template <typename Receiver, typename Class, typename Method>
    static EventHandler WithoutPayload(Receiver* receiver, Method Class::*method) {
        return EventHandler(static_cast<Class*>(receiver), method,
                            &CallWithoutPayload<Class, Method Class::*>);
    }

    // Calls the method; payload points at the event (ignored by handlers without payload).
    void operator()(const void* payload) const { thunk(receiver, method, payload); }

    // False for a handler built without a receiver or a method; the bus skips those.
    explicit operator bool() const { return thunk != nullptr; }

    bool operator==(const EventHandler&) const = default;

private:
    // Room for a member function pointer, which is two words on the platforms we build for.
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;
    using Thunk = void (*)(void* receiver, const MethodBytes& method, const void* payload);

    // receiver is already converted to the class that declares the method.
    template <typename MethodPointer> EventHandler(void* receiver, MethodPointer pointer, Thunk call) {
        static_assert(sizeof(MethodPointer) <= sizeof(MethodBytes), "member function pointer too large");
        if (receiver == nullptr || pointer == nullptr) {
            return;
        }
        this->receiver = receiver;
        std::memcpy(method.data(), &pointer, sizeof(pointer));
        thunk = call;
    }

    template <typename MethodPointer> static MethodPointer Unpack(const MethodBytes& bytes) {
        MethodPointer pointer;
        std::memcpy(&pointer, bytes.data(), sizeof(pointer));
        return pointer;
    }

    template <typename Event, typename Class, typename MethodPointer>
    static void CallWithPayload(void* receiver, const MethodBytes& method, const void* payload) {
        (static_cast<Class*>(receiver)->*Unpack<MethodPointer>(method))(*static_cast<const Event*>(payload));
    }

    template <typename Class, typename MethodPointer>
    static void CallWithoutPayload(void* receiver, const MethodBytes& method, const void*) {
        (static_cast<Class*>(receiver)->*Unpack<MethodPointer>(method))();
    }

    void* receiver = nullptr;
    MethodBytes method{};
    Thunk thunk = nullptr;
};

// The bus copies handlers as plain bytes when it takes a delivery snapshot.
static_assert(std::is_trivially_copyable_v<EventHandler>);
static_assert(sizeof(EventHandler) == 4 * sizeof(void*));
