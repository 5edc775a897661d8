#pragma once

#include "game/core/GameTypes.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

// The layout of one level, shipped as assets/levels/<name>.json. Positions name grid cells; float
// positions are truncated toward zero. The records below are the parts of one layout.

// One bus standing on the grid at the start.
struct ItemSpecs {
    glm::vec2 position{0.0f};                          // anchor cell (x, y)
    BusDirection direction = BusDirection::Horizontal; // orientation of the long side
    BusType busType = BusType::Short;                  // Short, Long, VeryLong, DoubleLong are placed
    ::BusLockType BusLockType = ::BusLockType::None;   // lock state at the start
    int numberOfPassanger = 0;                         // carried in the file, not read by the game
    std::vector<ColorsEnum> ColorList;                 // element 0 is the colour; DoubleLong uses 0 and 1
};

// One tunnel that releases short buses.
struct SpawnerSpecs {
    glm::vec2 position{0.0f};                          // the tunnel's cell
    std::vector<ColorsEnum> colors;                    // the buses it releases, one per entry, in order
    BusDirection direction = BusDirection::Horizontal; // orientation of the tunnel
    BusType busType = BusType::Short;                  // carried in the file; tunnels release short buses
};

// One blocked cell.
struct ObstacleSpecs {
    glm::vec2 position{0.0f};      // the cell
    bool isGroundObstacle = false; // true: the cell becomes GroundObstacle, false: Obstacle
    int obstacleId = 0;            // which of the obstacle's alternative models is shown
};

// One crowd of passengers of one colour on a cell.
struct PeopleAreaSpecs {
    glm::ivec2 Position{0};              // the cell
    ColorsEnum Color = ColorsEnum::None; // colour of all its passengers
};

// `count` passengers of one colour.
struct PassangerClass {
    ColorsEnum color = ColorsEnum::None;
    int count = 0;
};

// Per-colour counter carried in the file, not read by the game.
struct PassangerCheckClass {
    ColorsEnum color = ColorsEnum::None;
    int currentNumber = 0;
    int targetNumber = 0;
};

// One additional queue whose head stands on a grid cell.
struct QueueInfo {
    ColorsEnum queueColor = ColorsEnum::None;        // carried in the file, not read by the game
    glm::vec2 position{0.0f};                        // head cell; x exactly 0 is a left-side queue
    QueueDirection direction = QueueDirection::None; // side from which the queue reaches its head cell
    std::vector<PassangerClass> passengers;          // its passengers, in order
};

struct LevelData {
    std::string name; // asset name: the file name without ".json"; not stored inside the file

    int graphWidth = 0;                               // columns of the parking grid
    int graphHeight = 0;                              // rows
    std::vector<ItemSpecs> Items;                     // buses at the start
    std::vector<SpawnerSpecs> Spawners;               // tunnels
    std::vector<ObstacleSpecs> Obstacles;             // blocked cells
    std::vector<PeopleAreaSpecs> PeopleAreas;         // crowds
    std::vector<QueueInfo> queues;                    // additional queues
    std::vector<PassangerClass> passangers;           // passengers of the main queues, in order
    std::vector<PassangerCheckClass> passangerChecks; // not read by the game
    glm::vec3 cameraPos{0.0f};                        // local position of the main camera
    glm::vec3 cameraAngle{0.0f};                      // local Euler angles of the main camera, degrees
    float cameraSize = 0.0f;                          // orthographic size of the main camera
};

// One coordinate of CellOf: truncated toward zero; a value beyond any grid (or not a number) gives a
// cell far outside every grid instead of a conversion that int cannot hold.
inline int CellCoordinate(float value) {
    constexpr float far = 1.0e6f;
    if (!(value > -far && value < far)) {
        return value > 0.0f ? static_cast<int>(far) : -static_cast<int>(far);
    }
    return static_cast<int>(value);
}

// The cell a stored position names: each coordinate truncated toward zero ((2.7, 1.2) is (2, 1)).
inline glm::ivec2 CellOf(glm::vec2 position) {
    return {CellCoordinate(position.x), CellCoordinate(position.y)};
}
