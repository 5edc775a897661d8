#pragma once

#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/TypeKey.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Records the game events it watches, in the order they are fired, by short type name ("OnItemClicked");
// events carrying a bus also record which one. Unsubscribes when it goes.
class EventLog {
public:
    struct Entry {
        std::string name;
        const ::Bus* bus = nullptr; // OnItemUnclicked's bus
    };

    explicit EventLog(EventBus& bus) : eventBus(bus) {}
    ~EventLog() {
        for (auto& unsubscribe : unsubscribers) {
            unsubscribe();
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    template <GameEvent T> void Watch() {
        eventBus.Subscribe<T>(this, &EventLog::Record<T>);
        unsubscribers.push_back([this] { eventBus.Unsubscribe<T>(this, &EventLog::Record<T>); });
    }
    // The events a drag and a level load fire.
    void WatchLevelAndDragEvents() {
        Watch<GameEvents::OnLevelEnded>();
        Watch<GameEvents::OnLevelLoaded>();
        Watch<GameEvents::OnItemClicked>();
        Watch<GameEvents::OnBusNodeChange>();
        Watch<GameEvents::OnItemUnclicked>();
    }

    const std::vector<Entry>& Entries() const { return entries; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            names.push_back(entry.name);
        }
        return names;
    }
    void Clear() { entries.clear(); }

private:
    template <GameEvent T> void Record(const T& event) {
        Entry entry{std::string(ShortTypeName<T>())};
        if constexpr (requires { event.Bus; }) {
            entry.bus = event.Bus;
        }
        entries.push_back(entry);
    }

    EventBus& eventBus;
    std::vector<Entry> entries;
    std::vector<std::function<void()>> unsubscribers;
};

} // namespace testing_support
