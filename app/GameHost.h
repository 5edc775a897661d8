#pragma once

#include "content/GameScene.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/LevelData.h"

#include <cstdint>
#include <memory>

// The game's frame loop with its drawing: the runtime, the renderer of the run (GL in a window or
// offscreen, null when headless) fed by the UI system, and the game scene built in it. The window, when
// there is one, belongs to the caller and must outlive the host.
class GameHost {
public:
    GameHost(uint32_t seed, std::unique_ptr<engine::Renderer> renderer);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Builds the game as a player starts it: the game scene and the first level.
    void StartGame();
    // Builds the game scene and the layout, as a level load does.
    void StartLevel(const LevelData& layout);

    engine::Runtime& runtime() { return frameLoop; }
    engine::Renderer& renderer() { return *drawing; }
    const GameScene& scene() const { return game; }

private:
    std::unique_ptr<engine::Renderer> drawing; // first: it outlives the scene the runtime clears
    engine::Runtime frameLoop;
    engine::UiSystem ui;
    GameScene game;
};
