#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Callbacks of a UI widget (a button's click). Listeners added or removed while it fires take effect
// from the next time.
class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns the id that removes it again.
    int AddListener(Listener listener) {
        listeners.emplace_back(nextId, std::move(listener));
        return nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t listenerCount() const { return listeners.size(); }
    // Calls every listener in the order they were added.
    void Invoke() const {
        const auto snapshot = listeners;
        for (const auto& [id, listener] : snapshot) {
            listener();
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

} // namespace engine
