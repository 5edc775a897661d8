/*
 * Owns the single backend in use and swaps it. Both UseNullBackend and OpenDevice go through
 * SetBackend, so the old backend is silenced and the new one gets the listener's volume.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
std::unique_ptr<AudioBackend>& Current() {
    // Made on first use, so there is a backend to call before any device is opened.
    static std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    return backend;
}
} // namespace

AudioBackend& AudioSystem::backend() {
    return *Current();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current()->StopAll();
    Current() = std::move(backend);
    Current()->SetMasterVolume(AudioListener::volume());
}

NullAudioBackend& AudioSystem::UseNullBackend() {
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move empties the pointer; it is valid until the next SetBackend.
    NullAudioBackend& ref = *backend;
    SetBackend(std::move(backend));
    return ref;
}

bool AudioSystem::OpenDevice() {
    std::string error;
    auto device = SdlAudioBackend::Open(error);
    if (!device) {
        Log::Warning("Audio: no output device ({}); the game stays silent", error);
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

} // namespace engine
