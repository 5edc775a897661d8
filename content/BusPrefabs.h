#pragma once

#include "content/meshes/BusMeshes.h"

namespace engine {
struct Prefab;
}

// The bus templates: body, windows, wheels, roof, two sliding doors, seat rows with their seat
// positions (a seat line for the double-decker), the parked box collider, the drag sphere collider, a
// rigid body and the controller. Sizes fit the cell spacing and capacities come from the tuning values.
const engine::Prefab& ShortBusPrefab();
const engine::Prefab& LongBusPrefab();
const engine::Prefab& VeryLongBusPrefab();
const engine::Prefab& DoubleLongBusPrefab();
// The measures of the body of a bus covering that many cells (1 to 3), which its ghost takes too.
BusBodySize BusBodyOfCells(int cells);
// The puff played when a full bus's roof lands, which returns to the pool when its last particle is
// gone, and the small effect of a passenger sitting down, which the seat row returns.
const engine::Prefab& BusRoofEffectPrefab();
const engine::Prefab& SeatEffectPrefab();
