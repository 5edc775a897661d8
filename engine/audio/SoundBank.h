#pragma once

#include <memory>

namespace engine {

class AudioClip;

// The game's sound effects, synthesized on first use and shared afterwards. Content hands them to
// audio sources: the rising steps for a growing streak, the coin, the button click, the horn.
class SoundBank {
public:
    static constexpr int kRisingSteps = 8;

    // A short bright note, one scale step higher for each step 1..kRisingSteps (clamped), named
    // "rising_step_N".
    static std::shared_ptr<const AudioClip> RisingStep(int step);
    // A two-tone chime, "coin".
    static std::shared_ptr<const AudioClip> Coin();
    // A short soft tick, "click".
    static std::shared_ptr<const AudioClip> Click();
    // A cheerful two-note horn, "horn".
    static std::shared_ptr<const AudioClip> Horn();
};

} // namespace engine
