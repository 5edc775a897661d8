/*
 * Accepts a hook and drops it, with no page to call it.
 */
#include "engine/platform/PageHooks.h"

namespace engine {

void PageHooks::Expose(const std::string&, Hook) {}

} // namespace engine
