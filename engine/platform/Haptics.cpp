/*
 * Turns presets into a strength and a length and plays them on one open device. OpenDevice loads
 * SDL, starts its subsystems once and prefers a haptic device, trying game controllers only when
 * there is none. Play uses whichever handle is set, and CloseDevice undoes it all. The handles and
 * flags are plain globals without a lock.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Log.h"
#include "engine/platform/SdlLibrary.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace engine {

namespace {

struct Pulse {
    float strength;  // 0..1
    uint32_t length; // milliseconds
};

Pulse PulseOf(HapticPreset preset) {
    switch (preset) {
    case HapticPreset::LightImpact:
        return {0.35f, 15};
    case HapticPreset::MediumImpact:
        return {0.65f, 30};
    }
    // A value outside the enum gives a pulse of no strength and no length.
    return {0.0f, 0};
}

// The device found by OpenDevice: a haptic device (a phone's vibrator) or else a game controller.
SDL_Haptic* haptic = nullptr;
SDL_GameController* controller = nullptr;
bool subsystemsStarted = false;
const SdlLibrary* sdl = nullptr; // loaded by OpenDevice

SDL_Haptic* OpenHaptic() {
    for (int i = 0; i < sdl->NumHaptics(); ++i) {
        if (SDL_Haptic* device = sdl->HapticOpen(i)) {
            // A device may open and still lack simple rumble; it is then closed before the next is
            // tried.
            if (sdl->HapticRumbleSupported(device) == SDL_TRUE && sdl->HapticRumbleInit(device) == 0) {
                return device;
            }
            sdl->HapticClose(device);
        }
    }
    return nullptr;
}

SDL_GameController* OpenController() {
    for (int i = 0; i < sdl->NumJoysticks(); ++i) {
        // Not every joystick has a controller mapping, and only mapped ones can be opened as
        // controllers.
        if (!sdl->IsGameController(i)) {
            continue;
        }
        if (SDL_GameController* device = sdl->GameControllerOpen(i)) {
            if (sdl->GameControllerHasRumble(device) == SDL_TRUE) {
                return device;
            }
            sdl->GameControllerClose(device);
        }
    }
    return nullptr;
}

} // namespace

void Haptics::Play(HapticPreset preset) {
    if (!isEnabled) {
        return;
    }
    // Counted before looking for a device, so the count is the same with and without one.
    ++counts[static_cast<int>(preset)];
    const Pulse pulse = PulseOf(preset);
    if (haptic) {
        sdl->HapticRumblePlay(haptic, pulse.strength, pulse.length);
    } else if (controller) {
        // Maps 0..1 to SDL's 16-bit motor range, the same for both motors: 0.35 becomes 22937.
        const auto motor = static_cast<Uint16>(pulse.strength * 0xffff);
        sdl->GameControllerRumble(controller, motor, motor, pulse.length);
    }
}

bool Haptics::OpenDevice() {
    if (hasDevice()) {
        return true;
    }
    if (!subsystemsStarted) {
        sdl = SdlLibrary::Load();
        if (sdl == nullptr || sdl->InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
            return false; // no haptic support in this SDL build: stay silent
        }
        // Set only after a successful start, so a failed one is tried again on the next call and
        // CloseDevice does not quit what never ran. It stays set when no device is found; a later
        // call then only searches again.
        subsystemsStarted = true;
    }
    haptic = OpenHaptic();
    if (!haptic) {
        controller = OpenController();
    }
    if (hasDevice()) {
        Log::Info("Haptics: using {}", haptic ? "the haptic device" : "the game controller's rumble");
    }
    return hasDevice();
}

void Haptics::CloseDevice() {
    if (haptic) {
        sdl->HapticClose(haptic);
        haptic = nullptr;
    }
    if (controller) {
        sdl->GameControllerClose(controller);
        controller = nullptr;
    }
    // Quit after the devices are closed, since their handles belong to these subsystems.
    if (subsystemsStarted) {
        sdl->QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
        subsystemsStarted = false;
    }
}

bool Haptics::hasDevice() {
    return haptic != nullptr || controller != nullptr;
}

} // namespace engine
