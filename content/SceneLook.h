#pragma once

struct GameScene;

// The look of the game scene that is not in its models: the colour of the ground beyond them, which is
// the camera's background, and the light the renderer shades with. Drawing only; headless runs may skip it.
void ApplySceneLook(const GameScene& game);
