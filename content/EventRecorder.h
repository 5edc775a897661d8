#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Bus;
class EventBus;

// Records every game event fired on the event bus while it lives, in order, each as a JSON object with
// "t" (game time in seconds), "name" (the event type's name) and the event's own fields; a bus is given
// by the number the caller's function returns for it. It keeps the most recent kWindow events (older ones
// go, a few hundred at a time), so a bot playing for hours holds no more than a short run; the counts by
// name cover every event since it was made. An event is kept as a small plain record in a buffer reserved
// at once, so recording one does not allocate; the JSON is made from the records when it is asked for.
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
    const nlohmann::json& Events() const;
    // How many events of that name have been recorded, kept or not.
    int Count(const std::string& name) const;
    // How many of the oldest events are no longer kept.
    size_t Dropped() const { return dropped; }

    // One recorded event: its time, its name and up to a few fields of its own.
    struct Entry {
        struct Field {
            const char* key = nullptr;
            int value = 0;
            bool null = false; // written as null instead of the value
        };
        float t = 0.0f; // game seconds
        std::string_view name;
        std::array<Field, 3> fields{};
        int fieldCount = 0;
        const char* textKey = nullptr; // a field with a text value, when set
        std::string text;

        void Add(const char* key, int value, bool null = false) { fields[fieldCount++] = {key, value, null}; }
    };

private:
    template <typename T> void Watch();
    template <typename T> void Record(const T& event);

    EventBus& eventBus;
    BusNumber busNumber;
    std::vector<Entry> entries; // the kept events, oldest first
    size_t dropped = 0;
    // The JSON of the kept events, brought up to date by Events(); `shownDropped` is `dropped` as of then.
    mutable nlohmann::json events = nlohmann::json::array();
    mutable size_t shownDropped = 0;
    std::map<std::string_view, int, std::less<>> counts; // by name, so that a wait on an event stays cheap
    std::vector<std::function<void()>> unsubscribers;
};
