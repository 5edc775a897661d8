#pragma once

#include "content/GameScene.h"
#include "content/GameStartup.h"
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

    // Starts the game as a player does: the loading scene, then the game scene dressed for drawing and the
    // level at the saved index, over the frames that follow.
    void StartGame(GameStartOptions options);
    // Builds the game scene and the layout, as a level load does.
    void StartLevel(const LevelData& layout);

    engine::Runtime& runtime() { return frameLoop; }
    engine::Renderer& renderer() { return *drawing; }
    // The game scene once it is built (null until then).
    const GameScene* scene() const;
    // The start-up of StartGame (null without it).
    GameStartup* startup() const { return start.get(); }

private:
    std::unique_ptr<engine::Renderer> drawing; // first: it outlives the scene the runtime clears
    engine::Runtime frameLoop;
    engine::UiSystem ui;
    GameScene game;                     // built by StartLevel
    std::unique_ptr<GameStartup> start; // last: it goes before the runtime, as it must
};
