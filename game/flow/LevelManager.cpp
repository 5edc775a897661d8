/*
 * Builds the objects of a level from its layout and clears the former level first. LoadLevel
 * drives it: it announces the end, stops running routines, returns the pooled objects, keeps its
 * own copy of the layout, runs the build steps and announces the new level. The steps share the
 * nodes of GridManager: CreateGrid sets them up, and the placements here look up a node, refuse
 * one that is not Empty and then mark it. Hence CreateGrid has to come before any step that asks
 * for a node or the grid's size. SpawnUnderLevel creates the objects and gives null when the scene
 * lacks a template.
 */
#include "game/flow/LevelManager.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/buses/Obstacle.h"
#include "game/buses/SpawnerTunnel.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/flow/ExitRoad.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelPool.h"
#include "game/grid/GridManager.h"
#include "game/grid/Tile.h"
#include "game/passengers/PeopleArea.h"
#include "game/passengers/SideWalk.h"

#include <cmath>

namespace {

// Sidewalk pieces of the last row: offsets from the cells they stand beside.
constexpr glm::vec3 kRightCornerOffset{5.5f, 0.0f, 6.25f};
// All four pieces share z 6.25, so they form one line beyond the last row. With 5 rows at the
// default spacing that row is at z 24 and the line at z 30.25.
constexpr glm::vec3 kRightCloseOffset{2.0f, 0.0f, 6.25f};
constexpr glm::vec3 kStraightOffset{0.0f, 0.0f, 6.25f};
constexpr glm::vec3 kCornerOffset{0.5f, 0.0f, 6.25f};
constexpr float kStationDistance = 10.0f;   // beyond the last row
constexpr float kBottomPartDistance = 2.5f; // below the first row
constexpr float kBottomPartColumns = 3.0f;  // the width of grid the bottom part's template is made for

} // namespace

// When registration fails the method stops before the event bus is resolved. LoadLevel uses
// _eventBus without a check, so Awake must have succeeded first.
void LevelManager::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
}

void LevelManager::LoadLevel(const LevelData& data, int level, int time, int difficulty) {
    // copied first: the old level's objects go now, and data may be CurrentLevel itself
    LevelData layout = data;
    // Fired while the old objects and CurrentLevel are still in place, so listeners can still look
    // at the level that ends. It also fires before the first level.
    _eventBus->Fire(GameEvents::OnLevelEnded{});
    if (StopQueueRoutines) {
        StopQueueRoutines();
    }
    // Routines stop before the objects go back to the pool; one still running, such as the
    // drive-off, would go on working with buses that are no longer in the level.
    StopAllRoutines();
    ClearLevel();
    CurrentLevel = std::move(layout);
    SpawnLevelObjects(CurrentLevel);
    // Comes last, so listeners find the grid, the objects and the camera already set up.
    _eventBus->Fire(GameEvents::OnLevelLoaded(level, time, difficulty));
}

bool LevelManager::LoadLevel(const std::string& layoutName, int level, int time, int difficulty) {
    const LevelData* data = GetLevelDataByName(layoutName);
    // An unknown name returns before anything is torn down, so the current level goes on.
    if (data == nullptr) {
        return false;
    }
    LoadLevel(*data, level, time, difficulty);
    return true;
}

const LevelData* LevelManager::GetLevelDataByName(const std::string& id) const {
    if (const LevelData* data = levelsList.Find(id)) {
        return data;
    }
    engine::Log::Error("LevelData not found GetLevelDataByName return null id: " + id);
    return nullptr;
}

// The sidewalk pointers refer to objects that have just gone back to the pool. CreateCornerPart
// sets them only when its pieces spawn, so without the reset a missing template would leave old
// pointers for CreateSidewalkHoles.
void LevelManager::ClearLevel() {
    LevelPool::DespawnAll();
    CurrentRightSideWalk = nullptr;
    CurrentCornerSideWalk = nullptr;
}

void LevelManager::SpawnLevelObjects(const LevelData& data) {
    // later steps see the cells marked by earlier ones: buses first, then what stands beside them
    CreateGrid(data);
    CreateBuses(data);
    CreateObstacles(data);
    CreateSpawners(data);
    CreatePeopleAreas(data);
    CreateBusStation();
    CreateBottomPart();
    CreateCornerPart();
    SetCamera(data);
    // Has to follow CreateBusStation, which moves QueuePoint to this level's station.
    if (AddPassangerToSpline) {
        AddPassangerToSpline(data);
    }
    // Needs the two strips that CreateCornerPart has stored.
    CreateSidewalkHoles(data);
}

// The object still belongs to the level pool and ClearLevel takes it back, so a caller must not
// delete it or use its pointer beyond that.
engine::GameObject* LevelManager::SpawnUnderLevel(const engine::Prefab* prefab, glm::vec3 position,
                                                  float yaw) {
    if (!IsTemplate(prefab)) {
        return nullptr;
    }
    return &LevelPool::Spawn(*prefab, position, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}),
                             levelParent);
}

