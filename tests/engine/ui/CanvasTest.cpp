/*
 * Checks how a canvas turns anchors, pivots, parents and screen size into screen rectangles, and
 * what it then draws. Most tests place elements, call LayOut and read the laid out list, or call
 * Draw and read the quads. A second fixture changes one layout input at a time on a canvas already
 * laid out and compares it with a fresh canvas given the same change, which catches layout results
 * kept for too long. The last fixture covers canvases placed in the world and seen by a camera.
 */
#include "UiTestScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/gtc/quaternion.hpp>

#include <stdexcept>
#include <string>
#include <utility>

using namespace engine;
using ui_test::Placement;

namespace {

// Shares its name with the engine's class, so the code below writes engine::Canvas when it means
// that one.
class Canvas : public ui_test::UiTestScene {};

struct ScreenCase {
    int width;
    int height;
    float match;
    float scale;
};

TEST_F(Canvas, ScalesTheReferenceResolutionToTheScreen) {
    // At 1080 x 2400 the width ratio is 1 and the height ratio 2400 / 1920 = 1.25. Match 0 takes
    // the first and match 1 the second, while 0.5 gives their geometric mean, √1.25 = 1.118034,
    // not the average of 1.125.
    for (const auto& c : {ScreenCase{1080, 1920, 0.5f, 1.0f}, ScreenCase{540, 960, 0.5f, 0.5f},
                          ScreenCase{2160, 3840, 0.5f, 2.0f}, ScreenCase{1080, 2400, 0.0f, 1.0f},
                          ScreenCase{1080, 2400, 1.0f, 1.25f}, ScreenCase{1080, 2400, 0.5f, 1.118034f}}) {
        Screen::SetSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f)
            << c.width << " x " << c.height << " match " << c.match;
        // The canvas's size is in its own units, so multiplying by the factor must give back the
        // screen's width in pixels.
        EXPECT_NEAR(canvas.size().x * canvas.scaleFactor(), c.width, 1e-2f);
    }
}

TEST_F(Canvas, PlacesRectsByAnchorsPivotsAndParents) {
    // A bar stretched along the top, 200 high with 40 of margin left and right.
    GameObject& bar = Element("bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-80, 200}});
    // A badge in the bar's bottom-right corner, its pivot at its own centre.
    GameObject& badge = Element("badge", {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-50, 0}, {60, 40}}, &bar);
    canvas.LayOut();

    // Element 0 is the canvas itself, and the others follow in hierarchy order.
    const UiElement& barLaid = canvas.elements()[1];
    EXPECT_EQ(barLaid.object, &bar);
    // The size delta adds to the anchored span: 1080 - 80 = 1000 wide, centred, so x runs from 40
    // to 1040. The top lies 20 below the screen's 1920, at 1900, and the bottom 200 lower.
    EXPECT_EQ(barLaid.ToScreen(barLaid.rect.min), glm::vec2(40, 1700));
    EXPECT_EQ(barLaid.ToScreen(barLaid.rect.max), glm::vec2(1040, 1900));
    const UiElement& badgeLaid = canvas.elements()[2];
    // A local point of (0, 0) is the element's pivot.
    EXPECT_EQ(badgeLaid.ToScreen({0, 0}), glm::vec2(990, 1700)) << "1040 - 50, on the bar's bottom edge";
    EXPECT_EQ(badgeLaid.ToScreen(badgeLaid.rect.min), glm::vec2(960, 1680));

    const UiRect rect = badge.GetComponent<RectTransform>()->rect();
    // The rect is measured from the pivot, so with the pivot at the centre it runs from minus half
    // the size to plus half.
    EXPECT_EQ(rect.min, glm::vec2(-30, -20));
    EXPECT_EQ(rect.max, glm::vec2(30, 20));
}

