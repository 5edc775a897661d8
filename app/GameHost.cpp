#include "app/GameHost.h"

#include "content/SceneLook.h"
#include "game/flow/LevelManager.h"

namespace {

constexpr int kFirstLevelSeconds = 360; // clock of the first level until the level catalogue gives one

} // namespace

GameHost::GameHost(uint32_t seed, std::unique_ptr<engine::Renderer> renderer)
    : drawing(std::move(renderer)), frameLoop(seed),
      ui([this](const engine::UiDrawList& list) { drawing->SubmitUi(list); }) {
    // the UI hands its quads over before the renderer draws them, in the same frame
    frameLoop.AddSystem(ui);
    frameLoop.AddSystem(*drawing);
}

GameHost::~GameHost() {
    frameLoop.RemoveSystem(*drawing);
    frameLoop.RemoveSystem(ui);
}

void GameHost::StartGame() {
    game = GameScene::Build(frameLoop.scene());
    ApplySceneLook(game);
    LevelManager& levels = *game.levelManager;
    if (!levels.levelsList.empty()) {
        levels.LoadLevel(levels.levelsList.front(), 0, kFirstLevelSeconds, 0);
    }
}

void GameHost::StartLevel(const LevelData& layout) {
    game = GameScene::Build(frameLoop.scene());
    ApplySceneLook(game);
    game.levelManager->LoadLevel(layout, 0, kFirstLevelSeconds, 0);
}
