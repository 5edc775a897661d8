#pragma once

#include <string>
#include <string_view>

// Enums shared by levels, the grid, buses and passengers. Level files write them by name.

// Colour of buses, passengers, queues and people areas.
enum class ColorsEnum {
    None = 0,
    Blue = 1,
    Yellow = 2,
    Red = 3,
    DarkBlue = 4,
    Green = 5,
    Pink = 6,
    Orange = 7,
    Purple = 8,
    Turquoise = 9,
    Grey = 10,   // static buses
    Muddy = 9999 // the ghost of a mud-covered bus
};

// Kind of a bus; levels place Short, Long, VeryLong and DoubleLong.
enum class BusType { Short = 0, Long = 1, Square = 2, VeryLong = 3, DoubleShort = 4, DoubleLong = 5 };

// Horizontal: long side along the grid's x; Vertical: long side along its y.
enum class BusDirection { Horizontal = 0, Vertical = 1 };

// Static: never draggable; Lock: draggable once a passenger arrives; Mud: colour hidden until then.
enum class BusLockType { None = 0, Static = 1, Lock = 2, Mud = 3 };

// What stands on a grid cell; only Empty cells are walkable for passengers.
enum class TileType { Empty = 0, Bus = 1, Obstacle = 2, Spawner = 3, GroundObstacle = 4, PeopleArea = 5 };

// The side from which a queue reaches its head cell.
enum class QueueDirection { None = 0, Top = 1, Left = 2, Right = 3, Down = 4 };

// The exit of a people area.
enum class PassengerPoint { Top = 0, Bottom = 1, Left = 2, Right = 3 };

// The helpers below serve every enum of this header (others do not link).

// Name of a value as written in level files and log lines; its number for a value without a name.
template <typename E> std::string EnumName(E value);
// The value of that exact name; false (value untouched) when no value has it.
template <typename E> bool EnumFromName(std::string_view name, E& value);
// Every name of the enum in declared order, comma-separated, for "expected one of ..." messages.
template <typename E> std::string EnumNames();
