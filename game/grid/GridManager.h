#pragma once

#include "engine/core/FunctionRef.h"
#include "game/core/SceneSingleton.h"
#include "game/grid/GridGraph.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Transform;
}
class Bus;
class Tile;

// Owner of the current level's grid, one per scene; building a level replaces the grid. The operations
// are class-wide and act on the running scene's grid: before the first CreateGrid (or with no scene) there
// is none, so every cell is outside.
class GridManager : public SceneSingleton<GridManager> {
public:
    static int gridWidth();        // columns of the current grid; 0 without one
    static int gridHeight();       // rows of the current grid; 0 without one
    static GridGraph* gridGraph(); // the current grid; null before the first level

    // Replaces the running scene's grid with a new one of that size, every cell Empty; the scene's
    // GridManager object is made on first use.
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

    // Nearest-place searches for a dropped bus (GridManager_busSearch.cpp). Cells are scanned column by
    // column, each from row 0 up, and compared by straight-line distance to the transform's position.
    // The Empty cell nearest to the transform (the earlier one on a tie); null when no cell is Empty.
    static Node* GetClosestNodeForShortBus(const engine::Transform& transform);
    // The anchor whose cell and next cell along the direction are inside and free for the bus, with the
    // middle of the two cells nearest to the transform (the later one on a tie); null when none is.
    static Node* GetClosestNodeForLongBus(const engine::Transform& transform, BusDirection direction,
                                          const Bus* bus);
    // As for a long bus, with the previous cell inside and free for the bus too.
    static Node* GetClosestNodeForVeryLongBus(const engine::Transform& transform, BusDirection direction,
                                              const Bus* bus);

    // Walk targets (GridManager_walkTargets.cpp). The walker says which buses suit it; the grid only
    // hands it the bus of each Bus cell.
    using BusSuits = engine::FunctionRef<bool(Bus&)>;
    // The cells of suitable buses, farthest from firstNode first (on a tie the later-scanned cell first).
    static std::vector<Node*> GetTarget(BusSuits suits, const Node& firstNode);
    // [firstNode] when a suitable bus stands on the head cell in the orientation the head cell's queue
    // direction asks for (Left or Right: Vertical; otherwise Horizontal); empty (no list) otherwise.
    static std::optional<std::vector<Node*>> CanHaveTargetLastTile(BusSuits suits, Node& firstNode);
    // The walk from the head cell to the reachable suitable bus cell nearest to it: the head cell, the
    // cells between and the bus cell. No list when the head cell is not Empty; an empty list when no bus
    // is reachable.
    static std::optional<std::vector<Node*>> MakePath(BusSuits suits, Node& firstNode);
    // The walk a queue's head takes from the head cell: CanHaveTargetLastTile's when there is one, else
    // MakePath's, the targets found once for both. Written into `walk` (the caller's, kept for its
    // capacity); false when neither gives a walk.
    static bool FindWalk(BusSuits suits, Node& firstNode, std::vector<Node*>& walk);
    // The drive of a bus from its anchor cell to cell (i, 0) of the bottom row; empty when there is no
    // path or no anchor.
    static std::vector<Node*> MakePath(Node* anchor, int i);

private:
    // The three steps behind the walk targets, into the callers' lists.
    static void CollectTargets(BusSuits suits, const Node& firstNode, std::vector<Node*>& targets);
    static bool SuitsTheHeadCell(const std::vector<Node*>& targets, Node& firstNode);
    static void WalkToNearest(const std::vector<Node*>& targets, Node& firstNode, std::vector<Node*>& walk);

    int width = 0;
    int height = 0;
    std::unique_ptr<GridGraph> graph;
};
