#include "app/GameHost.h"

#include "content/NextLevelAfterWin.h"
#include "content/SceneLook.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/flow/LevelManager.h"

namespace {

constexpr int kLevelSeconds = 360; // clock of a level started on its own, without the level catalogue

} // namespace

GameHost::GameHost(uint32_t seed, std::unique_ptr<engine::Renderer> renderer)
    : drawing(std::move(renderer)), frameLoop(seed),
      ui([this](const engine::UiDrawList& list) { drawing->SubmitUi(list); }) {
    // the UI hands its quads over before the renderer draws them, in the same frame
    frameLoop.AddSystem(ui);
    frameLoop.AddSystem(*drawing);
}

GameHost::~GameHost() {
    start.reset();
    frameLoop.RemoveSystem(*drawing);
    frameLoop.RemoveSystem(ui);
}

void GameHost::StartGame(GameStartOptions options) {
    options.onGameScene = [](const GameScene& scene) {
        ApplySceneLook(scene);
        scene.levelManager->scene().CreateObject("NextLevelAfterWin").AddComponent<NextLevelAfterWin>();
    };
    start = GameStartup::WithLoadingScene(frameLoop, std::move(options));
}

const GameScene* GameHost::scene() const {
    if (start) {
        return start->Game();
    }
    return game.levelManager != nullptr ? &game : nullptr;
}

void GameHost::StartLevel(const LevelData& layout) {
    game = GameScene::Build(frameLoop.scene());
    ApplySceneLook(game);
    game.levelManager->LoadLevel(layout, 0, kLevelSeconds, 0);
}
