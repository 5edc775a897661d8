// Where a passenger at the head of its queue may walk, and the drive of a bus at the end of a level.
#include "game/grid/GridManager.h"

#include "game/grid/AStar.h"
#include "game/grid/GridOccupant.h"

#include <glm/geometric.hpp>

#include <algorithm>

std::vector<Node*> GridManager::GetTarget(BusSuits suits, const Node& firstNode) {
    std::vector<Node*> targets;
    for (int y = 0; y < gridHeight(); ++y) {
        for (int x = 0; x < gridWidth(); ++x) {
            Node* node = GetNode(x, y);
            if (node && node->tileType == TileType::Bus && node->currentBus && suits(*node->currentBus) &&
                std::find(targets.begin(), targets.end(), node) == targets.end()) {
                targets.push_back(node);
            }
        }
    }
    const glm::vec3 from = firstNode.worldPosition;
    std::stable_sort(targets.begin(), targets.end(), [&](const Node* a, const Node* b) {
        return glm::distance(a->worldPosition, from) < glm::distance(b->worldPosition, from);
    });
    std::reverse(targets.begin(), targets.end());
    return targets;
}

std::optional<std::vector<Node*>> GridManager::CanHaveTargetLastTile(BusSuits suits, Node& firstNode) {
    for (Node* target : GetTarget(suits, firstNode)) {
        if (target != &firstNode) {
            continue;
        }
        const bool fromTheSide = firstNode.QueueDirection == ::QueueDirection::Left ||
                                 firstNode.QueueDirection == ::QueueDirection::Right;
        const bool busIsVertical = target->occupant->direction == BusDirection::Vertical;
        if (fromTheSide == busIsVertical) {
            return std::vector<Node*>{&firstNode};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<Node*>> GridManager::MakePath(BusSuits suits, Node& firstNode) {
    const std::vector<Node*> targets = GetTarget(suits, firstNode);
    if (firstNode.tileType != TileType::Empty || gridGraph() == nullptr) {
        return std::nullopt;
    }
    // Targets come farthest first and the last success wins: the nearest reachable bus cell.
    std::vector<Node*> result;
    for (Node* target : targets) {
        if (auto path = AStar::Search(*gridGraph(), &firstNode, target)) {
            result = std::move(*path);
        }
    }
    if (!result.empty()) {
        result.insert(result.begin(), &firstNode);
    }
    return result;
}

std::vector<Node*> GridManager::MakePath(Node* anchor, int i) {
    Node* goal = GetNode(i, 0);
    if (gridGraph() == nullptr || !anchor || !goal) {
        return {};
    }
    const std::vector<Node*>* path = AStar::Search(*gridGraph(), anchor, goal, anchor->currentBus);
    return path ? *path : std::vector<Node*>{};
}
