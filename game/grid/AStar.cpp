#include "game/grid/AStar.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <limits>

namespace {

constexpr float noCost = std::numeric_limits<float>::infinity(); // above every cost found

} // namespace

void AStar::Frontier::Clear() {
    lowest.clear();
    higher.clear();
    started = false;
}

inline void AStar::Frontier::Enqueue(Node* node, float entryPriority) {
    if (!started) {
        priority = entryPriority;
        started = true;
    }
    assert((entryPriority == priority || entryPriority == priority + 2.0f) &&
           "a step costs 1 and the heuristic changes by 1");
    (entryPriority == priority ? lowest : higher).push_back(node);
}

inline float AStar::Frontier::PeekPriority() {
    if (lowest.empty()) {
        std::swap(lowest, higher);
        priority += 2.0f;
    }
    return priority;
}

inline Node* AStar::Frontier::Dequeue() {
    PeekPriority();
    Node* node = lowest.back();
    lowest.pop_back();
    return node;
}

void AStar::Collections::Clear(const GridGraph& graph) {
    size_t cells = static_cast<size_t>(graph.Width) * graph.Height;
    came_from.assign(cells, nullptr);
    cost_so_far.assign(cells, noCost);
    path.clear();
    frontier.Clear();
    height = graph.Height;
}

float AStar::Heuristic(const Node& a, const Node& b) {
    return static_cast<float>(std::abs(a.Position.x - b.Position.x) + std::abs(a.Position.y - b.Position.y));
}

template <typename VisitSuccessors>
bool AStar::Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors) {
    // the collections' slots held in locals, so that the loop keeps them in registers
    const size_t height = static_cast<size_t>(work.height);
    Node** const cameFrom = work.came_from.data();
    float* const costSoFar = work.cost_so_far.data();
    auto slot = [height](const Node& node) {
        return static_cast<size_t>(node.Position.x) * height + static_cast<size_t>(node.Position.y);
    };
    const glm::ivec2 goalCell = goal->Position;
    auto heuristic = [goalCell](const Node& node) {
        return static_cast<float>(std::abs(node.Position.x - goalCell.x) +
                                  std::abs(node.Position.y - goalCell.y));
    };
    Frontier& frontier = work.frontier;

    // the start is the only entry, taken first whatever its priority: it gets the one its successors'
    // follow from
    frontier.Enqueue(start, heuristic(*start));
    cameFrom[slot(*start)] = start;
    costSoFar[slot(*start)] = 0.0f;

    Node* current = start;
    while (!frontier.Empty()) {
        const float priority = frontier.PeekPriority();
        current = frontier.Dequeue();
        if (current == goal) {
            break;
        }
        const float cost = costSoFar[slot(*current)];
        if (priority > cost + heuristic(*current)) {
            // an older entry of a node reached more cheaply since: its successors were tried from there
            continue;
        }
        const float newCost = cost + 1.0f;
        visitSuccessors(*current, [&](Node& next) {
            const size_t at = slot(next);
            float& known = costSoFar[at];
            if (newCost < known) {
                known = newCost;
                cameFrom[at] = current;
                frontier.Enqueue(&next, newCost + heuristic(next));
                next.Priority = newCost;
            }
        });
    }
    if (current != goal) {
        return false; // the frontier ran dry
    }
    for (Node* node = current; node != start; node = cameFrom[slot(*node)]) {
        work.path.push_back(node);
    }
    std::reverse(work.path.begin(), work.path.end());
    return !work.path.empty();
}

const std::vector<Node*>* AStar::Search(GridGraph& graph, Node* start, Node* goal) {
    if (start == nullptr || goal == nullptr) {
        return nullptr;
    }
    Collections& work = PassengerCollections();
    work.Clear(graph);
    auto successors = [&](const Node& n, auto visit) { graph.VisitNeighbours(n, *goal, visit); };
    if (!Run(work, start, goal, successors)) {
        return nullptr;
    }
    return &work.path;
}

const std::vector<Node*>* AStar::Search(GridGraph& graph, Node* start, Node* goal, const Bus* bus) {
    if (start == nullptr || goal == nullptr) {
        return nullptr;
    }
    Collections& work = BusCollections();
    work.Clear(graph);
    auto successors = [&](const Node& n, auto visit) { graph.VisitNeighbours(n, *goal, bus, visit); };
    if (!Run(work, start, goal, successors)) {
        return nullptr;
    }
    return &work.path;
}

AStar::Collections& AStar::BusCollections() {
    static Collections collections;
    return collections;
}

AStar::Collections& AStar::PassengerCollections() {
    static Collections collections;
    return collections;
}
