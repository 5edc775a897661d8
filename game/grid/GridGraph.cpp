/*
 * Builds the node array and gives checked access to it by cell. The list-returning Neighbours wrap
 * the VisitNeighbours templates, so both forms share one successor rule.
 */
#include "game/grid/GridGraph.h"

#include <array>
#include <cassert>

GridGraph::GridGraph(int w, int h) : Width(w), Height(h) {
    nodes.reserve(static_cast<size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0));
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            // The y loop must stay the inner one: Grid and Steps find a node at x * Height + y, so
            // with height 3 cell (2, 1) is the eighth node made, index 7.
            nodes.emplace_back(x, y);
        }
    }
}

Node& GridGraph::Grid(int x, int y) {
    assert(x >= 0 && y >= 0 && x < Width && y < Height && "grid cell outside the grid");
    return nodes[static_cast<size_t>(x) * Height + y];
}

const Node& GridGraph::Grid(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < Width && y < Height && "grid cell outside the grid");
    return nodes[static_cast<size_t>(x) * Height + y];
}

bool GridGraph::InBounds(glm::vec2 v) const {
    // Fractions count: with Width 5, x = 4.5 is inside and 5.0 is not.
    return 0.0f <= v.x && v.x < static_cast<float>(Width) && 0.0f <= v.y && v.y < static_cast<float>(Height);
}

std::vector<Node*> GridGraph::Neighbours(const Node& n, const Node& end) {
    std::vector<Node*> result;
    VisitNeighbours(n, end, [&](Node& next) { result.push_back(&next); });
    return result;
}

std::vector<Node*> GridGraph::Neighbours(const Node& n, const Node& end, const Bus* bus) {
    std::vector<Node*> result;
    VisitNeighbours(n, end, bus, [&](Node& next) { result.push_back(&next); });
    return result;
}

float GridGraph::Cost(const Node& b) const {
    return 1.0f;
}
