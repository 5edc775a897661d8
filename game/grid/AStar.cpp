#include "game/grid/AStar.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

constexpr float noCost = -1.0f;

} // namespace

void AStar::Collections::Clear(const GridGraph& graph) {
    size_t cells = static_cast<size_t>(graph.Width) * graph.Height;
    came_from.assign(cells, nullptr);
    cost_so_far.assign(cells, noCost);
    path.clear();
    frontier.Clear();
    height = graph.Height;
}

size_t AStar::Collections::Slot(const Node& node) const {
    size_t slot = static_cast<size_t>(node.Position.x) * height + node.Position.y;
    assert(slot < came_from.size() && "node of another graph");
    return slot;
}

float AStar::Heuristic(const Node& a, const Node& b) {
    return static_cast<float>(std::abs(a.Position.x - b.Position.x) + std::abs(a.Position.y - b.Position.y));
}

template <typename Successors>
bool AStar::Run(Collections& work, Node* start, Node* goal, Successors successors) {
    work.frontier.Enqueue(start, 0.0f);
    work.came_from[work.Slot(*start)] = start;
    work.cost_so_far[work.Slot(*start)] = 0.0f;

    Node* current = start;
    while (!work.frontier.Empty()) {
        current = work.frontier.Dequeue();
        if (current == goal) {
            break;
        }
        // no closed set: a node taken again is expanded against the best costs known by then
        for (Node* next : successors(*current)) {
            float newCost = work.cost_so_far[work.Slot(*current)] + 1.0f;
            float& known = work.cost_so_far[work.Slot(*next)];
            if (known == noCost || newCost < known) {
                known = newCost;
                work.came_from[work.Slot(*next)] = current;
                work.frontier.Enqueue(next, newCost + Heuristic(*next, *goal));
                next->Priority = newCost;
            }
        }
    }

    // when the frontier ran dry, this rebuilds the way to the last node taken, which is not the goal
    for (Node* node = current; node != start; node = work.came_from[work.Slot(*node)]) {
        work.path.push_back(node);
    }
    std::reverse(work.path.begin(), work.path.end());
    return !work.path.empty() && work.path.back()->Position == goal->Position;
}

std::optional<std::vector<Node*>> AStar::Search(GridGraph& graph, Node* start, Node* goal) {
    if (start == nullptr || goal == nullptr) {
        return std::nullopt;
    }
    Collections work;
    work.Clear(graph);
    if (!Run(work, start, goal, [&](const Node& n) { return graph.Neighbours(n, *goal); })) {
        return std::nullopt;
    }
    return std::move(work.path);
}

const std::vector<Node*>* AStar::Search(GridGraph& graph, Node* start, Node* goal, const Bus* bus) {
    if (start == nullptr || goal == nullptr) {
        return nullptr;
    }
    Collections& work = BusCollections();
    work.Clear(graph);
    if (!Run(work, start, goal, [&](const Node& n) { return graph.Neighbours(n, *goal, bus); })) {
        return nullptr;
    }
    return &work.path;
}

AStar::Collections& AStar::BusCollections() {
    static Collections collections;
    return collections;
}
