#pragma once

namespace engine {
struct Prefab;
}

// The queue passenger: a root with the Passanger component and a spline positioner; its first child is
// the visual (mesh renderer and baked-clip controller sharing PassengerClips()), and a hidden child
// holds the path line. About 1.2 world units tall, facing +z.
const engine::Prefab& PassengerPrefab();

// The people-area passenger: a root with PassengerOld; its first child is the visual with the engine
// animator (PassengerOldStates()) and a random start delay. People-area templates add it per seat.
const engine::Prefab& PassengerOldPrefab();