TEST_F(Canvas, KeepsAnchoredElementsInTheirCornersOnAnotherScreen) {
    GameObject& corner = Element("corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
    Screen::SetSize(540, 1200); // wider than the reference's shape, at half its width
    canvas.LayOut();
    const UiElement& laid = canvas.elements()[1];
    const float scale = canvas.scaleFactor();
    // The 10 units of margin shrink with the canvas. The left edge below is 110 units in, which is
    // the margin plus the width of 100.
    EXPECT_NEAR(laid.ToScreen(laid.rect.max).x, 540.0f - 10.0f * scale, 1e-3f);
    EXPECT_NEAR(laid.ToScreen(laid.rect.max).y, 1200.0f - 10.0f * scale, 1e-3f);
    EXPECT_NEAR(laid.ToScreen(laid.rect.min).x, 540.0f - 110.0f * scale, 1e-3f);
    EXPECT_EQ(corner.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(-10, -10));
}

TEST_F(Canvas, WorldPositionsOfUiObjectsAreScreenPixels) {
    Screen::SetSize(540, 960);
    GameObject& panel = Element("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 400}});
    GameObject& icon = Element("icon", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {40, 40}}, &panel);
    canvas.LayOut();
    // The scale is 0.5 here, so the offset of (100, -200) units is (50, -100) pixels from the
    // screen's centre at (270, 480).
    EXPECT_NEAR(panel.transform().position().x, 270.0f + 50.0f, 1e-3f);
    EXPECT_NEAR(panel.transform().position().y, 480.0f - 100.0f, 1e-3f);
    // the icon sits 50 units in from the panel's bottom-left corner: (-150, -150) from its centre
    EXPECT_NEAR(icon.transform().position().x, 320.0f - 75.0f, 1e-3f);
    EXPECT_NEAR(icon.transform().position().y, 380.0f - 75.0f, 1e-3f);
}

TEST_F(Canvas, MovingTheTransformMovesTheElement) {
    GameObject& label = Element("label", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {80, 40}});
    label.transform().SetPosition({600.0f, 900.0f, 0.0f}); // a spawn at a screen point
    // Read before any layout, so a position set on the transform must already show in the anchored
    // position. The two agree in number because the anchor is the bottom-left corner and the scale
    // is 1.
    EXPECT_EQ(label.GetComponent<RectTransform>()->anchoredPosition(), glm::vec2(600, 900));
    canvas.LayOut();
    EXPECT_EQ(canvas.elements()[1].ToScreen({0, 0}), glm::vec2(600, 900));
    label.GetComponent<RectTransform>()->SetAnchoredPosition({10, 20});
    EXPECT_EQ(glm::vec2(label.transform().position()), glm::vec2(10, 20)) << "the transform follows at once";
}

TEST_F(Canvas, ScalesAndTurnsElementsAboutTheirPivots) {
    GameObject& dial = Element("dial", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {200, 100}});
    auto& image = dial.AddComponent<Image>();
    dial.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    dial.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& quad = list.quads[0];
    // The quad is given before its turn: 200 x 100 at half scale is 100 x 50 around (500, 500), so
    // x starts at 450 and y ends at 525. The turn is carried separately as an angle and a pivot.
    EXPECT_NEAR(quad.min.x, 450.0f, 1e-3f);
    EXPECT_NEAR(quad.max.y, 525.0f, 1e-3f);
    EXPECT_NEAR(quad.rotation, 90.0f, 1e-3f);
    EXPECT_EQ(quad.rotationPivot, glm::vec2(500, 500));
    (void)image;
}

TEST_F(Canvas, DrawsActiveElementsInHierarchyOrderWithGroupAlpha) {
    GameObject& back = Element("back", {});
    back.AddComponent<Image>().SetColor({1, 0, 0, 1});
    back.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Picture("front", {}, &back).SetColor({0, 1, 0, 0.8f});
    Picture("hidden", {}, &back).gameObject().SetActive(false);
    Picture("last", {}).SetColor({0, 0, 1, 1});
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 3u);
    // A parent is drawn before its child and the whole branch before the next sibling, while the
    // inactive picture leaves no quad.
    EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_NEAR(list.quads[1].color.w, 0.4f, 1e-6f) << "group alpha times the image's";
    EXPECT_EQ(list.quads[2].color, glm::vec4(0, 0, 1, 1));

    back.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // The one quad left is the blue picture, which sits outside the group.
    EXPECT_EQ(Draw().quads.size(), 1u) << "nothing of a fully faded group is drawn";
}

