/*
 * Lends wait objects and takes each back when its handle is destroyed; handles keep a plain
 * pointer to the pool, so the pool must outlive them.
 */
#include "game/core/SecondsWaitPool.h"

SecondsWaitPool::PooledWait::~PooledWait() {
    // Null in a moved-from handle, which then returns nothing.
    if (wait) {
        pool->GiveBack(std::move(wait));
    }
}

SecondsWaitPool::SecondsWaitPool(WaitClock clock) : clock(clock) {
    free.reserve(4);
}

SecondsWaitPool::PooledWait SecondsWaitPool::Wait(float seconds) {
    std::unique_ptr<SecondsWait> wait;
    if (free.empty()) {
        wait = std::make_unique<SecondsWait>(clock);
    } else {
        wait = std::move(free.back());
        free.pop_back();
    }
    wait->Restart(seconds);
    return PooledWait(*this, std::move(wait));
}

void SecondsWaitPool::GiveBack(std::unique_ptr<SecondsWait> wait) {
    free.push_back(std::move(wait));
}
