/*
 * Clamps and keeps the global volume, then passes it to whichever backend is current.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>

namespace engine {

void AudioListener::SetVolume(float value) {
    level = std::clamp(value, 0.0f, 1.0f);
    AudioSystem::backend().SetMasterVolume(level);
}

} // namespace engine
