#pragma once

namespace engine {

// The ear of the game: one volume over every sound (the sound setting sets it to 0 or 1).
class AudioListener {
public:
    // 0..1; values outside are clamped. Sounds already playing follow at once.
    static void SetVolume(float value);
    static float volume() { return level; }

private:
    static inline float level = 1.0f;
};

} // namespace engine
