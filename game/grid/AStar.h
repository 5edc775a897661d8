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
    // The open set: lowest priority first, last queued first among equals. A priority is the steps so
    // far plus the Manhattan distance left; a step costs 1 and changes that distance by 1 either way,
    // so a successor's priority is that of the entry taken or 2 more. The entries wait in two stacks,
    // of the lowest priority and of the one 2 above it, and nothing is sorted. Taking the newest among
    // equals follows the latest step on towards the goal, so on an open lot the search expands little
    // beyond the path it returns.
    class Frontier {
    public:
        void Clear();
        void Enqueue(Node* node, float priority);
        Node* Dequeue();
        float PeekPriority();
        bool Empty() const { return lowest.empty() && higher.empty(); }

    private:
        std::vector<Node*> lowest; // entries of the lowest priority, the newest last
        std::vector<Node*> higher; // entries of the lowest priority + 2
        float priority = 0.0f;     // the lowest priority
        bool started = false;      // an entry came since the last Clear (and set the priority)
    };

    // The working collections of one search, keyed by node identity: came_from and cost_so_far hold one
    // slot per cell of the graph searched (null and an infinite cost for a node not reached yet).
    struct Collections {
        std::vector<Node*> came_from;
        std::vector<float> cost_so_far;
        Frontier frontier;
        std::vector<Node*> path;
        int height = 0; // rows of the graph searched: a node's slot is x * height + y

        // Empties every collection and sizes the slots for the graph.
        void Clear(const GridGraph& graph);
    };

    // Runs the search with the given successor rule (which visits the successors of a node) and leaves
    // the path in `work.path`, empty when it does not reach the goal; true when it reaches it.
    template <typename VisitSuccessors>
    static bool Run(Collections& work, Node* start, Node* goal, VisitSuccessors visitSuccessors);

    // The collections of the two searches, created on first use.
    static Collections& BusCollections();
    static Collections& PassengerCollections();
};
