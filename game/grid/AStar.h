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
    // Every priority here is a whole number (steps so far plus the Manhattan distance), so the entries
    // wait in one first-in first-out bucket per priority and nothing is sorted.
    class Frontier {
    public:
        // Empties it and makes room for priorities up to maxPriority.
        void Clear(size_t maxPriority);
        void Enqueue(Node* node, float priority);
        Node* Dequeue();
        float PeekPriority();
        bool Empty() const { return queued == 0; }

    private:
        struct Bucket {
            std::vector<Node*> entries;
            size_t next = 0; // entries before it have left
        };
        std::vector<Bucket> buckets;
        size_t lowest = 0;  // no bucket below it holds a waiting entry
        size_t highest = 0; // no bucket above it was used since the last Clear
        size_t queued = 0;
    };

    // The working collections of one search, keyed by node identity: came_from and cost_so_far hold one
    // slot per cell of the graph searched (null and no cost for a node not reached yet).
    struct Collections {
        std::vector<Node*> came_from;
        std::vector<float> cost_so_far;
        Frontier frontier;
        std::vector<Node*> path;
        int height = 0; // rows of the graph searched: a node's slot is x * height + y

        // Empties every collection and sizes the slots for the graph.
        void Clear(const GridGraph& graph);
        size_t Slot(const Node& node) const;
    };

    // Runs the search with the given successor rule (which visits the successors of a node) and leaves
    // the path in `work.path`, empty when it does not reach the goal; true when it reaches it.
    template <typename VisitSuccessors>
    static bool Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors);

    // The collections of the two searches, created on first use.
    static Collections& BusCollections();
    static Collections& PassengerCollections();
};
