#pragma once

namespace engine {
struct Prefab;
}

// The toll gate by the lot's exit: a booth and a red and white barrier arm that lifts when a level is won.
const engine::Prefab& TollgatePrefab();
