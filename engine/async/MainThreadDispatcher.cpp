#include "engine/async/MainThreadDispatcher.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> work) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
}

void MainThreadDispatcher::Drain() {
    {
        std::lock_guard lock(mutex);
        running.swap(pending);
    }
    // Work posted while draining waits for the next frame.
    for (auto& work : running) {
        work();
    }
    running.clear();
}

size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return pending.size();
}

} // namespace engine
