/*
 * Checks a decoration in which two stars appear by turns at places inside an area. The fixture
 * builds the area switched off, and a test starts the decoration by enabling it, then lets session
 * time pass and reads which star is next.
 */
#include "game/ui/StarAnim.h"

#include "content/PlaySession.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Two stars over an area of 400 x 200 canvas units, the decoration started by enabling its object.
class StarAnimTest : public ::testing::Test {
protected:
    StarAnimTest() {
        engine::Scene& scene = session.runtime().scene();
        area = &scene.CreateObject("Twinkles");
        // Disabled before the components are added, so the decoration can't start until its area
        // and both stars are in place.
        area->SetActive(false);
        auto& rect = area->AddComponent<engine::RectTransform>();
        rect.sizeDelta = {400.0f, 200.0f};
        twinkles = &area->AddComponent<StarAnim>();
        twinkles->targetTransform = &rect;
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& star = scene.CreateObject("Twinkle", &area->transform());
            twinkles->rectTransforms.push_back(&star.AddComponent<engine::RectTransform>());
        }
    }
    bool Shown(int i) const {
        return twinkles->rectTransforms[static_cast<size_t>(i)]->gameObject().activeSelf();
    }

    PlaySession session;
    engine::GameObject* area = nullptr;
    StarAnim* twinkles = nullptr;
};

TEST_F(StarAnimTest, TheTwoStarsTakeTurnsEveryInterval) {
    area->SetActive(true);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    session.Wait(1.0f + 0.05f); // the first comes within a second
    ASSERT_TRUE(Shown(0));
    // Next gives the index of the star whose turn is coming: star 0 is out, so 1 follows, and
    // three more intervals give 0, 1, 0.
    EXPECT_EQ(twinkles->Next(), 1);
    std::vector<int> next;
    for (int turn = 0; turn < 3; ++turn) {
        session.Wait(StarAnim::kInterval);
        next.push_back(twinkles->Next());
    }
    EXPECT_EQ(next, (std::vector<int>{0, 1, 0}));
    for (const engine::RectTransform* star : twinkles->rectTransforms) {
        const glm::vec2 at = star->anchoredPosition();
        // Positions are measured from the middle, so half of 400 x 200 is the limit on either
        // side.
        EXPECT_LE(std::abs(at.x), 200.0f);
        EXPECT_LE(std::abs(at.y), 100.0f);
    }
}

TEST_F(StarAnimTest, ShowingAgainStartsHidden) {
    area->SetActive(true);
    // Long enough for a star to have appeared, so that enabling again has something to hide.
    session.Wait(2.0f);
    area->SetActive(false);
    area->SetActive(true);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
}

} // namespace
