#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Prefab.h"
#include "game/core/GameTypes.h"
#include "game/core/SceneSingleton.h"
#include "game/flow/LayoutList.h"
#include "game/flow/LevelData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class Bus;
class EventBus;
class ExitRoad;
class FakeBus;
class Node;
class SideWalk;

// Builds the scene of a level from its layout: the grid of tiles, the buses, obstacles, tunnels and people
// areas on it, the bus station, the decoration around the lot with its sidewalk, the camera and the
// queues; clears a level's objects before the next one; makes the ghost of a dragged bus. Every object
// comes from the level pool and hangs under levelParent.
class LevelManager : public SceneSingleton<LevelManager> {
public:
    // --- scene settings ---
    float xOffset =
        5.5f; // world spacing of cells along x: cell (x, y) stands at (x * xOffset, 0, y * yOffset)
    float yOffset = 6.0f;           // world spacing of cells along z
    engine::Prefab tileObject;      // tile of one cell (carries a Tile)
    engine::Prefab busStation;      // the station beyond the last row
    engine::Prefab BottomPart;      // decoration below the first row, scaled with the grid's width
    engine::Prefab rightCornerPart; // sidewalk pieces along the last row; the corner ones carry a SideWalk
    engine::Prefab rightCloseSideWalk;
    engine::Prefab straightSideWalk;
    engine::Prefab cornerSideWalk;
    engine::Transform* levelParent = nullptr; // parent of every object of the level
    engine::Transform* QueuePoint = nullptr;  // moved to the bus station at each build
    LayoutList levelsList;                    // every layout of the game

    // The queue manager's parts of a build and of a tear-down; it sets them when it is created (unset: the
    // level has no queues).
    std::function<void(const LevelData&)> AddPassangerToSpline;
    std::function<void()> StopQueueRoutines;

    // --- state of the current level ---
    LevelData CurrentLevel;                   // the layout being played
    SideWalk* CurrentRightSideWalk = nullptr; // the two sidewalk strips, set by the build
    SideWalk* CurrentCornerSideWalk = nullptr;
    ExitRoad* CurrentExitRoad = nullptr; // the bottom part's road the drive-off leaves by, if it has one
    std::vector<int> tmpIntLeftList;     // rows of the side queues, rebuilt at each build
    std::vector<int> tmpIntRightList;

    // Tears the current level down (fires OnLevelEnded), builds the layout and fires
    // OnLevelLoaded(level, time, difficulty); time in seconds, difficulty 0 normal, 1 hard, 2 impossible.
    void LoadLevel(const LevelData& data, int level, int time, int difficulty);
    // The same for the layout of that asset name in levelsList; false (and an error line) when none has it.
    bool LoadLevel(const std::string& layoutName, int level, int time, int difficulty);
    // The first layout of levelsList with exactly that asset name; null (and an error line) when none.
    const LevelData* GetLevelDataByName(const std::string& id) const;

    // Returns every object of the level pool (the old grid stays until the next CreateGrid).
    void ClearLevel();

    // The build steps, in the order of a build.
    void CreateGrid(const LevelData& data);
    void CreateBuses(const LevelData& data);
    void CreateObstacles(const LevelData& data);
    void CreateSpawners(const LevelData& data);
    void CreatePeopleAreas(const LevelData& data);
    void CreateBusStation();
    void CreateBottomPart();
    void CreateCornerPart();
    void SetCamera(const LevelData& data);
    void CreateSidewalkHoles(const LevelData& data);

    // A bus of the kind with its anchor on (x, y); null (and a log line) when its cells are taken.
    Bus* SpawnShortBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                       BusLockType busLockType);
    // A vertical long bus whose upper cell is outside the grid or holds a bus lies horizontally instead.
    Bus* SpawnLongBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                      BusLockType busLockType);
    // As the long bus; colours default to Blue (lower deck) and Orange (upper deck).
    Bus* SpawnDoubleLongBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                            BusLockType busLockType);
    // Anchor in the middle; a vertical one that does not fit vertically lies horizontally when it fits so;
    // one that fits neither way is refused.
    Bus* SpawnVeryLongBus(int x, int y, BusDirection direction, const std::vector<ColorsEnum>& colors,
                          BusLockType busLockType);
    // The objects standing on a cell that is not a bus; null (and an error line) when the cell is taken.
    engine::GameObject* SpawnObstacle(int x, int y, int obstacleId, bool isGroundObstacle);
    engine::GameObject* SpawnSpawnerTunnel(int x, int y, BusDirection direction,
                                           const std::vector<ColorsEnum>& colors);
    engine::GameObject* SpawnPeopleArea(int x, int y, ColorsEnum color);

    // The see-through ghost left at a dragged bus's place: the ghost of its kind at the pose, unparented,
    // tinted with the colour at 30 % opacity; null when the scene has no ghost template.
    FakeBus* SpawnFakeBus(Bus& bus, glm::vec3 position, glm::quat rotation, ColorsEnum color);

    // The drive-off of a won level (LevelManager_driveOff.cpp): after 1 s, row by row from row 0, each
    // parked bus drives its exit, 0.2 s apart, with 0.4 s between rows that had a bus.
    engine::Routine LevelCompletedCarEffect();
    // The drive-off of row j.
    engine::Routine LevelCarEffect(int j);
    // Some cell of row j has a bus.
    bool CheckAnyBusOnLine(int j) const;
    // The cells the bus on (i, j) drives through before it heads off towards -z: in row 0 nothing, or
    // for a middle column the neighbouring cell on its outer side; above, the way down to (i, 0).
    std::vector<Node*> DriveOffPath(const Bus& bus, int i, int j) const;

    // World position of cell (x, y), the same as its node's once the grid is built.
    glm::vec3 CellPosition(int x, int y) const { return {x * xOffset, 0.0f, y * yOffset}; }

protected:
    // The scene's one level manager: a later one removes its own object.
    void Awake() override;

private:
    void SpawnLevelObjects(const LevelData& data);
    // A pooled object of the template at the pose under levelParent; null (and an error line naming the
    // template) when the scene has none.
    engine::GameObject* SpawnUnderLevel(const engine::Prefab* prefab, glm::vec3 position, float yaw = 0.0f);
    // Long and double-decker placement, each with its own template.
    Bus* SpawnTwoCellBus(const engine::Prefab* prefab, int x, int y, BusDirection direction,
                         const std::vector<ColorsEnum>& colors, BusLockType busLockType);
    // Midpoint between the first and the last column, the x of the station and of the bottom part.
    float MidX() const;

    EventBus* _eventBus = nullptr;
    std::optional<glm::vec3> bottomPartScale; // the template's scale, read from the first bottom part made
};
