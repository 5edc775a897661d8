/*
 * Runs both path searches through one routine, Run, which differs between them only in the
 * successor rule passed in and the Collections it works on. A Search clears its collections, Run
 * queues nodes by steps so far plus Manhattan distance left, and the path is read back from the
 * goal through cameFrom. The caller gets a pointer into those static collections, so a path to be
 * kept past the next search of its kind must be copied.
 */
#include "game/grid/AStar.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

// Manhattan distance in whole steps.
int StepsBetween(const Node& a, const Node& b) {
    return std::abs(a.Position.x - b.Position.x) + std::abs(a.Position.y - b.Position.y);
}

} // namespace

void AStar::Frontier::Clear(size_t capacity, int firstPriority) {
    // The queues only grow, and always together, so the swap in Dequeue cannot leave one of them
    // shorter than the other.
    if (now.size() < capacity) {
        now.resize(capacity);
        later.resize(capacity);
    }
    nowNext = 0;
    nowEnd = 0;
    laterEnd = 0;
    priority = firstPriority;
}

void AStar::Frontier::Enqueue(Node* node, int entryPriority) {
    if (entryPriority == priority) {
        assert(nowEnd < now.size() && "a node twice at one priority");
        now[nowEnd++] = node;
        return;
    }
    assert(entryPriority == priority + 2 && laterEnd < later.size() && "a priority the steps cannot give");
    later[laterEnd++] = node;
}

Node* AStar::Frontier::Dequeue(int& entryPriority) {
    // The current priority is used up, so the waiting queue takes its place. With the goal 3 steps
    // off, the start enters at 3; a step away from the goal costs 1 + 4 = 5 and waits in `later`
    // until every 3 has left.
    if (nowNext == nowEnd) {
        std::swap(now, later);
        nowNext = 0;
        nowEnd = laterEnd;
        laterEnd = 0;
        priority += 2;
    }
    entryPriority = priority;
    return now[nowNext++];
}

void AStar::Collections::Clear(const GridGraph& graph, int firstPriority) {
    const size_t count = static_cast<size_t>(graph.Width) * graph.Height;
    // Fresh slots carry stamp 0, which no search uses, so they count as unreached. Slots left by a
    // grid of another height are harmless for the same reason: their stamps are old.
    if (cells.size() < count) {
        cells.resize(count);
    }
    if (++search == 0) {
        // the count came round: no stamp left from before may pass for this search's
        std::fill(cells.begin(), cells.end(), Reach{});
        search = 1;
    }
    height = graph.Height;
    frontier.Clear(count, firstPriority);
    path.clear();
}

AStar::Reach& AStar::Collections::At(const Node& node) {
    // With height 5, node (2, 3) has slot 2 * 5 + 3 = 13. The height is the one Clear took from
    // the graph, so Clear must come first.
    const size_t slot = static_cast<size_t>(node.Position.x) * height + node.Position.y;
    assert(slot < cells.size() && "node of another graph");
    return cells[slot];
}

float AStar::Heuristic(const Node& a, const Node& b) {
    return static_cast<float>(StepsBetween(a, b));
}

template <typename VisitSuccessors>
bool AStar::Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors) {
    work.frontier.Enqueue(start, StepsBetween(*start, *goal));
    // At cost 0 no way back to the start can be cheaper, so it is never queued again.
    work.At(*start) = Reach{work.search, 0, start};

    Node* current = start;
    while (!work.frontier.Empty()) {
        int priority = 0;
        current = work.frontier.Dequeue(priority);
        if (current == goal) {
            break;
        }
        const int cost = work.At(*current).cost;
        // If a node with 2 steps left falls from cost 5 to 3, its entry at 5 leaves first and the
        // one at 7 is dropped here.
        if (priority > cost + StepsBetween(*current, *goal)) {
            // an older entry of a node reached more cheaply since: its successors were tried from there
            continue;
        }
        const int newCost = cost + 1;
        visitSuccessors(*current, [&](Node& next) {
            Reach& known = work.At(next);
            // The comparison must stay strict. An equally long way would queue the node twice at
            // one priority, beyond what the queues are sized for; as it is, the way found first
            // stands, so ties follow the successor order.
            if (known.search != work.search || newCost < known.cost) {
                known = Reach{work.search, newCost, current};
                work.frontier.Enqueue(&next, newCost + StepsBetween(next, *goal));
                next.Priority = static_cast<float>(newCost);
            }
        });
    }
    if (current != goal) {
        return false; // the frontier ran dry
    }
    // Walks goal to start, leaving the start out: for start, A, goal it collects goal, A, and the
    // reversal gives A, goal.
    for (Node* node = current; node != start; node = work.At(*node).cameFrom) {
        work.path.push_back(node);
    }
    std::reverse(work.path.begin(), work.path.end());
    // Empty here only when start is goal, which both searches report as null.
    return !work.path.empty();
}

const std::vector<Node*>* AStar::Search(GridGraph& graph, Node* start, Node* goal) {
    if (start == nullptr || goal == nullptr) {
        return nullptr;
    }
    Collections& work = PassengerCollections();
    work.Clear(graph, StepsBetween(*start, *goal));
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
    work.Clear(graph, StepsBetween(*start, *goal));
    auto successors = [&](const Node& n, auto visit) { graph.VisitNeighbours(n, *goal, bus, visit); };
    if (!Run(work, start, goal, successors)) {
        return nullptr;
    }
    return &work.path;
}

// Kept apart from the passengers' collections, so a passenger search leaves the last bus path
// intact.
AStar::Collections& AStar::BusCollections() {
    static Collections collections;
    return collections;
}

AStar::Collections& AStar::PassengerCollections() {
    static Collections collections;
    return collections;
}