void LevelManager::CreateGrid(const LevelData& data) {
    GridManager::CreateGrid(data.graphWidth, data.graphHeight);
    // Checked once for the whole grid: a 64 x 64 layout would otherwise log 4096 errors. It also
    // lets the loop use `tile` without a null check. Without tiles the build still goes on.
    if (!IsTemplate(&tileObject)) {
        engine::Log::Error("LevelManager: the scene has no tile template; the grid has no tiles");
        return;
    }
    for (int x = 0; x < data.graphWidth; ++x) {
        for (int y = 0; y < data.graphHeight; ++y) {
            const glm::vec3 position = CellPosition(x, y);
            engine::GameObject* tile = SpawnUnderLevel(&tileObject, position);
            tile->name = std::to_string(x) + " " + std::to_string(y);
            // Not checked for null, since x and y stay within the size just given to
            // GridManager::CreateGrid.
            Node* node = GridManager::GetNode(x, y);
            node->tileObject = tile;
            // At the default spacing, cell (2, 3) gets (11, 0, 18).
            node->worldPosition = position;
            if (Tile* specs = tile->GetComponent<Tile>()) {
                specs->SetTileSpecs(x, y);
            }
        }
    }
}

// A refused placement is logged by EmptyCell and its null result ignored, so the remaining
// obstacles are still placed.
void LevelManager::CreateObstacles(const LevelData& data) {
    for (const ObstacleSpecs& specs : data.Obstacles) {
        const glm::ivec2 cell = CellOf(specs.position);
        SpawnObstacle(cell.x, cell.y, specs.obstacleId, specs.isGroundObstacle);
    }
}

void LevelManager::CreateSpawners(const LevelData& data) {
    for (const SpawnerSpecs& specs : data.Spawners) {
        const glm::ivec2 cell = CellOf(specs.position);
        SpawnSpawnerTunnel(cell.x, cell.y, specs.direction, specs.colors);
    }
}

void LevelManager::CreatePeopleAreas(const LevelData& data) {
    for (const PeopleAreaSpecs& specs : data.PeopleAreas) {
        SpawnPeopleArea(specs.Position.x, specs.Position.y, specs.Color);
    }
}

namespace {

// The cell a placement names, when it is inside the grid and Empty; otherwise null and the error line.
Node* EmptyCell(int x, int y) {
    Node* node = GridManager::GetNode(x, y);
    if (node == nullptr) {
        engine::Log::Error("Cell ({}, {}) is outside the {} x {} grid", x, y, GridManager::gridWidth(),
                           GridManager::gridHeight());
        return nullptr;
    }
    // The tile type is the only record of what is taken: when two placements name one cell, the
    // first keeps it and the second is refused.
    if (node->tileType != TileType::Empty) {
        engine::Log::Error("Selected node is not empty!");
        return nullptr;
    }
    return node;
}

} // namespace

engine::GameObject* LevelManager::SpawnObstacle(int x, int y, int obstacleId, bool isGroundObstacle) {
    Node* node = EmptyCell(x, y);
    if (node == nullptr) {
        return nullptr;
    }
    glm::vec3 position = CellPosition(x, y);
    position.y = 0.1f;
    engine::GameObject* obstacle = SpawnUnderLevel(GameAssets::Obstacle(), position);
    if (::Obstacle* blocked = obstacle != nullptr ? obstacle->GetComponent<::Obstacle>() : nullptr) {
        blocked->SetObstacle(x, y, obstacleId);
    }
    // Set even when no object could be made, so the cell is blocked for later placements either
    // way.
    node->tileType = isGroundObstacle ? TileType::GroundObstacle : TileType::Obstacle;
    return obstacle;
}

engine::GameObject* LevelManager::SpawnSpawnerTunnel(int x, int y, BusDirection direction,
                                                     const std::vector<ColorsEnum>& colors) {
    Node* node = EmptyCell(x, y);
    if (node == nullptr) {
        return nullptr;
    }
    glm::vec3 position = CellPosition(x, y);
    position.y = 0.1f;
    engine::GameObject* tunnel = SpawnUnderLevel(GameAssets::TunnelSpawner(), position);
    // Marked before InitData, the reverse of SpawnObstacle's order, so InitData already finds its
    // cell as a Spawner.
    node->tileType = TileType::Spawner;
    if (SpawnerTunnel* spawner = tunnel != nullptr ? tunnel->GetComponent<SpawnerTunnel>() : nullptr) {
        spawner->InitData(x, y, direction, colors);
    }
    return tunnel;
}

