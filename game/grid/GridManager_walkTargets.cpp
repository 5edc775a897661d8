// Where a passenger at the head of its queue may walk, and the drive of a bus at the end of a level.
#include "game/grid/GridManager.h"

#include "game/grid/AStar.h"
#include "game/grid/GridOccupant.h"

#include <glm/geometric.hpp>

#include <algorithm>

std::vector<Node*> GridManager::GetTarget(BusSuits suits, const Node& firstNode) {
    std::vector<Node*> targets;
    CollectTargets(suits, firstNode, targets);
    return targets;
}

std::optional<std::vector<Node*>> GridManager::CanHaveTargetLastTile(BusSuits suits, Node& firstNode) {
    if (SuitsTheHeadCell(GetTarget(suits, firstNode), firstNode)) {
        return std::vector<Node*>{&firstNode};
    }
    return std::nullopt;
}

std::optional<std::vector<Node*>> GridManager::MakePath(BusSuits suits, Node& firstNode) {
    const std::vector<Node*> targets = GetTarget(suits, firstNode);
    if (firstNode.tileType != TileType::Empty || gridGraph() == nullptr) {
        return std::nullopt;
    }
    std::vector<Node*> walk;
    WalkToNearest(targets, firstNode, walk);
    return walk;
}

bool GridManager::FindWalk(BusSuits suits, Node& firstNode, std::vector<Node*>& walk) {
    static std::vector<Node*> targets; // kept for its capacity; the game searches on one thread
    CollectTargets(suits, firstNode, targets);
    walk.clear();
    if (SuitsTheHeadCell(targets, firstNode)) {
        walk.push_back(&firstNode);
        return true;
    }
    if (firstNode.tileType != TileType::Empty || gridGraph() == nullptr) {
        return false;
    }
    WalkToNearest(targets, firstNode, walk);
    return !walk.empty();
}

void GridManager::CollectTargets(BusSuits suits, const Node& firstNode, std::vector<Node*>& targets) {
    // Nearest first, cells at one distance in grid order, then turned round. The keys are sorted in
    // place: a stable sort would take a buffer from the heap on every dispatch.
    struct Keyed {
        float distance;
        int order;
        Node* node;
    };
    static std::vector<Keyed> keyed; // kept for its capacity; the game searches on one thread
    keyed.clear();
    const glm::vec3 from = firstNode.worldPosition;
    for (int y = 0; y < gridHeight(); ++y) {
        for (int x = 0; x < gridWidth(); ++x) {
            Node* node = GetNode(x, y);
            if (node && node->tileType == TileType::Bus && node->currentBus && suits(*node->currentBus)) {
                keyed.push_back(
                    {glm::distance(node->worldPosition, from), static_cast<int>(keyed.size()), node});
            }
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    targets.clear();
    for (auto entry = keyed.rbegin(); entry != keyed.rend(); ++entry) {
        targets.push_back(entry->node);
    }
}

bool GridManager::SuitsTheHeadCell(const std::vector<Node*>& targets, Node& firstNode) {
    for (Node* target : targets) {
        if (target != &firstNode) {
            continue;
        }
        const bool fromTheSide = firstNode.QueueDirection == ::QueueDirection::Left ||
                                 firstNode.QueueDirection == ::QueueDirection::Right;
        const bool busIsVertical = target->occupant->direction == BusDirection::Vertical;
        if (fromTheSide == busIsVertical) {
            return true;
        }
    }
    return false;
}

void GridManager::WalkToNearest(const std::vector<Node*>& targets, Node& firstNode,
                                std::vector<Node*>& walk) {
    // Targets come farthest first: the last one reachable is the nearest, so the search runs from the
    // back and stops at the first way found.
    walk.clear();
    for (auto target = targets.rbegin(); target != targets.rend(); ++target) {
        if (const std::vector<Node*>* path = AStar::Search(*gridGraph(), &firstNode, *target)) {
            walk.push_back(&firstNode);
            walk.insert(walk.end(), path->begin(), path->end());
            return;
        }
    }
}

std::vector<Node*> GridManager::MakePath(Node* anchor, int i) {
    Node* goal = GetNode(i, 0);
    if (gridGraph() == nullptr || !anchor || !goal) {
        return {};
    }
    const std::vector<Node*>* path = AStar::Search(*gridGraph(), anchor, goal, anchor->currentBus);
    return path ? *path : std::vector<Node*>{};
}
