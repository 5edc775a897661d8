#include "content/solver/SolutionReplay.h"

#include "content/AutoplayBot.h"
#include "content/PlaySession.h"
#include "engine/render/Camera.h"
#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/flow/LevelManager.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"

namespace {

constexpr int kCatchUpFrames = 12;    // the dragged bus reaches the finger before it is let go
constexpr int kCalmFrames = 12;       // frames with nothing under way before the next move
constexpr float kSettleLimit = 60.0f; // seconds of game time a move's passengers may take
constexpr float kFinishLimit = 30.0f; // seconds after the last move for the win to come

glm::vec2 CentrePixel(const PlaySession& session, const SolverLot& lot, int bus, glm::ivec2 anchor) {
    const std::vector<glm::ivec2> cells = lot.CellsOf(bus, anchor);
    glm::vec3 centre(0.0f);
    for (glm::ivec2 cell : cells) {
        centre += session.scene().levelManager->CellPosition(cell.x, cell.y);
    }
    centre /= static_cast<float>(cells.size());
    return glm::vec2(session.scene().camera->WorldToScreenPoint(centre));
}

// Some bus on the lot cannot be picked up now: a passenger is on the way to it, a full one included, or a
// tunnel is still pushing it out. The bot's calm already holds while a full bus's last passengers walk,
// and the game refuses to lift that bus until they sit; the solver's next move starts from the lot with
// every passenger sent seated, as a player who waits sees it. The buses driving off a won level stay held.
bool SomeBusHeld() {
    for (int y = 0; y < GridManager::gridHeight(); ++y) {
        for (int x = 0; x < GridManager::gridWidth(); ++x) {
            const Node* node = GridManager::GetNode(x, y);
            if (node != nullptr && node->currentBus != nullptr && !node->currentBus->canMove) {
                return true;
            }
        }
    }
    return false;
}

// Frames until nothing has been under way for a while and every bus may be lifted (or the level is won);
// false when that takes too long.
bool WaitUntilCalm(PlaySession& session, AutoplayBot& calm, int completedBefore) {
    const float start = session.Time();
    for (int quiet = 0; quiet < kCalmFrames;) {
        if (session.Time() - start > kSettleLimit) {
            return false;
        }
        session.Frames(1);
        const bool won = session.events().Count("OnLevelCompleted") > completedBefore;
        quiet = calm.Settled() && (won || !SomeBusHeld()) ? quiet + 1 : 0;
    }
    return true;
}

// The first bus whose boarded count differs from the solver's, said as a problem; empty when all agree.
std::string CompareSeats(const SolverLot& lot, const SolverLot::State& state) {
    for (int bus = 0; bus < static_cast<int>(lot.buses.size()); ++bus) {
        const glm::ivec2 anchor = lot.Anchor(state, bus);
        const Node* node = GridManager::GetNode(anchor.x, anchor.y);
        if (anchor.x < 0 || node == nullptr || node->currentBus == nullptr) {
            continue; // still in its tunnel's line
        }
        const int seated = node->currentBus->numberOfPassanger;
        if (seated != lot.Sent(state, bus)) {
            return "the bus on (" + std::to_string(anchor.x) + ", " + std::to_string(anchor.y) + ") has " +
                   std::to_string(seated) + " passengers, the solver expected " +
                   std::to_string(lot.Sent(state, bus));
        }
    }
    return "";
}

} // namespace

SolutionReplay::Result SolutionReplay::Play(PlaySession& session, const SolverLot& lot,
                                            const std::vector<SolverLot::Move>& moves) {
    Result result;
    AutoplayBot calm(session);
    const int completedBefore = session.events().Count("OnLevelCompleted");
    const float start = session.Time();
    // the solver's lot starts once the level's first passengers have sat down and its tunnels opened
    if (!WaitUntilCalm(session, calm, completedBefore)) {
        result.problem = "the level did not come to rest before the first move";
        return result;
    }
    SolverLot::State expected = lot.Start();
    for (size_t i = 0; i < moves.size(); ++i) {
        const SolverLot::Move& move = moves[i];
        expected = lot.Apply(expected, move);
        const Node* from = GridManager::GetNode(move.from().x, move.from().y);
        const Bus* bus = from != nullptr ? from->currentBus : nullptr;
        if (bus == nullptr || bus->busController == nullptr || bus->busController->currentNode != from) {
            result.problem = "move " + std::to_string(i + 1) + ": no bus stands with its anchor on (" +
                             std::to_string(move.from().x) + ", " + std::to_string(move.from().y) + ")";
            return result;
        }
        const float pressed = session.Time();
        session.Press(CentrePixel(session, lot, move.bus, move.from()));
        for (size_t j = 1; j < move.route.size(); ++j) {
            session.MoveTo(CentrePixel(session, lot, move.bus, move.route[j]));
        }
        session.Frames(kCatchUpFrames);
        session.Release();
        const bool calmAgain = WaitUntilCalm(session, calm, completedBefore);
        result.moveSeconds.push_back(session.Time() - pressed);
        const Node* to = GridManager::GetNode(move.to().x, move.to().y);
        if (to == nullptr || to->currentBus != bus || bus->busController->currentNode != to) {
            const Node* landed = bus->busController->currentNode;
            result.problem = "move " + std::to_string(i + 1) + ": the bus did not end with its anchor on (" +
                             std::to_string(move.to().x) + ", " + std::to_string(move.to().y) + ") but on " +
                             (landed != nullptr ? "(" + std::to_string(landed->Position.x) + ", " +
                                                      std::to_string(landed->Position.y) + ")"
                                                : std::string("no cell"));
            break;
        }
        if (!calmAgain) {
            result.problem = "move " + std::to_string(i + 1) + ": the lot did not come to rest";
            break;
        }
        if (const std::string differs = CompareSeats(lot, expected); !differs.empty()) {
            result.problem = "after move " + std::to_string(i + 1) + ": " + differs;
            break;
        }
    }
    for (float waited = 0.0f;
         session.events().Count("OnLevelCompleted") == completedBefore && waited < kFinishLimit;
         waited += 0.1f) {
        session.Wait(0.1f);
    }
    result.won = session.events().Count("OnLevelCompleted") > completedBefore;
    result.seconds = session.Time() - start;
    return result;
}
