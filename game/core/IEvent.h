#pragma once

#include <concepts>

// Marker base of every event sent over the EventBus; an event is a small value type known by its type.
struct IEvent {};

// A type that may travel over the EventBus.
template <typename T>
concept GameEvent = std::derived_from<T, IEvent> && std::copy_constructible<T>;
