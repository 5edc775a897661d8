#pragma once

#include "game/sound/SoundEffects.h"

#include <memory>

namespace engine {
class AudioClip;
class Scene;
} // namespace engine

// The game's sound effects, synthesized by our own code: the clip of each game sound, made on first use
// and shared afterwards, and the scene object that plays them.
namespace GameSounds {

// The clip of the sound, with its voice limit set.
std::shared_ptr<const engine::AudioClip> Clip(GameSound sound);
// The tap of every button with the press effect.
std::shared_ptr<const engine::AudioClip> ButtonTap();
// The scene's sound effects with every clip, and the button tap.
SoundEffects& Build(engine::Scene& scene);

} // namespace GameSounds
