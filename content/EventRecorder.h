#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

class Bus;
class EventBus;

// Records every game event fired on the event bus while it lives, in order, each as a JSON object with
// "t" (game time in seconds), "name" (the event type's name) and the event's own fields; a bus is given
// by the number the caller's function returns for it. It keeps the most recent kWindow events (older ones
// go, a few hundred at a time), so a bot playing for hours holds no more than a short run; the counts by
// name cover every event since it was made.
class EventRecorder {
public:
    using BusNumber = std::function<int(const Bus*)>;

    EventRecorder(EventBus& eventBus, BusNumber busNumber);
    ~EventRecorder();
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    static constexpr size_t kWindow = 4096;

    // The recorded events, oldest first: every one while fewer than kWindow have come, else at least the
    // kWindow most recent.
    const nlohmann::json& Events() const { return events; }
    // How many events of that name have been recorded, kept or not.
    int Count(const std::string& name) const;
    // How many of the oldest events are no longer kept.
    size_t Dropped() const { return dropped; }

private:
    template <typename T> void Watch();
    template <typename T> void Record(const T& event);

    EventBus& eventBus;
    BusNumber busNumber;
    nlohmann::json events = nlohmann::json::array();
    std::map<std::string, int, std::less<>> counts; // by name, so that a wait on an event stays cheap
    size_t dropped = 0;
    std::vector<std::function<void()>> unsubscribers;
};
