/*
 * Turns the shared level enums into their names and back by searching one constexpr table per
 * enum, so both directions agree on the spelling. The three helpers are templates whose bodies
 * live here, and the macro at the end instantiates them for each enum, which is what lets other
 * source files link against them. A new enumerator needs a table entry, and a new enum needs both
 * a table and a macro line.
 */
#include "game/core/GameTypes.h"

#include <array>
#include <utility>

namespace {

// Declared without a body, so using a helper on an enum that has no table stops compilation here.
template <typename E> struct EnumTable;

template <> struct EnumTable<ColorsEnum> {
    // The size is written out: one too small for the entries does not compile, one too large
    // leaves trailing pairs of value 0 with an empty name.
    static constexpr std::array<std::pair<ColorsEnum, std::string_view>, 12> values{{
        {ColorsEnum::None, "None"},
        {ColorsEnum::Blue, "Blue"},
        {ColorsEnum::Yellow, "Yellow"},
        {ColorsEnum::Red, "Red"},
        {ColorsEnum::DarkBlue, "DarkBlue"},
        {ColorsEnum::Green, "Green"},
        {ColorsEnum::Pink, "Pink"},
        {ColorsEnum::Orange, "Orange"},
        {ColorsEnum::Purple, "Purple"},
        {ColorsEnum::Turquoise, "Turquoise"},
        {ColorsEnum::Grey, "Grey"},
        {ColorsEnum::Muddy, "Muddy"},
    }};
};

template <> struct EnumTable<BusType> {
    static constexpr std::array<std::pair<BusType, std::string_view>, 6> values{{
        {BusType::Short, "Short"},
        {BusType::Long, "Long"},
        {BusType::Square, "Square"},
        {BusType::VeryLong, "VeryLong"},
        {BusType::DoubleShort, "DoubleShort"},
        {BusType::DoubleLong, "DoubleLong"},
    }};
};

template <> struct EnumTable<BusDirection> {
    static constexpr std::array<std::pair<BusDirection, std::string_view>, 2> values{{
        {BusDirection::Horizontal, "Horizontal"},
        {BusDirection::Vertical, "Vertical"},
    }};
};

template <> struct EnumTable<BusLockType> {
    static constexpr std::array<std::pair<BusLockType, std::string_view>, 4> values{{
        {BusLockType::None, "None"},
        {BusLockType::Static, "Static"},
        {BusLockType::Lock, "Lock"},
        {BusLockType::Mud, "Mud"},
    }};
};

template <> struct EnumTable<TileType> {
    static constexpr std::array<std::pair<TileType, std::string_view>, 6> values{{
        {TileType::Empty, "Empty"},
        {TileType::Bus, "Bus"},
        {TileType::Obstacle, "Obstacle"},
        {TileType::Spawner, "Spawner"},
        {TileType::GroundObstacle, "GroundObstacle"},
        {TileType::PeopleArea, "PeopleArea"},
    }};
};

template <> struct EnumTable<QueueDirection> {
    static constexpr std::array<std::pair<QueueDirection, std::string_view>, 5> values{{
        {QueueDirection::None, "None"},
        {QueueDirection::Top, "Top"},
        {QueueDirection::Left, "Left"},
        {QueueDirection::Right, "Right"},
        {QueueDirection::Down, "Down"},
    }};
};

template <> struct EnumTable<PassengerPoint> {
    static constexpr std::array<std::pair<PassengerPoint, std::string_view>, 4> values{{
        {PassengerPoint::Top, "Top"},
        {PassengerPoint::Bottom, "Bottom"},
        {PassengerPoint::Left, "Left"},
        {PassengerPoint::Right, "Right"},
    }};
};

} // namespace

// Compares values instead of indexing, since the numbers may have gaps: Muddy is 9999 but sits at
// position 11.
template <typename E> std::string EnumName(E value) {
    for (const auto& [entry, name] : EnumTable<E>::values) {
        if (entry == value) {
            return std::string(name);
        }
    }
    // A number outside the table, such as 42 cast to ColorsEnum, comes back as "42".
    return std::to_string(static_cast<int>(value));
}

// The match is exact and case-sensitive: "Mud" gives BusLockType::Mud, while "mud" returns false.
template <typename E> bool EnumFromName(std::string_view name, E& value) {
    for (const auto& [entry, entryName] : EnumTable<E>::values) {
        if (entryName == name) {
            value = entry;
            return true;
        }
    }
    return false;
}

template <typename E> std::string EnumNames() {
    std::string names;
    for (const auto& [entry, name] : EnumTable<E>::values) {
        // The separator goes before each name but the first, so BusDirection gives "Horizontal,
        // Vertical".
        names += names.empty() ? "" : ", ";
        names += name;
    }
    return names;
}

// Each use emits code for all three helpers, so the table of E must be complete by then.
#define CURBSIDE_ENUM_HELPERS(E)                                                                             \
    template std::string EnumName<E>(E);                                                                     \
    template bool EnumFromName<E>(std::string_view, E&);                                                     \
    template std::string EnumNames<E>();

CURBSIDE_ENUM_HELPERS(ColorsEnum)
CURBSIDE_ENUM_HELPERS(BusType)
CURBSIDE_ENUM_HELPERS(BusDirection)
CURBSIDE_ENUM_HELPERS(BusLockType)
CURBSIDE_ENUM_HELPERS(TileType)
CURBSIDE_ENUM_HELPERS(QueueDirection)
CURBSIDE_ENUM_HELPERS(PassengerPoint)
