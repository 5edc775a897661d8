/*
 * Counts type keys up from 0, atomically across threads.
 */
#include "game/core/TypeKey.h"

#include <atomic>

TypeKey detail::NextTypeKey() {
    static std::atomic<TypeKey> next{0};
    return next++;
}
