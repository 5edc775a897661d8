#pragma once

#include <memory>

namespace engine {

class AudioBackend;
class NullAudioBackend;

// Holds the backend every audio source plays through: the null backend until the window opens the
// device, and again in headless runs.
class AudioSystem {
public:
    static AudioBackend& backend();
    // Replaces the backend (stopping whatever the old one played); the listener's volume carries over.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Switches to a fresh null backend and returns it, so that a test or a headless run can see what played.
    static NullAudioBackend& UseNullBackend();
    // Opens the system's audio device through SDL_mixer; on failure one warning and the null backend stays.
    static bool OpenDevice();
    // Back to the null backend (the device is closed).
    static void CloseDevice() { UseNullBackend(); }
};

} // namespace engine