engine::GameObject* LevelManager::SpawnPeopleArea(int x, int y, ColorsEnum color) {
    Node* node = EmptyCell(x, y);
    if (node == nullptr) {
        return nullptr;
    }
    engine::GameObject* area = SpawnUnderLevel(GameAssets::PeopleAreaPf(), CellPosition(x, y));
    node->tileType = TileType::PeopleArea;
    if (PeopleArea* crowd = area != nullptr ? area->GetComponent<PeopleArea>() : nullptr) {
        crowd->InitData(x, y, color);
    }
    return area;
}

// Five columns at the default spacing run from x 0 to 22, which gives 11; four give 8.25, between
// two columns.
float LevelManager::MidX() const {
    return (CellPosition(0, 0).x + CellPosition(GridManager::gridWidth() - 1, 0).x) / 2.0f;
}

void LevelManager::CreateBusStation() {
    const int lastRow = GridManager::gridHeight() - 1;
    const glm::vec3 position{MidX(), 0.0f, CellPosition(0, lastRow).z + kStationDistance};
    if (QueuePoint != nullptr) {
        QueuePoint->SetPosition(position);
    }
    SpawnUnderLevel(&busStation, position);
}

void LevelManager::CreateBottomPart() {
    engine::GameObject* bottom =
        SpawnUnderLevel(&BottomPart, {MidX(), 0.0f, CellPosition(0, 0).z - kBottomPartDistance});
    // Assigned before the null check, so a missing bottom part clears the road of the former
    // level.
    CurrentExitRoad = bottom != nullptr ? bottom->GetComponentInChildren<ExitRoad>() : nullptr;
    if (bottom == nullptr) {
        return;
    }
    // a pooled bottom part keeps the scale of its last level: the template's is the first one's
    if (!bottomPartScale) {
        bottomPartScale = bottom->transform().localScale();
    }
    // Always multiplies the stored template scale, on all three axes: 6 columns give 2.
    // Multiplying the current scale would double a reused part again at each 6-column level.
    bottom->transform().SetLocalScale(*bottomPartScale * (GridManager::gridWidth() / kBottomPartColumns));
}

// Lays the row from right to left. For 6 columns the corner stands at column 5, the closing piece
// at 4, straight pieces at 3, 2 and 1, and the other corner at 0. With 3 columns the loop adds no
// straight piece.
void LevelManager::CreateCornerPart() {
    const int w = GridManager::gridWidth();
    const int lastRow = GridManager::gridHeight() - 1;
    if (engine::GameObject* corner =
            SpawnUnderLevel(&rightCornerPart, CellPosition(w - 1, lastRow) + kRightCornerOffset)) {
        CurrentRightSideWalk = corner->GetComponentInChildren<SideWalk>();
    }
    SpawnUnderLevel(&rightCloseSideWalk, CellPosition(w - 2, lastRow) + kRightCloseOffset);
    for (int n = w - 3; n >= 1; --n) {
        SpawnUnderLevel(&straightSideWalk, CellPosition(n, lastRow) + kStraightOffset);
    }
    if (engine::GameObject* corner =
            SpawnUnderLevel(&cornerSideWalk, CellPosition(0, lastRow) + kCornerOffset)) {
        CurrentCornerSideWalk = corner->GetComponentInChildren<SideWalk>();
    }
}

// Sorts the queues by side and gives each strip the rows of its own. A queue at (0, 3) adds row 3
// to the left list; one at (5, 2.7) adds row 2 to the right, as floor drops the fraction.
void LevelManager::CreateSidewalkHoles(const LevelData& data) {
    tmpIntLeftList.clear();
    tmpIntRightList.clear();
    for (const QueueInfo& queue : data.queues) {
        const int row = CellCoordinate(std::floor(queue.position.y));
        // only a queue standing exactly on x = 0 is on the left; 0.9 is still on the right side
        (queue.position.x == 0.0f ? tmpIntLeftList : tmpIntRightList).push_back(row);
    }
    // A strip is null when its template is missing or has no SideWalk; the other one still gets
    // its tiles.
    if (CurrentRightSideWalk != nullptr) {
        CurrentRightSideWalk->CreateTiles(GridManager::gridHeight(), tmpIntRightList, yOffset);
    }
    if (CurrentCornerSideWalk != nullptr) {
        CurrentCornerSideWalk->CreateTiles(GridManager::gridHeight(), tmpIntLeftList, yOffset);
    }
}

void LevelManager::SetCamera(const LevelData& data) {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the step is skipped and the rest of the build still runs.
    if (camera == nullptr) {
        engine::Log::Error("LevelManager: the scene has no main camera");
        return;
    }
    // Position and angles are local, so a parent's transform would add to the layout's values.
    camera->transform().SetLocalPosition(data.cameraPos);
    camera->transform().SetLocalEulerAngles(data.cameraAngle);
    camera->orthographicSize = data.cameraSize;
    // Layouts are framed for a 540 x 960 screen; a taller phone sees more above and below, never less
    // of the lot's sides.
    camera->keepWidthBelowAspect = 540.0f / 960.0f;
}
