#pragma once

#include "game/grid/GridGraph.h"

#include <optional>
#include <vector>

class Bus;

// Shortest paths over the grid in four directions, every step costing 1. A path runs from the first
// step to the goal: it never holds the start node, and its last node is the goal.
class AStar {
public:
    // Passenger walk onto a bus cell, entered only across the bus. Returns the class-wide path, valid
    // until the next passenger search; null when there is no path or start is goal. Its working
    // collections are class-wide and kept between calls; not reentrant.
    static const std::vector<Node*>* Search(GridGraph& graph, Node* start, Node* goal);
    // Drive of a bus: any free cell, and the goal cell whatever stands on it. Returns the class-wide
    // path, valid until the next bus search; null when there is no path or start is goal. Not
    // reentrant.
    static const std::vector<Node*>* Search(GridGraph& graph, Node* start, Node* goal, const Bus* bus);
    // Manhattan distance between the two cells.
    static float Heuristic(const Node& a, const Node& b);

private:
    // The open set: lowest priority first, first queued among equals, as a heap ordered so would give.
    // A priority is the steps so far plus the Manhattan distance left; one step changes the first by 1
    // and the second by 1 either way, so a successor's priority is its node's or two more. Only those
    // two priorities ever wait, each in its own first-in first-out queue, and nothing is sorted.
    class Frontier {
    public:
        // Empties it for at most `capacity` nodes, the first entry to come at the given priority.
        void Clear(size_t capacity, int firstPriority);
        void Enqueue(Node* node, int priority);
        // The entry to leave next and its priority; the frontier must not be empty.
        Node* Dequeue(int& priority);
        bool Empty() const { return nowNext == nowEnd && laterEnd == 0; }

    private:
        // A node waits at most once at each priority: a cheaper way to it has a lower one.
        std::vector<Node*> now;   // entries at `priority`, those before nowNext have left
        std::vector<Node*> later; // entries at `priority` + 2
        size_t nowNext = 0;
        size_t nowEnd = 0;
        size_t laterEnd = 0;
        int priority = 0;
    };

    // What one search knows of a cell: its slot is x * height + y. A cell is reached in this search
    // when its `search` is the collections' number; a new search only counts on, and clears nothing.
    struct Reach {
        unsigned search = 0;
        int cost = 0;
        Node* cameFrom = nullptr;
    };

    // The working collections of one search, kept between calls.
    struct Collections {
        std::vector<Reach> cells;
        unsigned search = 0;
        Frontier frontier;
        std::vector<Node*> path;
        int height = 0;

        // Starts a new search on the graph: nothing reached, an empty path and frontier.
        void Clear(const GridGraph& graph, int firstPriority);
        Reach& At(const Node& node);
    };

    // Runs the search with the given successor rule (which visits the successors of a node) and leaves
    // the path in `work.path`, empty when it does not reach the goal; true when it reaches it.
    template <typename VisitSuccessors>
    static bool Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors);

    // The collections of the two searches, created on first use.
    static Collections& BusCollections();
    static Collections& PassengerCollections();
};