TEST_F(Canvas, DrawsCanvasesBySortingOrder) {
    Picture("hud", {}).SetColor({1, 1, 1, 1});
    GameObject& popupRoot = runtime.scene().CreateObject("Popup");
    engine::Canvas& popup = popupRoot.AddComponent<engine::Canvas>();
    popup.sortingOrder = 10;
    GameObject& dialog = runtime.scene().CreateObject("dialog", &popupRoot.transform());
    dialog.AddComponent<RectTransform>();
    dialog.AddComponent<Image>().SetColor({0, 0, 0, 1});
    // Above the popup's 10, so the HUD is drawn last until the order is set back to 0.
    canvas.sortingOrder = 20;
    UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 0, 1)) << "the popup canvas is below the HUD now";
    canvas.sortingOrder = 0;
    list = Draw();
    EXPECT_EQ(list.quads[1].color, glm::vec4(0, 0, 0, 1));
}

// A panel half faded by its canvas group, a plain frame filling it, and a badge in the frame's top right
// corner, on a canvas of its own.
struct PanelScene {
    engine::Canvas* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* frame = nullptr;
    GameObject* badge = nullptr;

    // These hand out changeable references from a const scene, so the change functions below can
    // take it by const reference and still edit what it points to.
    RectTransform& panelRect() const { return *panel->GetComponent<RectTransform>(); }
    RectTransform& badgeRect() const { return *badge->GetComponent<RectTransform>(); }
    CanvasGroup& group() const { return *panel->GetComponent<CanvasGroup>(); }
};

// Everything of a laid out element that drawing and ray casts read.
void ExpectSameLayout(const UiElement& got, const UiElement& expected, const std::string& what) {
    // Compared column by column, so that a failure names the part of the matrix that differs.
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(got.screenFromLocal[column], expected.screenFromLocal[column])
            << what << ", column " << column;
    }
    EXPECT_EQ(got.rect.min, expected.rect.min) << what;
    EXPECT_EQ(got.rect.max, expected.rect.max) << what;
    EXPECT_EQ(got.alpha, expected.alpha) << what;
    EXPECT_EQ(got.interactable, expected.interactable) << what;
    EXPECT_EQ(got.blocksRaycasts, expected.blocksRaycasts) << what;
}

// The same comparison as a plain answer, for the check that a change did have an effect, where a
// difference is what is wanted.
bool SameLayout(const UiElement& a, const UiElement& b) {
    return a.screenFromLocal == b.screenFromLocal && a.rect.min == b.rect.min && a.rect.max == b.rect.max &&
           a.alpha == b.alpha && a.interactable == b.interactable && a.blocksRaycasts == b.blocksRaycasts;
}

// Returns a reference into the canvas's own list, so a caller who lays out again must copy the
// element first. An object that was not laid out throws, which fails the test with its name.
const UiElement& LaidOut(const engine::Canvas& canvas, const GameObject& object) {
    for (const UiElement& element : canvas.elements()) {
        if (element.object == &object) {
            return element;
        }
    }
    throw std::runtime_error(object.name + " was not laid out");
}

