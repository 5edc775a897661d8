/*
 * Lays a line of sidewalk pieces along z. CreateTiles walks the rows from the lowest z upwards,
 * chooses plain or end pieces, and then adds the run beyond the lot. SpawnPiece takes x and y from
 * the parent transform and draws the piece from LevelPool.
 */
#include "game/passengers/SideWalk.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameAssets.h"
#include "game/flow/LevelPool.h"

#include <algorithm>

namespace {

constexpr int kPiecesBeyondTheLot = 20;

} // namespace

void SideWalk::CreateTiles(int gridHeight, const std::vector<int>& holeIndexes, float padding) {
    const engine::Prefab* straight = GameAssets::StraightSideWalk();
    const engine::Prefab* end = GameAssets::StraightSideWalkEnd();
    // Both templates are checked before anything is laid, because SpawnPiece dereferences them
    // directly.
    if (!IsTemplate(straight) || !IsTemplate(end)) {
        engine::Log::Error("SideWalk: the scene has no sidewalk pieces; the strip is left out");
        return;
    }
    const float firstRowZ = (spawnPoint ? *spawnPoint : transform()).position().z - gridHeight * padding;
    float z = firstRowZ;
    for (int row = 0; row < gridHeight;) {
        // Rows count from 0 here but from 1 in holeIndexes. With gridHeight 10, padding 2, the
        // spawn point at z 0 and hole 4, row 3 puts an end piece at -14 and a turned one at -10,
        // -12 stays open, and the loop resumes at row 6, z -8.
        if (std::find(holeIndexes.begin(), holeIndexes.end(), row + 1) != holeIndexes.end()) {
            // the next row is a queue's way in: end the strip here and start it again after the gap
            SpawnPiece(true, z, 0.0f);
            z += 2.0f * padding;
            SpawnPiece(true, z, 180.0f);
            row += 3;
        } else {
            SpawnPiece(false, z, 0.0f);
            row += 1;
        }
        z += padding;
    }
    for (int k = 0; k < kPiecesBeyondTheLot; ++k) {
        SpawnPiece(false, firstRowZ - k * padding, 0.0f);
    }
}

void SideWalk::SpawnPiece(bool end, float z, float yaw) {
    const engine::Prefab* piece = end ? GameAssets::StraightSideWalkEnd() : GameAssets::StraightSideWalk();
    engine::Transform& parent = spawnPoint ? *spawnPoint : transform();
    const glm::vec3 p = parent.position();
    LevelPool::Spawn(*piece, {p.x, p.y, z}, engine::Transform::EulerToQuat({0.0f, yaw, 0.0f}), &parent);
}
