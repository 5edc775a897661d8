#pragma once

#include "game/grid/GridGraph.h"

#include <glm/vec2.hpp>

#include <memory>

class Tile;

// Owner of the current level's grid; all class-wide, one grid at a time. Building a level replaces it.
class GridManager {
public:
    static inline int gridWidth = 0;                    // columns of the current grid
    static inline int gridHeight = 0;                   // rows of the current grid
    static inline std::unique_ptr<GridGraph> gridGraph; // the current grid; null before the first level

    // Replaces the grid with a new one of that size, every cell Empty.
    static void CreateGrid(int width, int height);
    // The node at (x, y); null outside the grid (or when there is none).
    static Node* GetNode(int x, int y);
    // The last cell (gridWidth - 1, gridHeight - 1), where the main queues enter the grid.
    static Node* GetLastNode();
    // 0 <= x < gridWidth and 0 <= y < gridHeight.
    static bool IsInBounds(int x, int y);
    // The cell after the node along the direction (x + 1 for Horizontal, y + 1 for Vertical) is inside.
    static bool IsBoundsInside(const Node* node, BusDirection direction);
    // The cell after the node along the direction; null unless IsBoundsInside.
    static Node* GetNextNodeForLongBus(const Node* node, BusDirection direction);
    // The cell before the node along the direction; null unless IsBoundsInside (the forward test) and
    // null when that cell is outside.
    static Node* GetPrevNodeForLongBus(const Node* node, BusDirection direction);
    // The Tile of the tile object of the cell at the truncated position; null when the cell is outside
    // the grid or has no tile.
    static Tile* GetTileObject(glm::vec2 queuePosition);
    // The node of the tile's cell; null when the cell is outside the grid.
    static Node* GetNodeFromTile(const Tile& tile);
    // Empties the cell and drops its tile object reference; ignores null.
    static void ClearNode(Node* node);
};
