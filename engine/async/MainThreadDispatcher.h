#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from other threads to the main thread: what is posted runs at the start of the next frame.
class MainThreadDispatcher {
public:
    // Safe from any thread.
    void Post(std::function<void()> work);
    // Runs everything posted so far, in posting order; called by the frame loop on the main thread.
    void Drain();
    size_t PendingCount() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> running;
};

} // namespace engine
