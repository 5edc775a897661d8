#pragma once

#include <array>

namespace engine {

// The haptic presets the game uses.
enum class HapticPreset { LightImpact, MediumImpact };

// Short vibrations through SDL's haptic or controller rumble API, behind one global switch. Without
// a device (headless runs, desktops) a preset is counted and nothing else happens.
class Haptics {
public:
    // Plays the preset unless haptics are switched off.
    static void Play(HapticPreset preset);
    // The global switch; off mutes every preset.
    static void SetEnabled(bool value) { isEnabled = value; }
    static bool enabled() { return isEnabled; }

    // Looks for a device that can rumble (the window calls this once SDL runs); true when one was found.
    static bool OpenDevice();
    static void CloseDevice();
    static bool hasDevice();

    // Presets played since the last reset while the switch was on (with or without a device).
    static int PlayedCount(HapticPreset preset) { return counts[static_cast<int>(preset)]; }
    static void ResetCounts() { counts = {}; }

private:
    static inline bool isEnabled = true;
    static inline std::array<int, 2> counts{};
};

} // namespace engine
