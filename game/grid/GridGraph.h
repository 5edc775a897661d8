#pragma once

#include "game/grid/Node.h"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

class Bus;

// The grid of one level: Width x Height nodes, indexed [x, y]. Nodes keep their addresses for the life
// of the graph, so the path search and buses hold pointers to them.
class GridGraph {
public:
    // Creates every node, Empty, column by column.
    GridGraph(int w, int h);
    GridGraph(const GridGraph&) = delete;
    GridGraph& operator=(const GridGraph&) = delete;

    int Width;
    int Height;

    // The node at [x, y]; the cell must lie inside the grid.
    Node& Grid(int x, int y);
    const Node& Grid(int x, int y) const;

    // 0 <= v.x < Width and 0 <= v.y < Height.
    bool InBounds(glm::vec2 v) const;
    // The cell may be entered: it is Empty, or it is the end of the search.
    bool Passable(const Node& id, const Node& end) const;

    // Successors for a passenger: in-bounds, passable steps left, up a row, right, down a row, entering
    // the end cell only across its bus.
    std::vector<Node*> Neighbours(const Node& n, const Node& end);
    // Successors for a bus driving off: the same steps without the entry-side rule.
    std::vector<Node*> Neighbours(const Node& n, const Node& end, const Bus* bus);
    // The same two successor rules, each successor handed to `visit` in order, with no list built.
    template <typename Visit> void VisitNeighbours(const Node& n, const Node& end, Visit visit);
    template <typename Visit>
    void VisitNeighbours(const Node& n, const Node& end, const Bus* bus, Visit visit);
    // A step into any cell but the end is allowed; into the end cell only across the bus on it: along y
    // for a Horizontal bus, along x for a Vertical one. False when no bus stands on the end cell.
    bool CheckEndPointDirection(const Node& id, const Node& end, glm::vec2 direction) const;
    // Cost of one step onto b: always 1.
    float Cost(const Node& b) const;

private:
    // Left, up a row, right, down a row: the fixed successor order.
    static constexpr std::array<glm::ivec2, 4> kSteps{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};

    // Passable in-bounds steps from n, in successor order, visited when `allowStep` agrees.
    template <typename AllowStep, typename Visit>
    void Steps(const Node& n, const Node& end, AllowStep allowStep, Visit visit);

    std::vector<Node> nodes; // column-major: [x * Height + y]
};

template <typename AllowStep, typename Visit>
void GridGraph::Steps(const Node& n, const Node& end, AllowStep allowStep, Visit visit) {
    for (glm::ivec2 step : kSteps) {
        const glm::ivec2 cell = n.Position + step;
        if (cell.x < 0 || cell.y < 0 || cell.x >= Width || cell.y >= Height) {
            continue;
        }
        Node& candidate = nodes[static_cast<size_t>(cell.x) * Height + cell.y];
        if (Passable(candidate, end) && allowStep(candidate, step)) {
            visit(candidate);
        }
    }
}

template <typename Visit> void GridGraph::VisitNeighbours(const Node& n, const Node& end, Visit visit) {
    Steps(
        n, end,
        [&](const Node& candidate, glm::ivec2 step) {
            return CheckEndPointDirection(candidate, end, glm::vec2(step));
        },
        visit);
}

template <typename Visit>
void GridGraph::VisitNeighbours(const Node& n, const Node& end, const Bus* bus, Visit visit) {
    Steps(
        n, end, [](const Node&, glm::ivec2) { return true; }, visit);
}
