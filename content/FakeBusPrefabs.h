#pragma once

namespace engine {
struct Prefab;
}

// The see-through ghosts left at a dragged bus's place: a body and a roof the size of the bus kind
// (one, two or three cells long along the bus's forward, +z), both tinted by the FakeBus. No colliders.
const engine::Prefab& FakeShortBusPrefab();
const engine::Prefab& FakeLongBusPrefab();
const engine::Prefab& FakeVeryLongBusPrefab();
