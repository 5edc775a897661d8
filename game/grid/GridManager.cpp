/*
 * Answers questions about the current grid through static functions that look up the scene's
 * instance on each call and fall back to 0, false or null without one. Only CreateGrid makes the
 * instance. Lookups by cell go through GetNode, which turns a cell outside the grid into null
 * before GridGraph::Grid can assert on it.
 */
#include "game/grid/GridManager.h"

#include "engine/scene/GameObject.h"
#include "game/flow/LevelData.h"
#include "game/grid/Tile.h"

namespace {

glm::ivec2 Along(BusDirection direction) {
    return direction == BusDirection::Horizontal ? glm::ivec2(1, 0) : glm::ivec2(0, 1);
}

} // namespace

int GridManager::gridWidth() {
    const GridManager* grid = Instance();
    return grid != nullptr ? grid->width : 0;
}

int GridManager::gridHeight() {
    const GridManager* grid = Instance();
    return grid != nullptr ? grid->height : 0;
}

GridGraph* GridManager::gridGraph() {
    GridManager* grid = Instance();
    return grid != nullptr ? grid->graph.get() : nullptr;
}

void GridManager::CreateGrid(int width, int height) {
    GridManager& grid = FindOrCreate();
    grid.width = width;
    grid.height = height;
    // The old graph and its nodes are destroyed here, so node pointers taken before this call must
    // not be used after it.
    grid.graph = std::make_unique<GridGraph>(width, height);
}

Node* GridManager::GetNode(int x, int y) {
    GridManager* grid = Instance();
    if (grid == nullptr || grid->graph == nullptr || x < 0 || x >= grid->width || y < 0 ||
        y >= grid->height) {
        return nullptr;
    }
    return &grid->graph->Grid(x, y);
}

Node* GridManager::GetLastNode() {
    // Without a grid this asks for (-1, -1), which GetNode answers with null.
    return GetNode(gridWidth() - 1, gridHeight() - 1);
}

bool GridManager::IsInBounds(int x, int y) {
    return 0 <= x && x < gridWidth() && 0 <= y && y < gridHeight();
}

bool GridManager::IsBoundsInside(const Node* node, BusDirection direction) {
    if (node == nullptr) {
        return false;
    }
    if (direction == BusDirection::Vertical) {
        // Tests the far side only: with height 6, y = 4 passes and y = 5 does not.
        return node->Position.y + 1 < gridHeight();
    }
    return node->Position.x + 1 < gridWidth();
}

Node* GridManager::GetNextNodeForLongBus(const Node* node, BusDirection direction) {
    if (!IsBoundsInside(node, direction)) {
        return nullptr;
    }
    glm::ivec2 next = node->Position + Along(direction);
    return GetNode(next.x, next.y);
}

Node* GridManager::GetPrevNodeForLongBus(const Node* node, BusDirection direction) {
    if (!IsBoundsInside(node, direction)) {
        return nullptr;
    }
    glm::ivec2 previous = node->Position - Along(direction);
    // The test above looks forward, so GetNode catches the near edge: from x = 0 a Horizontal step
    // back gives -1 and null.
    return GetNode(previous.x, previous.y);
}

Tile* GridManager::GetTileObject(glm::vec2 queuePosition) {
    const glm::ivec2 cell = CellOf(queuePosition);
    Node* node = GetNode(cell.x, cell.y);
    if (node == nullptr || node->tileObject == nullptr) {
        return nullptr;
    }
    return node->tileObject->GetComponent<Tile>();
}

Node* GridManager::GetNodeFromTile(const Tile& tile) {
    return GetNode(tile.x, tile.y);
}

void GridManager::ClearNode(Node* node) {
    if (node == nullptr) {
        return;
    }
    // The fields go together: path searches read tileType to see whether a cell is free and
    // occupant for the side to board from. GetTileObject finds no tile here afterwards.
    node->currentBus = nullptr;
    node->occupant = nullptr;
    node->tileObject = nullptr;
    node->tileType = TileType::Empty;
}
