#include "content/CatalogueRun.h"

#include "content/PlaySession.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSequencer.h"
#include "game/ui/FeatureUnlockedUI.h"
#include "game/ui/LevelFailedUI.h"

#include <chrono>
#include <thread>

CatalogueRun::CatalogueRun(PlaySession& session)
    : session(session), startup(*session.startup()), bot(session), first(startup.Save().GetInt("Level", 0)) {}

CatalogueRun::~CatalogueRun() = default;

bool CatalogueRun::Start(std::string* problem) {
    const std::string why = session.PlayFromMenu();
    if (problem != nullptr) {
        *problem = why;
    }
    return why.empty();
}

int CatalogueRun::FirstPassLength() const {
    return static_cast<int>(startup.levels()->catalogue.levelOrder.size());
}

std::optional<CatalogueRun::PlayedLevel> CatalogueRun::Play(int index) {
    LevelSequencer& levels = *startup.levels();
    if (index > first) {
        // the load the last level's screen asked for, if it asked
        if (loadAsked && !WaitForLoad(loads + 1)) {
            return std::nullopt;
        }
        if (levels.level != index) {
            // the last level was given up and built again, or never ended: the run goes on past it
            // counted before the load is asked for: the level may be built within the call
            const int loaded = session.events().Count("OnLevelLoaded");
            startup.Save().SetInt("Level", index);
            levels.LoadNextLevel();
            if (!WaitForLoad(loaded + 1)) {
                return std::nullopt;
            }
        }
    }
    loads = session.events().Count("OnLevelLoaded");
    // a feature unlocked on the last level is announced over this one, input held until it is closed
    for (const FeatureUnlockedUI& popup = *session.scene().featurePopup; popup.Pending() > 0;) {
        if (!TapWhenShown("FeatureCloseButton")) {
            break;
        }
    }
    PlayedLevel played{session.scene().levelManager->CurrentLevel.name, bot.PlayLevel(levels.time)};
    int moves = played.result.moves;
    while (!played.result.won && BuyExtraTime()) {
        played.extraTimeBought += 1;
        played.result = bot.PlayLevel(session.scene().levelFailed->GetOption().addTimeValue);
        moves += played.result.moves;
    }
    played.result.moves = moves;
    loadAsked = TapWhenShown(played.result.won ? "ContinueButton" : "NoThanksButton");
    return played;
}

bool CatalogueRun::TapWhenShown(const std::string& name) {
    const float until = session.Time() + kScreenSeconds;
    while (session.Time() < until) {
        if (session.CanTap(name) && session.TapUi(name).empty()) {
            return true;
        }
        session.Frames(1);
    }
    return false;
}

bool CatalogueRun::BuyExtraTime() {
    const LevelFailedUI& failed = *session.scene().levelFailed;
    const GameManager* game = startup.gameManager();
    if (!failed.IsShown() || game == nullptr || !game->CheckHaveCoin(failed.GetOption().amountValue)) {
        return false;
    }
    return TapWhenShown("BuyTimeButton") && !failed.IsShown();
}

bool CatalogueRun::WaitForLoad(int loads) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(PlaySession::kStartWallSeconds);
    while (session.events().Count("OnLevelLoaded") < loads) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        session.Frames(1);
        if (engine::HttpClient::PendingEverywhere() > 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // the fetches run on wall-clock time
        }
    }
    return true;
}