class CanvasLayoutKept : public ui_test::UiTestScene {
protected:
    PanelScene Build(const std::string& name) {
        PanelScene scene;
        GameObject& root = runtime.scene().CreateObject(name);
        scene.canvas = &root.AddComponent<engine::Canvas>();
        scene.panel =
            &Element("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -200}, {400, 200}}, &root);
        scene.panel->AddComponent<CanvasGroup>().SetAlpha(0.5f);
        // Has no RectTransform of its own, so a layout has to pass through a plain object to reach
        // the badge.
        scene.frame = &runtime.scene().CreateObject("frame", &scene.panel->transform());
        scene.badge = &Element("badge", {{1, 1}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {40, 40}}, scene.frame);
        return scene;
    }
};

using Change = void (*)(const PanelScene&);
void Anchors(const PanelScene& s) {
    s.panelRect().SetAnchors({0.2f, 0.25f}, {0.2f, 0.25f});
}
void Stretched(const PanelScene& s) {
    s.panelRect().SetAnchors({0, 0}, {1, 0.5f});
}
void AnchoredPosition(const PanelScene& s) {
    s.panelRect().SetAnchoredPosition({30, -40});
}
void Size(const PanelScene& s) {
    // Assigned directly rather than through a setter, so the next layout has to notice the new
    // value. The pivot and the group's two flags are changed the same way.
    s.panelRect().sizeDelta = {500, 260};
}
void Pivot(const PanelScene& s) {
    s.panelRect().pivot = {0, 1};
}
void FramePosition(const PanelScene& s) {
    s.frame->transform().SetLocalPosition({10, 30, 0});
}
void Scale(const PanelScene& s) {
    s.panel->transform().SetLocalScale({2, 0.5f, 1});
}
void Turn(const PanelScene& s) {
    s.panel->transform().SetLocalEulerAngles({0, 0, 90});
}
void GroupAlpha(const PanelScene& s) {
    s.group().SetAlpha(0.25f);
}
void GroupInteractable(const PanelScene& s) {
    s.group().interactable = false;
}
void GroupRaycasts(const PanelScene& s) {
    s.group().blocksRaycasts = false;
}
void GroupOff(const PanelScene& s) {
    s.group().SetEnabled(false);
}
void ScreenSize(const PanelScene&) {
    // Touches no canvas at all: the size is shared by every canvas, which is why the test sets it
    // anew for each input.
    Screen::SetSize(540, 1000);
}
void Reference(const PanelScene& s) {
    s.canvas->referenceResolution = {720, 1280};
}
void Match(const PanelScene& s) {
    s.canvas->matchWidthOrHeight = 0.0f;
}
void WhileHidden(const PanelScene& s) {
    s.panel->SetActive(false);
    // Lays out once while the panel is hidden, then resizes it before showing it again. What was
    // kept from before the hiding must not come back.
    s.canvas->LayOut();
    s.panelRect().sizeDelta = {300, 300};
    s.panel->SetActive(true);
}
void BadgeAnchors(const PanelScene& s) {
    s.badgeRect().SetAnchors({0, 0}, {0, 0});
}
void BadgeSize(const PanelScene& s) {
    s.badgeRect().sizeDelta = {80, 10};
}
void UnderCanvas(const PanelScene& s) {
    // Takes the badge out of the frame and so also out of the panel's fading group: its alpha has
    // to change along with its place.
    s.badge->transform().SetParent(&s.canvas->transform(), false);
}

// Each input a layout is made from, changed after a first layout, gives what a layout made from scratch
// gives, and the change reaches below the panel (or the badge's own input moves it).
TEST_F(CanvasLayoutKept, LaysOutAnElementAndItsChildrenAgainWhenAnInputChanges) {
    const std::pair<const char*, Change> changes[] = {
        {"panel's anchors", Anchors},
        {"panel's anchors stretched", Stretched},
        {"panel's anchored position", AnchoredPosition},
        {"panel's size", Size},
        {"panel's pivot", Pivot},
        {"plain frame's local position", FramePosition},
        {"panel's local scale", Scale},
        {"panel's turn", Turn},
        {"group's alpha", GroupAlpha},
        {"group's interactable", GroupInteractable},
        {"group's blocks ray casts", GroupRaycasts},
        {"group switched off", GroupOff},
        {"screen size", ScreenSize},
        {"canvas's reference resolution", Reference},
        {"canvas's match of width or height", Match},
        {"panel's size while hidden", WhileHidden},
        {"badge's own anchors", BadgeAnchors},
        {"badge's own size", BadgeSize},
        {"badge's parent", UnderCanvas},
    };
    // Each round lays out one canvas, changes it and lays it out again, then builds a second
    // canvas with the change already made. The second is the measure for the first.
    for (const auto& [input, change] : changes) {
        Screen::SetSize(1080, 2400); // longer than the reference resolution, so that the match matters
        const PanelScene kept = Build(std::string("kept, ") + input);
        kept.canvas->LayOut();
        // Copies, not references, because the next LayOut may overwrite the canvas's list.
        const UiElement frameBefore = LaidOut(*kept.canvas, *kept.frame);
        const UiElement badgeBefore = LaidOut(*kept.canvas, *kept.badge);
        change(kept);
        kept.canvas->LayOut();

        const PanelScene fresh = Build(std::string("fresh, ") + input);
        change(fresh);
        fresh.canvas->LayOut();

        // Pointers to members, so that one loop picks the same object from both scenes.
        for (GameObject* PanelScene::*object : {&PanelScene::panel, &PanelScene::frame, &PanelScene::badge}) {
            ExpectSameLayout(LaidOut(*kept.canvas, *(kept.*object)), LaidOut(*fresh.canvas, *(fresh.*object)),
                             (kept.*object)->name + " after a change of the " + input);
        }
        EXPECT_EQ(glm::vec2(kept.badge->transform().position()),
                  glm::vec2(fresh.badge->transform().position()))
            << "the badge's transform after a change of the " << input;
        // Without this check a change with no effect on the frame or the badge would pass
        // unnoticed, since two unchanged layouts are equal too. It is enough that one of them
        // differs.
        EXPECT_FALSE(SameLayout(LaidOut(*kept.canvas, *kept.frame), frameBefore) &&
                     SameLayout(LaidOut(*kept.canvas, *kept.badge), badgeBefore))
            << "nothing below the panel changed with the " << input;
        // Both canvases go before the next input is tried, so the scene does not fill up with
        // canvases from earlier rounds.
        runtime.scene().Destroy(kept.canvas->gameObject());
        runtime.scene().Destroy(fresh.canvas->gameObject());
        runtime.Step();
    }
}

} // namespace

