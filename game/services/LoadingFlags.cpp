/*
 * Raises a loaded flag on the loading managers that are in the running scene at the moment of the
 * call; one added later is not told.
 */
#include "game/services/LoadingFlags.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace {

// The loading managers of the running scene, inactive ones too.
std::vector<LoadingFlags*> InScene() {
    if (!engine::Runtime::HasCurrent()) {
        return {};
    }
    // Searched afresh on each call, so no manager pointers are kept.
    return engine::Runtime::Current().scene().FindObjectsOfType<LoadingFlags>(true);
}

} // namespace

void LoadingFlags::SetRemoteLoaded() {
    for (LoadingFlags* flags : InScene()) {
        flags->isRemoteLoaded = true;
    }
}

void LoadingFlags::SetNimbusLoaded() {
    for (LoadingFlags* flags : InScene()) {
        flags->isNimbusLoaded = true;
    }
}
