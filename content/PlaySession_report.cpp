// The report of a run: the lot as run-script tells it, and the game around it as the player sees it.

#include "content/PlaySession.h"

#include "engine/platform/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelFailedUI.h"

namespace {

// {"index", "name", "number", "difficulty"} of the level loaded last; null before the first load.
nlohmann::json LevelOf(const nlohmann::json& events, const GameScene& scene) {
    for (auto event = events.rbegin(); event != events.rend(); ++event) {
        if ((*event)["name"] == "OnLevelLoaded") {
            const int index = (*event)["level"];
            return {{"index", index},
                    {"name", scene.levelManager != nullptr ? scene.levelManager->CurrentLevel.name : ""},
                    {"number", index + 1},
                    {"difficulty", (*event)["difficulty"]}};
        }
    }
    return nullptr;
}

// A save key as JSON can carry it: a hand-edited save may hold one that is not UTF-8, whose bad bytes show
// as U+FFFD.
std::string ReportedKey(const std::string& key) {
    const std::string quoted =
        nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(quoted).get<std::string>();
}

} // namespace

nlohmann::json PlaySession::GameReport() const {
    nlohmann::json report = Snapshot();
    report["level"] = LevelOf(recorder.Events(), scene());
    const GameUI* hud = scene().gameUI;
    report["clock"] = hud == nullptr ? nlohmann::json()
                                     : nlohmann::json{{"seconds_left", hud->time},
                                                      {"text", hud->timeText ? hud->timeText->GetText() : ""},
                                                      {"running", hud->IsTimerRunning()}};
    report["boosters"] = hud == nullptr ? nlohmann::json()
                                        : nlohmann::json{{"passenger", hud->PassangerBoosterCount},
                                                         {"freeze", hud->FreezeTimeBoosterCount}};
    const GameManager* manager = start ? start->gameManager() : nullptr;
    report["coins"] = manager != nullptr ? nlohmann::json(manager->coin) : nlohmann::json();
    const LevelFailedUI* failed = scene().levelFailed;
    const LevelFailedOptions offer = failed != nullptr ? failed->GetOption() : LevelFailedOptions{};
    report["offer"] = failed == nullptr ? nlohmann::json()
                                        : nlohmann::json{{"price", offer.amountValue},
                                                         {"seconds", offer.addTimeValue},
                                                         {"fail_count", failed->FailCount()},
                                                         {"shown", failed->IsShown()}};
    report["screens"] = Screens();
    report["store"] = StoreReport();
    report["ui"] = UiElements();
    nlohmann::json saved = nullptr;
    if (start) {
        saved = nlohmann::json::object();
        for (const auto& [key, value] : start->Save().Entries()) {
            saved[ReportedKey(key)] = value;
        }
    }
    report["save"] = saved;
    report["opened_urls"] = engine::UrlOpener::opened();
    return report;
}
