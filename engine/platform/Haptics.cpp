#include "engine/platform/Haptics.h"

#include "engine/platform/Log.h"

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
    return {0.0f, 0};
}

// The device found by OpenDevice: a haptic device (a phone's vibrator) or else a game controller.
SDL_Haptic* haptic = nullptr;
SDL_GameController* controller = nullptr;
bool subsystemsStarted = false;

SDL_Haptic* OpenHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        if (SDL_Haptic* device = SDL_HapticOpen(i)) {
            if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
                return device;
            }
            SDL_HapticClose(device);
        }
    }
    return nullptr;
}

SDL_GameController* OpenController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        if (SDL_GameController* device = SDL_GameControllerOpen(i)) {
            if (SDL_GameControllerHasRumble(device) == SDL_TRUE) {
                return device;
            }
            SDL_GameControllerClose(device);
        }
    }
    return nullptr;
}

} // namespace

void Haptics::Play(HapticPreset preset) {
    if (!isEnabled) {
        return;
    }
    ++counts[static_cast<int>(preset)];
    const Pulse pulse = PulseOf(preset);
    if (haptic) {
        SDL_HapticRumblePlay(haptic, pulse.strength, pulse.length);
    } else if (controller) {
        const auto motor = static_cast<Uint16>(pulse.strength * 0xffff);
        SDL_GameControllerRumble(controller, motor, motor, pulse.length);
    }
}

bool Haptics::OpenDevice() {
    if (hasDevice()) {
        return true;
    }
    if (!subsystemsStarted) {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
            return false; // no haptic support in this SDL build: stay silent
        }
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
        SDL_HapticClose(haptic);
        haptic = nullptr;
    }
    if (controller) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (subsystemsStarted) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
        subsystemsStarted = false;
    }
}

bool Haptics::hasDevice() {
    return haptic != nullptr || controller != nullptr;
}

} // namespace engine
