#pragma once

#include <functional>
#include <utility>
#include <vector>

// A multicast hook: what subscribes runs, in subscription order, each time it is raised.
class RewardedHook {
public:
    // Returns the id that removes it again.
    int Add(std::function<void()> handler) {
        handlers.emplace_back(nextId, std::move(handler));
        return nextId++;
    }
    void Remove(int id) {
        std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
    }
    size_t Count() const { return handlers.size(); }
    // Runs every handler; one added or removed meanwhile takes effect at the next raise.
    void Raise() const {
        const auto current = handlers;
        for (const auto& [id, handler] : current) {
            handler();
        }
    }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers;
    int nextId = 1;
};
