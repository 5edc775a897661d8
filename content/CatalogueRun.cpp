#include "content/CatalogueRun.h"

#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"

#include <chrono>
#include <thread>

CatalogueRun::CatalogueRun(PlaySession& session, GameStartOptions options)
    : session(session),
      startup(GameStartup::InGameScene(session.runtime(), session.scene(), std::move(options))), bot(session),
      first(startup->Save().GetInt("Level", 0)) {}

CatalogueRun::~CatalogueRun() = default;

bool CatalogueRun::Start() {
    return WaitForLoad(1);
}

int CatalogueRun::FirstPassLength() const {
    return static_cast<int>(startup->levels()->catalogue.levelOrder.size());
}

std::optional<CatalogueRun::PlayedLevel> CatalogueRun::Play(int index) {
    LevelSequencer& levels = *startup->levels();
    if (index > first) {
        session.Wait(kBetweenLevels);
        startup->Save().SetInt("Level", index);
        levels.LoadNextLevel();
        if (!WaitForLoad(index - first + 1)) {
            return std::nullopt;
        }
    }
    const AutoplayBot::LevelResult result = bot.PlayLevel(levels.time);
    return PlayedLevel{session.scene().levelManager->CurrentLevel.name, result};
}

bool CatalogueRun::WaitForLoad(int loads) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kStartWallSeconds);
    while (session.events().Count("OnLevelLoaded") < loads) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        session.Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100)); // the fetches run on wall-clock time
    }
    return true;
}
