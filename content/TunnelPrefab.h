#pragma once

namespace engine {
struct Prefab;
}

// The tunnel that releases short buses: its model on one cell, turned by the tunnel's direction, and a
// counter of the buses left standing over its roof on a world-space canvas.
const engine::Prefab& TunnelPrefab();
