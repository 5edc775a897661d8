/*
 * Casts points at small canvas layouts and compares the names of the hit objects, front to back,
 * with a list worked out by hand. The cast takes only a point and finds the canvases itself, so a
 * test changes the scene and asks again. Points are screen pixels with y up from the bottom; the
 * fixture's 1080 x 1920 screen makes them equal to canvas units until a test resizes it.
 */
#include "engine/ui/UiRaycaster.h"

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ui_test::Placement;

namespace {

class UiRaycaster : public ui_test::UiTestScene {
protected:
    std::vector<std::string> NamesAt(glm::vec2 point) {
        std::vector<std::string> names;
        // Keeps the order of the hits, so comparing with a Names list checks the stacking as well
        // as the set.
        for (const UiRaycastHit& hit : engine::UiRaycaster::Raycast(point)) {
            names.push_back(hit.gameObject->name);
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(UiRaycaster, HitsNestedRectsTopMostFirstWithTheirTags) {
    // A panel in the screen's centre holding a button near its top-left corner, with a label on it.
    Image& panel = Picture("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 600}});
    panel.gameObject().tag = "Settings";
    Image& button = Picture("button", {{0, 1}, {0, 1}, {0, 1}, {20, -20}, {200, 100}}, &panel.gameObject());
    Picture("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &button.gameObject());

    // panel spans x 140..940, y 660..1260; the button x 160..360, y 1140..1240
    const auto hits = engine::UiRaycaster::Raycast({200, 1200});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "label");
    EXPECT_EQ(hits[1].gameObject->name, "button");
    EXPECT_EQ(hits[2].gameObject->name, "panel");
    EXPECT_EQ(hits[2].tag, "Settings");
    // A hit carries the tag of its own object; the label does not take over the panel's
    // "Settings".
    EXPECT_EQ(hits[0].tag, "Untagged");
    EXPECT_EQ(hits[1].graphic, &button);

    EXPECT_EQ(NamesAt({500, 700}), Names{"panel"});
    EXPECT_EQ(NamesAt({100, 700}), Names{});
    // (360, 1240) is the top-right corner of the button and of the label that fills it. The outer
    // parentheses stop the macro from splitting the list at its commas.
    EXPECT_EQ(NamesAt({360, 1240}), (Names{"label", "button", "panel"})) << "edges count";
}

TEST_F(UiRaycaster, FollowsTheCanvasScaleAtEachScreenSize) {
    Picture("corner", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {200, 200}});
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        Screen::SetSize(width, height);
        // Read after the resize: 1 at 1080 x 1920, and 0.5 at 540 x 960. There the 200-unit square
        // covers x 440 to 540 and y 0 to 100, so 190 units in is (445, 95), a hit, while 210 units
        // gives 435 across or 105 up, both outside.
        const float scale = canvas.scaleFactor();
        EXPECT_EQ(NamesAt({width - 190 * scale, 190 * scale}), Names{"corner"}) << width;
        EXPECT_EQ(NamesAt({width - 210 * scale, 190 * scale}), Names{}) << width;
        EXPECT_EQ(NamesAt({width - 190 * scale, 210 * scale}), Names{}) << width;
    }
}

TEST_F(UiRaycaster, PivotsScaleAndRotationMoveTheHitArea) {
    // The pivot is the middle of the left edge, so the bar covers x 100 to 500 and y 480 to 520. A
    // centred pivot would have put (90, 500) inside it.
    Image& bar = Picture("bar", {{0, 0}, {0, 0}, {0, 0.5f}, {100, 500}, {400, 40}});
    EXPECT_EQ(NamesAt({490, 510}), Names{"bar"});
    EXPECT_EQ(NamesAt({90, 500}), Names{}) << "the pivot is at the bar's left end";

    bar.transform().SetLocalEulerAngles({0, 0, 90}); // now it stands up from (100, 500)
    EXPECT_EQ(NamesAt({490, 510}), Names{});
    // Turned about the pivot, the bar covers x 80 to 120 and y 500 to 900.
    EXPECT_EQ(NamesAt({100, 880}), Names{"bar"});

    // Scale applies along the bar's own x axis before the rotation, so the standing bar shrinks to
    // 200 high and ends at y 700.
    bar.transform().SetLocalScale({0.5f, 1.0f, 1.0f});
    EXPECT_EQ(NamesAt({100, 880}), Names{});
    EXPECT_EQ(NamesAt({100, 680}), Names{"bar"});

    bar.transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    // The point is the pivot itself, the one place the collapsed rect still touches.
    EXPECT_EQ(NamesAt({100, 500}), Names{}) << "a rect scaled to nothing is not hit";
}

TEST_F(UiRaycaster, CanvasGroupsThatDoNotBlockLetPressesThrough) {
    Picture("game-cover", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // The popup has no graphic, so it never shows up in the lists; it only carries the group that
    // governs its two children.
    GameObject& popup = Element("popup", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    CanvasGroup& group = popup.AddComponent<CanvasGroup>();
    Picture("window", {}, &popup);
    Picture("ok", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}}, &popup);

    const glm::vec2 centre{540, 960};
    EXPECT_EQ(NamesAt(centre), (Names{"ok", "window", "game-cover"}));
    group.SetAlpha(0.0f);
    EXPECT_EQ(NamesAt(centre), (Names{"ok", "window", "game-cover"})) << "invisible still blocks";
    group.blocksRaycasts = false;
    EXPECT_EQ(NamesAt(centre), Names{"game-cover"});
    group.SetEnabled(false);
    // blocksRaycasts is still false here; disabling the component is what brings the popup's two
    // hits back.
    EXPECT_EQ(NamesAt(centre).size(), 3u) << "a disabled group changes nothing";
}

TEST_F(UiRaycaster, OnlyActiveRaycastTargetsAreHit) {
    Image& back = Picture("back", {});
    Image& glass = Picture("glass", {});
    // The glass has the same rect as the back picture and was added later, so it would otherwise
    // be listed first.
    glass.raycastTarget = false;
    EXPECT_EQ(NamesAt({540, 960}), Names{"back"});

    GameObject& plain = Element("no-graphic", {});
    (void)plain;
    EXPECT_EQ(NamesAt({540, 960}), Names{"back"}) << "a rect without a graphic is not hit";

    back.SetEnabled(false);
    EXPECT_EQ(NamesAt({540, 960}), Names{});
    // Enabled again first, so that the inactive object alone accounts for the next miss.
    back.SetEnabled(true);
    back.gameObject().SetActive(false);
    EXPECT_EQ(NamesAt({540, 960}), Names{});
    canvasObject.SetActive(false);
    // The glass becomes a target again so that something could be hit; with both pictures out, the
    // empty list would say nothing about the canvas.
    glass.raycastTarget = true;
    EXPECT_EQ(NamesAt({540, 960}), Names{}) << "an inactive canvas is not hit";
}

TEST_F(UiRaycaster, HigherCanvasesAreHitFirst) {
    Picture("hud", {});
    GameObject& overlayRoot = runtime.scene().CreateObject("Overlay");
    overlayRoot.AddComponent<Canvas>().sortingOrder = 5;
    GameObject& shade = runtime.scene().CreateObject("shade", &overlayRoot.transform());
    shade.AddComponent<RectTransform>();
    shade.AddComponent<Image>();
    EXPECT_EQ(NamesAt({540, 960}), (Names{"shade", "hud"}));
    // Raising the first canvas above 5 reverses the order, which shows that sortingOrder decides
    // and not the order of creation.
    canvas.sortingOrder = 6;
    EXPECT_EQ(NamesAt({540, 960}), (Names{"hud", "shade"}));
}

} // namespace
