// The drive-off of every parked bus when a level is won: row by row from row 0, with a short pause
// between buses and between rows. Each bus drives its own exit; this decides the order and the paths.
#include "game/flow/LevelManager.h"

#include "game/buses/Bus.h"
#include "game/buses/BusController.h"
#include "game/core/BetterWaitForSeconds.h"
#include "game/grid/GridManager.h"
#include "game/grid/Node.h"
#include "game/sound/SoundEffects.h"

#include <algorithm>

namespace {
constexpr float kStartDelay = 1.0f; // seconds before the first row
constexpr float kRowPause = 0.4f;   // after a row that had a bus
constexpr float kBusPause = 0.2f;   // after each bus of a row
} // namespace

engine::Routine LevelManager::LevelCompletedCarEffect() {
    co_await BetterWaitForSeconds::Wait(kStartDelay);
    for (int j = 0; j < GridManager::gridHeight(); ++j) {
        StartRoutine(LevelCarEffect(j));
        if (CheckAnyBusOnLine(j)) {
            co_await BetterWaitForSeconds::Wait(kRowPause);
        }
    }
}

engine::Routine LevelManager::LevelCarEffect(int j) {
    const int width = GridManager::gridWidth();
    for (int i = 0; i < width; ++i) {
        Node* node = GridManager::GetNode(i, j);
        if (node == nullptr || node->currentBus == nullptr) {
            continue;
        }
        Bus* bus = node->currentBus;
        std::vector<Node*> path = DriveOffPath(*bus, i, j);
        bus->exitRoad = CurrentExitRoad;
        StartRoutine(bus->BusMoveCoroutine(std::move(path), i, j));
        SoundEffects::Play(GameSound::DriveOff);
        co_await BetterWaitForSeconds::Wait(kBusPause);
    }
}

std::vector<Node*> LevelManager::DriveOffPath(const Bus& bus, int i, int j) const {
    if (j > 0) {
        return GridManager::MakePath(bus.busController ? bus.busController->currentNode : nullptr, i);
    }
    // Row 0 drives straight off, except the middle buses, which first step aside.
    const int width = GridManager::gridWidth();
    const bool odd = width % 2 == 1;
    Node* aside = nullptr;
    if (odd && i == (width - 1) / 2) {
        aside = GridManager::GetNode(i - 1, 0);
    } else if (!odd && i == width / 2 - 1) {
        aside = GridManager::GetNode(std::max(i - 1, 0), 0);
    } else if (!odd && i == width / 2) {
        aside = GridManager::GetNode(std::min(i + 1, width - 1), 0);
    }
    return aside != nullptr ? std::vector<Node*>{aside} : std::vector<Node*>{};
}

bool LevelManager::CheckAnyBusOnLine(int j) const {
    for (int i = 0; i < GridManager::gridWidth(); ++i) {
        const Node* node = GridManager::GetNode(i, j);
        if (node != nullptr && node->currentBus != nullptr) {
            return true;
        }
    }
    return false;
}
