#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}

// One sidewalk strip along a side of the lot, laid from pooled pieces under its spawn point; it leaves
// a gap in the row where an additional queue enters the lot from that side.
class SideWalk : public engine::Component {
public:
    engine::Transform* spawnPoint = nullptr; // where the strip hangs from; its own transform when unset

    // Lays the strip over gridHeight rows spaced `padding` apart (world units along z), ending below the
    // spawn point: a gap with an end piece on each side for every row r whose r is in holeIndexes, then 20
    // straight pieces continuing the strip beyond the lot's first row.
    void CreateTiles(int gridHeight, const std::vector<int>& holeIndexes, float padding);

private:
    void SpawnPiece(bool end, float z, float yaw);
};
