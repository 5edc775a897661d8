#pragma once

namespace engine {
struct Prefab;
}

// The templates level construction lays out around the buses, sized to the cell spacing of the tuning
// values (a cell is 5.5 x 6 world units).

// The tile of one cell: a flat slab with a Tile and a trigger box covering the whole cell on the tile layer,
// so that a dragged bus reports every cell it touches.
const engine::Prefab& TilePrefab();
// The bus station beyond the last row, where the main queues stand.
const engine::Prefab& BusStationPrefab();
// The kerb below the first row, made for a grid of three columns (the build scales it with the width).
const engine::Prefab& BottomPartPrefab();
// The pieces along the last row: the right corner (its SideWalk lays the right strip), the piece beside
// it, the straight piece above every middle column, and the left corner (its SideWalk lays the left strip).
const engine::Prefab& RightCornerPartPrefab();
const engine::Prefab& RightCloseSideWalkPrefab();
const engine::Prefab& StraightSideWalkPrefab();
const engine::Prefab& CornerSideWalkPrefab();
// The pieces of a side strip, one row long: straight, and the end beside a queue's gap.
const engine::Prefab& SideWalkPiecePrefab();
const engine::Prefab& SideWalkEndPrefab();
// A blocked cell: a solid block on the obstacle layer that a dragged bus slides along.
const engine::Prefab& ObstaclePrefab();