namespace {

class WorldSpaceCanvas : public ui_test::UiTestScene {
protected:
    WorldSpaceCanvas() {
        GameObject& eye = runtime.scene().CreateObject("Camera");
        camera = &eye.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        eye.transform().SetPosition({0.0f, 20.0f, 0.0f});
        eye.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // looking straight down
        // The canvas's camera is left unset here: one test assigns it and the other relies on its
        // absence.
        canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
        canvas.worldSize = {120.0f, 60.0f};
    }
    Camera* camera = nullptr;
};

TEST_F(WorldSpaceCanvas, CentresItsRectangleOnItsObjectAsTheCameraSeesIt) {
    canvas.worldCamera = camera;
    Element("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // One place in the middle of the camera's view and one away from it, so a canvas that ignored
    // its object's position would fail the second round.
    for (glm::vec3 at : {glm::vec3(0.0f), glm::vec3(4.0f, 0.0f, -3.0f)}) {
        canvasObject.transform().SetPosition(at);
        canvas.LayOut();
        ASSERT_EQ(canvas.elements().size(), 2u);
        const UiElement& laid = canvas.elements()[1];
        const glm::vec2 seen(camera->WorldToScreenPoint(at));
        EXPECT_NEAR(laid.ToScreen(laid.rect.center()).x, seen.x, 1e-2f) << at.x;
        EXPECT_NEAR(laid.ToScreen(laid.rect.center()).y, seen.y, 1e-2f) << at.z;
        // The label is stretched over the whole canvas, so its width shows the canvas's own: a
        // world size of 120 covers 120 pixels.
        EXPECT_NEAR(laid.ToScreen(laid.rect.max).x - laid.ToScreen(laid.rect.min).x, 120.0f, 1e-2f);
    }
    // The layout reads a world space canvas's transform and must not write to it.
    EXPECT_EQ(canvasObject.transform().position(), glm::vec3(4.0f, 0.0f, -3.0f))
        << "the world keeps the object where it is";
}

TEST_F(WorldSpaceCanvas, DrawsNothingWithoutACamera) {
    Element("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    canvas.LayOut();
    // Not even the canvas's own element is listed, unlike in the test above, where it makes up one
    // of the two.
    EXPECT_TRUE(canvas.elements().empty());
}

} // namespace
