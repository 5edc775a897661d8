/*
 * Checks how a sidewalk strip is laid along a lot's edge: which piece goes to each row, which way
 * it faces and where it stops. The fixture puts a strip at a known spawn point, a test calls
 * CreateTiles, and Pieces turns the spawned children into strings to compare as one list. Moving
 * the strip must come before CreateTiles, since the expected positions are counted from the spawn
 * point.
 */
#include "game/passengers/SideWalk.h"

#include "engine/core/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/flow/GameAssets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A strip whose spawn point stands 8 rows of 1 unit above z = 0, so row r lies at z = r.
class SideWalk : public testing::Test {
protected:
    void SetUp() override {
        GameAssets& assets = runtime.scene().CreateObject("GameAssets").AddComponent<GameAssets>();
        assets._straightSideWalk = engine::Prefab{"Straight", nullptr};
        assets._straightSideWalkEnd = engine::Prefab{"End", nullptr};
        engine::GameObject& strip = runtime.scene().CreateObject("Strip");
        strip.transform().SetPosition({3.0f, 0.5f, 8.0f});
        // The leading :: selects the component under test, because plain SideWalk names this
        // fixture here.
        sideWalk = &strip.AddComponent<::SideWalk>();
    }

    // The pieces under the spawn point as "name@z" (yaw 180 marked with a trailing ^), in spawn order.
    std::vector<std::string> Pieces() const {
        std::vector<std::string> pieces;
        for (engine::Transform* piece : sideWalk->transform().Children()) {
            const glm::vec3 p = piece->position();
            EXPECT_FLOAT_EQ(p.x, 3.0f);
            EXPECT_FLOAT_EQ(p.y, 0.5f);
            // A half turn points forward to z = -1; the -0.99 limit leaves room for rounding.
            const bool turned = piece->forward().z < -0.99f;
            pieces.push_back(piece->gameObject().name + "@" + std::to_string(std::lround(p.z)) +
                             (turned ? "^" : ""));
        }
        return pieces;
    }

    // Straight pieces from z = 0 downwards, one unit apart: Beyond(3) gives Straight@0,
    // Straight@-1, Straight@-2.
    static std::vector<std::string> Beyond(int count) {
        std::vector<std::string> pieces;
        for (int k = 0; k < count; ++k) {
            pieces.push_back("Straight@" + std::to_string(-k));
        }
        return pieces;
    }

    engine::Runtime runtime;
    ::SideWalk* sideWalk = nullptr;
};

TEST_F(SideWalk, LeavesTheQueueRowOutWithAnEndPieceOnEachSide) {
    // Row 3 stays empty, so its neighbours 2 and 4 become end pieces, the one at 4 turned round.
    sideWalk->CreateTiles(8, {3}, 1.0f);

    std::vector<std::string> expected{"Straight@0", "Straight@1", "End@2",     "End@4^",
                                      "Straight@5", "Straight@6", "Straight@7"};
    for (const std::string& piece : Beyond(20)) {
        expected.push_back(piece);
    }
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(SideWalk, WithoutGapsLaysOnePiecePerRowThenTwentyBeyondTheLot) {
    sideWalk->transform().SetPosition({3.0f, 0.5f, 3.0f}); // 3 rows of 1 above z = 0
    sideWalk->CreateTiles(3, {}, 1.0f);

    std::vector<std::string> expected{"Straight@0", "Straight@1", "Straight@2"};
    for (const std::string& piece : Beyond(20)) {
        expected.push_back(piece);
    }
    EXPECT_EQ(Pieces(), expected);
}

TEST_F(SideWalk, PaddingSpacesTheRows) {
    sideWalk->transform().SetPosition({3.0f, 0.5f, 24.0f}); // 4 rows of 6 above z = 0
    sideWalk->CreateTiles(4, {1}, 6.0f);

    const std::vector<std::string> pieces = Pieces();
    ASSERT_GE(pieces.size(), 3u);
    // With the spawn point at 24, row 0 lies at 24 - 4 * 6 = 0, the gap at 6 and row 3 at 18.
    EXPECT_EQ(std::vector<std::string>(pieces.begin(), pieces.begin() + 3),
              (std::vector<std::string>{"End@0", "End@12^", "Straight@18"}));
}

} // namespace
