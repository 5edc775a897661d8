#pragma once

#include "game/grid/GridOccupant.h"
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

// Inline: both run for every step the path search tries.
inline bool GridGraph::Passable(const Node& id, const Node& end) const {
    return id.tileType == TileType::Empty || &id == &end;
}

inline bool GridGraph::CheckEndPointDirection(const Node& id, const Node& end, glm::vec2 direction) const {
    if (id.Position != end.Position) {
        return true;
    }
    // the passenger walk only ever ends on a bus cell; without a bus there is no side to board from
    if (end.occupant == nullptr) {
        return false;
    }
    if (end.occupant->direction == BusDirection::Horizontal) {
        return direction == glm::vec2(0, 1) || direction == glm::vec2(0, -1);
    }
    return direction == glm::vec2(1, 0) || direction == glm::vec2(-1, 0);
}

template <typename AllowStep, typename Visit>
void GridGraph::Steps(const Node& n, const Node& end, AllowStep allowStep, Visit visit) {
    // the four steps of kSteps written out: in column-major order a step along x moves Height nodes
    const size_t at = static_cast<size_t>(n.Position.x) * Height + n.Position.y;
    auto tryStep = [&](bool inside, size_t index, glm::ivec2 step) {
        if (!inside) {
            return;
        }
        Node& candidate = nodes[index];
        if (Passable(candidate, end) && allowStep(candidate, step)) {
            visit(candidate);
        }
    };
    const auto column = static_cast<size_t>(Height);
    tryStep(n.Position.x > 0, at - column, kSteps[0]);
    tryStep(n.Position.y + 1 < Height, at + 1, kSteps[1]);
    tryStep(n.Position.x + 1 < Width, at + column, kSteps[2]);
    tryStep(n.Position.y > 0, at - 1, kSteps[3]);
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
