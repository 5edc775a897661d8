#pragma once

namespace engine {
struct Prefab;
}

// Passengers in the crowd of every people area.
inline constexpr int kPeopleAreaCrowd = 6;

// A people area on one cell: a pad with a rim painted in the area's colour, a walkway graph of three by
// three points with an exit in the middle of each side, and a crowd of six seated in two rows, each
// leaving by the exit nearest to it.
const engine::Prefab& PeopleAreaPrefab();
