#include "game/grid/AStar.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

constexpr float noCost = -1.0f;

} // namespace

void AStar::Frontier::Clear(size_t maxPriority) {
    for (size_t i = 0; i <= highest && i < buckets.size(); ++i) {
        buckets[i].entries.clear();
        buckets[i].next = 0;
    }
    if (buckets.size() <= maxPriority) {
        buckets.resize(maxPriority + 1);
    }
    lowest = 0;
    highest = 0;
    queued = 0;
}

void AStar::Frontier::Enqueue(Node* node, float priority) {
    const auto bucket = static_cast<size_t>(priority);
    assert(static_cast<float>(bucket) == priority && bucket < buckets.size() && "a whole, bounded priority");
    buckets[bucket].entries.push_back(node);
    lowest = std::min(lowest, bucket);
    highest = std::max(highest, bucket);
    ++queued;
}

float AStar::Frontier::PeekPriority() {
    while (buckets[lowest].next == buckets[lowest].entries.size()) {
        ++lowest;
    }
    return static_cast<float>(lowest);
}

Node* AStar::Frontier::Dequeue() {
    PeekPriority();
    Bucket& bucket = buckets[lowest];
    --queued;
    return bucket.entries[bucket.next++];
}

void AStar::Collections::Clear(const GridGraph& graph) {
    size_t cells = static_cast<size_t>(graph.Width) * graph.Height;
    came_from.assign(cells, nullptr);
    cost_so_far.assign(cells, noCost);
    path.clear();
    // a cost never passes the number of cells, nor the distance the lot's width and height
    frontier.Clear(cells + static_cast<size_t>(graph.Width + graph.Height));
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

template <typename VisitSuccessors>
bool AStar::Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors) {
    work.frontier.Enqueue(start, 0.0f);
    work.came_from[work.Slot(*start)] = start;
    work.cost_so_far[work.Slot(*start)] = 0.0f;

    Node* current = start;
    while (!work.frontier.Empty()) {
        const float priority = work.frontier.PeekPriority();
        current = work.frontier.Dequeue();
        if (current == goal) {
            break;
        }
        const float cost = work.cost_so_far[work.Slot(*current)];
        if (priority > cost + Heuristic(*current, *goal)) {
            // an older entry of a node reached more cheaply since: its successors were tried from there
            continue;
        }
        visitSuccessors(*current, [&](Node& next) {
            const float newCost = cost + 1.0f;
            float& known = work.cost_so_far[work.Slot(next)];
            if (known == noCost || newCost < known) {
                known = newCost;
                work.came_from[work.Slot(next)] = current;
                work.frontier.Enqueue(&next, newCost + Heuristic(next, *goal));
                next.Priority = newCost;
            }
        });
    }
    if (current != goal) {
        return false; // the frontier ran dry
    }
    for (Node* node = current; node != start; node = work.came_from[work.Slot(*node)]) {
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
