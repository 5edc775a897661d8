#pragma once

#include "game/grid/Node.h"

#include <glm/vec2.hpp>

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
    // A step into any cell but the end is allowed; into the end cell only across the bus on it: along y
    // for a Horizontal bus, along x for a Vertical one. False when no bus stands on the end cell.
    bool CheckEndPointDirection(const Node& id, const Node& end, glm::vec2 direction) const;
    // Cost of one step onto b: always 1.
    float Cost(const Node& b) const;

private:
    // Passable in-bounds steps from n, in successor order, kept when `allowStep` agrees.
    template <typename AllowStep>
    std::vector<Node*> Steps(const Node& n, const Node& end, AllowStep allowStep);

    std::vector<Node> nodes; // column-major: [x * Height + y]
};
