/*
 * Follows the extra queue object of a tile from creation to removal. The fixture sets up a grid, a
 * GameAssets object with the template and a tile bound to cell (2, 3). SpawnAdditionalQueueGFX
 * then makes the object a child of the tile and records the direction on both the tile and its
 * grid node. A table covers the facing and offset for each direction, and two further tests cover
 * disabling the tile and spawning without a template.
 */
#include "game/grid/Tile.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/flow/GameAssets.h"
#include "game/grid/GridManager.h"

#include <gtest/gtest.h>

namespace {

// A running scene with the additional-queue template and the tile of cell (2, 3) at its world place.
class Tile : public testing::Test {
protected:
    void SetUp() override {
        // The grid has to contain cell (2, 3), since spawning writes the queue direction to that
        // node.
        GridManager::CreateGrid(4, 6);
        engine::GameObject& assetsObject = runtime.scene().CreateObject("GameAssets");
        assetsObject.AddComponent<GameAssets>()._additionalSplinePf =
            engine::Prefab{"AdditionalSpline", nullptr};
        engine::GameObject& tileObject = runtime.scene().CreateObject("2 3");
        // The tile stands away from the origin so that a world position mistaken for a local one
        // shows up in the offset checks.
        tileObject.transform().SetPosition({12.0f, 0.0f, 18.0f});
        tile = &tileObject.AddComponent<::Tile>();
        tile->SetTileSpecs(2, 3);
    }

    engine::Runtime runtime;
    ::Tile* tile = nullptr;
};

struct QueueCase {
    QueueDirection direction;
    float yaw;             // degrees about the vertical axis
    glm::vec3 localOffset; // 8 units back along the object's forward
};

void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << EnumName(c.direction);
}

class TileAdditionalQueue : public Tile, public testing::WithParamInterface<QueueCase> {};

TEST_P(TileAdditionalQueue, QueueObjectFacesItsSideAndStandsBackFromTheTile) {
    engine::GameObject* queueObject = tile->SpawnAdditionalQueueGFX(GetParam().direction);
    ASSERT_NE(queueObject, nullptr);
    EXPECT_EQ(tile->AdditionalSplinegfx, queueObject);
    // Being a child of the tile is what makes the local offset below a distance from the tile.
    EXPECT_EQ(queueObject->transform().parent(), &tile->transform());
    EXPECT_EQ(tile->queueDirection, GetParam().direction);
    EXPECT_EQ(GridManager::GetNode(2, 3)->QueueDirection, GetParam().direction);

    // A yaw of 90 turns forward from +z to +x, so 8 units back is (-8, 0, 0), the offset listed
    // for Left. Comparing forward vectors also avoids a false mismatch between two quaternions
    // that stand for the same turn.
    glm::vec3 expectedForward =
        engine::Transform::EulerToQuat({0.0f, GetParam().yaw, 0.0f}) * glm::vec3(0.0f, 0.0f, 1.0f);
    glm::vec3 forward = queueObject->transform().forward();
    glm::vec3 offset = queueObject->transform().localPosition();
    for (int i = 0; i < 3; ++i) {
        // The turn is computed in floats, so an axis that should be 0 may hold a tiny remainder;
        // hence the tolerance.
        EXPECT_NEAR(forward[i], expectedForward[i], 1e-5f) << "forward axis " << i;
        EXPECT_NEAR(offset[i], GetParam().localOffset[i], 1e-4f) << "offset axis " << i;
    }
}

// None gives the same facing and offset as Down.
INSTANTIATE_TEST_SUITE_P(Tile, TileAdditionalQueue,
                         testing::Values(QueueCase{QueueDirection::Top, 180.0f, {0.0f, 0.0f, 8.0f}},
                                         QueueCase{QueueDirection::Left, 90.0f, {-8.0f, 0.0f, 0.0f}},
                                         QueueCase{QueueDirection::Right, -90.0f, {8.0f, 0.0f, 0.0f}},
                                         QueueCase{QueueDirection::Down, 0.0f, {0.0f, 0.0f, -8.0f}},
                                         QueueCase{QueueDirection::None, 0.0f, {0.0f, 0.0f, -8.0f}}));

TEST_F(Tile, DisablingTheTileDestroysItsQueueObject) {
    engine::GameObject* queueObject = tile->SpawnAdditionalQueueGFX(QueueDirection::Left);
    ASSERT_NE(queueObject, nullptr);
    tile->gameObject().SetActive(false);
    // No FlushDestroyed has run yet, so the object can still be asked for its state. The tile's
    // own pointer must already be null, or it would dangle after the flush.
    EXPECT_TRUE(queueObject->IsDestroyed());
    EXPECT_EQ(tile->AdditionalSplinegfx, nullptr);
}

TEST_F(Tile, WithoutATemplateNothingIsCreatedButTheCellIsMarked) {
    runtime.scene().Destroy(*GameAssets::Instance()->gameObject().scene().Find("GameAssets"));
    // Completes the removal, so that GameAssets and its template are gone before the spawn call.
    runtime.scene().FlushDestroyed();
    // The capture has to exist before the call whose error it should record.
    engine::LogCapture capture;
    EXPECT_EQ(tile->SpawnAdditionalQueueGFX(QueueDirection::Top), nullptr);
    // The node keeps the direction even though no object was made, so marking the cell does not
    // depend on the template.
    EXPECT_EQ(GridManager::GetNode(2, 3)->QueueDirection, QueueDirection::Top);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "no additional queue template"));
}

} // namespace
