#pragma once

namespace engine {
class Renderer;
}
struct GameScene;

// The look of the game scene that is not in its models: the colour of the ground beyond them, which is
// the camera's background, and the light `renderer` shades with. Drawing only; headless runs may skip it.
void ApplySceneLook(const GameScene& game, engine::Renderer& renderer);
