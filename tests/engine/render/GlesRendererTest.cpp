/*
 * Draws small scenes offscreen and checks the finished picture pixel by pixel, together with the
 * renderer's counters. The renderer is added to the runtime as a system, so a Step draws a frame;
 * DrawFrame then copies it into pixels, and the helpers read that copy, so they speak of the
 * latest DrawFrame. Scene points are found through the camera's own projection, and UI quads are
 * given directly in pixels. Lit colours are compared by hue or as differences between two places,
 * since the exact shade depends on the lighting.
 */
#include "engine/render/gles/GlesRenderer.h"

#include "OffscreenWindow.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

using Pixel = glm::ivec3;

// Draws frames of a small scene offscreen: a tilted orthographic camera over the lot, as in the game.
class GlesRenderer : public OffscreenWindowTest {
protected:
    void SetUp() override {
        OffscreenWindowTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // renderer would be created with no context.
        if (IsSkipped()) {
            return;
        }
        std::string error;
        renderer = engine::GlesRenderer::Create(error);
        ASSERT_TRUE(renderer) << error;
        runtime.AddSystem(*renderer);
        engine::GameObject& eye = runtime.scene().CreateObject("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0, 10, -8});
        eye.transform().SetEulerAngles({50, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        // The background is drawn unlit, so tests can count its exact colour to find what a mesh
        // leaves free.
        camera->backgroundColor = kBackground;
        red.SetColor("_BaseColor", kRed);
    }

    engine::MeshRenderer& AddBox(const glm::vec3& position, engine::Material* material,
                                 const glm::vec3& size = {2, 2, 2}) {
        // Each call builds a mesh of its own, so two boxes never share one. The material is passed
        // as a pointer and must outlive the frames drawn with it.
        engine::GameObject& object = runtime.scene().CreateObject("box");
        object.transform().SetPosition(position);
        return object.AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(size)), material);
    }

    // A wide grey ground under a sun from the -x side, so that what stands on it casts its shadow towards +x.
    void AddSunlitGround() {
        // The ground is 0.1 thick and centred at -0.05, which puts its top at y = 0, where the
        // tests sample it.
        ground.SetColor("_BaseColor", {0.8f, 0.8f, 0.8f, 1.0f});
        AddBox({0, -0.05f, 0}, &ground, {30, 0.1f, 30});
        // The direction is the way the light travels. It falls at 45 degrees, so a shadow on the
        // ground is as long as its caster is high.
        renderer->lighting().direction = {1.0f, -1.0f, 0.0f};
    }

    void DrawFrame() {
        runtime.Step();
        // A failed ASSERT leaves DrawFrame only; the test itself goes on.
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    }
    Pixel At(glm::vec2 point) const {
        // A point off the screen reads the nearest edge pixel instead of memory outside the
        // vector.
        const int x = std::clamp(static_cast<int>(point.x), 0, width - 1);
        const int y = std::clamp(static_cast<int>(point.y), 0, height - 1);
        // Four bytes a pixel, row after row: at a width of 540 the point (5, 5) starts at byte (5
        // * 540 + 5) * 4 = 10820. The alpha is left out of the result.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Pixel ScreenPixelOf(const glm::vec3& world) const {
        return At(glm::vec2(camera->WorldToScreenPoint(world)));
    }
    // Pixels inside the rectangle within a few steps of the colour.
    int CountInRect(glm::ivec2 min, glm::ivec2 max, Pixel color) const {
        int count = 0;
        // The upper bounds are excluded, so a rectangle from (100, 100) to (300, 300) holds 200 *
        // 200 pixels.
        for (int y = min.y; y < max.y; ++y) {
            for (int x = min.x; x < max.x; ++x) {
                count += IsNear(At({x, y}), color, 3) ? 1 : 0;
            }
        }
        return count;
    }
    static bool IsNear(Pixel a, Pixel b, int tolerance) {
        // Each channel is compared by itself; a large difference in one is not made up by the
        // others.
        return glm::all(glm::lessThanEqual(glm::abs(a - b), Pixel(tolerance)));
    }
    // The pixel shows the colour, lit: about the same hue, somewhat darker or brighter.
    static void ExpectLitColor(Pixel pixel, glm::vec4 color) {
        const glm::vec3 got = glm::vec3(pixel) / 255.0f;
        // The red channel gives the brightness, and the other two must follow it. For (0.9, 0.2,
        // 0.15) a red of 0.72 means a scale of 0.8, so green should be near 0.16. The colour asked
        // for must have some red in it.
        const float scale = got.x / color.x;
        EXPECT_GT(scale, 0.55f) << "pixel " << pixel.x << "," << pixel.y << "," << pixel.z;
        EXPECT_LT(scale, 1.15f) << "pixel " << pixel.x << "," << pixel.y << "," << pixel.z;
        for (int c = 1; c < 3; ++c) {
            EXPECT_NEAR(got[c], color[c] * scale, 0.06f) << "channel " << c;
        }
    }
    void SubmitQuad(const engine::UiQuad& quad) {
        // Replaces the quads of the call before, so one quad is shown at a time. The list is a
        // member and outlives the frame drawn from it.
        ui.quads = {quad};
        renderer->SubmitUi(ui);
    }

    static inline const glm::vec4 kBackground{0.2f, 0.3f, 0.4f, 1.0f};
    static inline const glm::vec4 kRed{0.9f, 0.2f, 0.15f, 1.0f};
    // kBackground in bytes: 0.2 * 255 = 51, 0.3 * 255 = 76.5, rounded to 77, and 0.4 * 255 = 102.
    const Pixel background{51, 77, 102};
    const Pixel green{0, 255, 0};

    engine::Runtime runtime;
    std::unique_ptr<engine::GlesRenderer> renderer;
    engine::Camera* camera = nullptr;
    engine::Material red{"red"};
    engine::Material ground{"ground"};
    engine::UiDrawList ui;
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(GlesRenderer, DrawsTheScreenSizeWithTheCameraBackgroundBehindTheScene) {
    DrawFrame();
    EXPECT_EQ(width, engine::Screen::width());
    EXPECT_EQ(height, engine::Screen::height());
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    EXPECT_TRUE(IsNear(At({5, 5}), background, 1));

    // The camera's background hides the renderer's clear colour, so that colour can be seen only
    // once no camera is active.
    camera->gameObject().SetActive(false); // no camera: the renderer's own clear colour
    renderer->SetClearColor({1, 1, 1, 1});
    DrawFrame();
    EXPECT_TRUE(IsNear(At({5, 5}), {255, 255, 255}, 1));
}

TEST_F(GlesRenderer, BoxShowsItsColourAtItsProjectedCentre) {
    AddBox({1, 0, 2}, &red);
    DrawFrame();
    // Counts all pixels that are no longer background, to show that the box covers an area and not
    // just the sampled point.
    int changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        changed += IsNear({pixels[i], pixels[i + 1], pixels[i + 2]}, background, 2) ? 0 : 1;
    }
    EXPECT_GT(changed, 1000);
    ExpectLitColor(ScreenPixelOf({1, 0, 2}), kRed);
    // A place beside the box keeps the background, so the box has not filled the screen.
    EXPECT_TRUE(IsNear(ScreenPixelOf({-4, 0, -2}), background, 1));
}

TEST_F(GlesRenderer, PropertyBlockColourWinsOverTheMaterial) {
    engine::MeshRenderer& box = AddBox({0, 0, 0}, &red);
    engine::MaterialPropertyBlock block;
    block.SetColor("_BaseColor", {0.1f, 0.3f, 0.9f, 1.0f});
    // The material stays red; only this renderer's block overrides the colour.
    box.SetPropertyBlock(block);
    DrawFrame();
    ExpectLitColor(ScreenPixelOf({0, 0, 0}), {0.1f, 0.3f, 0.9f, 1.0f});
}

TEST_F(GlesRenderer, VertexAlphaSaysHowMuchTheRendererColourTintsAPart) {
    // a white box painted by the tint beside a blue one that keeps its own colour, in one mesh
    auto mesh = std::make_shared<engine::Mesh>();
    // A vertex alpha of 1 lets the tint act fully, and white times red is red. An alpha of 0
    // leaves the vertex colour as it is and does not make that part transparent.
    engine::MeshBuilder::Append(*mesh, engine::MeshBuilder::Box({2, 2, 2}, {1, 1, 1, 1}),
                                glm::translate(glm::mat4(1.0f), {-1.5f, 0, 0}));
    engine::MeshBuilder::Append(*mesh, engine::MeshBuilder::Box({2, 2, 2}, {0.1f, 0.3f, 0.9f, 0.0f}),
                                glm::translate(glm::mat4(1.0f), {1.5f, 0, 0}));
    mesh->MarkChanged();
    runtime.scene().CreateObject("painted").AddComponent<engine::MeshRenderer>(mesh, &red);
    DrawFrame();
    ExpectLitColor(ScreenPixelOf({-1.5f, 0, 0}), kRed);
    ExpectLitColor(ScreenPixelOf({1.5f, 0, 0}), {0.1f, 0.3f, 0.9f, 1.0f});
}

TEST_F(GlesRenderer, AnOpaqueCasterShadowsTheGroundAwayFromTheLight) {
    AddSunlitGround();
    engine::MeshRenderer& post = AddBox({0, 1.5f, 0}, &red, {1, 3, 1}); // its shadow falls towards +x
    struct Case {
        float strength;
        bool casts;
        bool shadowed;
    };
    // Only the middle case may darken the ground: the first has no shadow strength, the last a
    // post that casts nothing.
    for (const Case& c : {Case{0.0f, true, false}, Case{0.8f, true, true}, Case{0.8f, false, false}}) {
        renderer->lighting().shadowStrength = c.strength;
        post.castShadows = c.casts;
        DrawFrame();
        // Compares two ground points at equal distance from the post. The post is 3 high with its
        // side at 0.5, so its shadow ends at 3.5 and covers x = 2, while x = -2 stays lit.
        const int darkening = ScreenPixelOf({-2, 0, 0}).x - ScreenPixelOf({2, 0, 0}).x;
        if (c.shadowed) {
            EXPECT_GT(darkening, 25) << "the ground behind the post is in its shadow";
        } else {
            EXPECT_LE(std::abs(darkening), 1) << "strength " << c.strength << ", casts " << c.casts;
        }
    }
}

TEST_F(GlesRenderer, AShadowFollowsItsCasterAndStaysWhileItStandsStill) {
    AddSunlitGround();
    engine::MeshRenderer& post = AddBox({0, 1.5f, 0}, &red, {1, 3, 1}); // its shadow falls towards +x
    renderer->lighting().shadowStrength = 0.8f;
    // the post's shadow reaches 3 to its right: standing at -0.5 it falls on +1.5, at -2.5 on -1.5
    for (float x : {-0.5f, -0.5f, -2.5f, -2.5f, -0.5f}) {
        // Most positions come twice in a row: the first frame has a moved caster and must move the
        // shadow, the second has none and must keep it. The last position returns to an earlier
        // one.
        post.transform().SetPosition({x, 1.5f, 0});
        DrawFrame();
        const int left = ScreenPixelOf({-1.5f, 0, 0}).x;
        const int right = ScreenPixelOf({1.5f, 0, 0}).x;
        // At -0.5 the shadow runs from 0 to 3 and darkens the right point; at -2.5 it runs from -2
        // to 1 and darkens the left one.
        EXPECT_GT(x > -1.0f ? left - right : right - left, 25) << "the post at x " << x;
    }
}

TEST_F(GlesRenderer, AMovedCasterLeavesTheOtherShadowsAsTheyWere) {
    AddSunlitGround();
    engine::MeshRenderer& moving = AddBox({-0.5f, 1.5f, 2}, &red, {1, 3, 1}); // shadows fall towards +x
    AddBox({-0.5f, 1.5f, -2}, &red, {1, 3, 1});
    renderer->lighting().shadowStrength = 0.8f;
    DrawFrame();
    // A copy, because the next DrawFrame overwrites pixels.
    const std::vector<uint8_t> still = pixels;
    // the moving post goes left and back: the map is drawn again each time, the still post's shadow stays
    for (float x : {-2.5f, -0.5f}) {
        moving.transform().SetPosition({x, 1.5f, 2});
        DrawFrame();
        // One moved caster costs one new drawing of the shadow map in that frame.
        EXPECT_EQ(renderer->stats().shadowMapDraws, 1);
        const int left = ScreenPixelOf({-1.5f, 0, 2}).x;
        const int right = ScreenPixelOf({1.5f, 0, 2}).x;
        EXPECT_GT(x > -1.0f ? left - right : right - left, 25) << "the moving post at x " << x;
        EXPECT_GT(ScreenPixelOf({-1.5f, 0, -2}).x - ScreenPixelOf({1.5f, 0, -2}).x, 25) << "the still post";
    }
    // Compared byte for byte: a trace of the shadow's other position would show here.
    EXPECT_EQ(pixels, still) << "back where it stood, the picture is the first one again";
    DrawFrame();
    // The counter is per frame, so a frame in which nothing moved reports 0.
    EXPECT_EQ(renderer->stats().shadowMapDraws, 0) << "nothing moved";
}

// Tiles that cast nothing round a post: the one in the post's shadow darkens, those out of its reach (past
// its end, beside it) look just as with no shadows at all.
TEST_F(GlesRenderer, OnlyTheTileTheShadowReachesIsDarkened) {
    AddSunlitGround();
    // The ground is the only renderer at this point; the post added below still casts. The loop
    // variable hides the fixture's member of the same name.
    for (engine::MeshRenderer* ground : engine::MeshRenderer::Active()) {
        ground->castShadows = false; // as the game's flat ground is drawn
    }
    AddBox({-1.5f, 1.5f, 0}, &red, {1, 3, 1}); // its shadow reaches 3 towards +x
    engine::Material pale("pale");
    pale.SetColor("_BaseColor", {0.6f, 0.7f, 0.9f, 1.0f});
    // The post's side is at x = -1, so at the height of the tile tops, 0.1, its shadow runs 2.9 to
    // x = 1.9. The first tile lies within it, the second is sampled at 2.3, past the end, and the
    // third stands 3 to the side in z.
    const glm::vec3 tiles[] = {{0, 0, 0}, {2.3f, 0, 0}, {0, 0, 3}};
    for (const glm::vec3& at : tiles) {
        AddBox(at + glm::vec3(0, 0.05f, 0), &pale, {0.8f, 0.1f, 0.8f}).castShadows = false;
    }
    // Draws a frame and reads the middle of each tile's top, so that the same three places are
    // seen with and without shadows.
    const auto tops = [&] {
        DrawFrame();
        std::vector<Pixel> seen;
        for (const glm::vec3& at : tiles) {
            seen.push_back(ScreenPixelOf(at + glm::vec3(0, 0.1f, 0)));
        }
        return seen;
    };
    const std::vector<Pixel> unshadowed = tops();
    renderer->lighting().shadowStrength = 0.8f;
    const std::vector<Pixel> shadowed = tops();

    // The tiles' strongest channel, blue, shows the darkening best.
    EXPECT_GT(unshadowed[0].z - shadowed[0].z, 25);
    // Exactly equal, not just near: turning shadows on must not change the shade of a surface that
    // no shadow reaches.
    EXPECT_EQ(shadowed[1], unshadowed[1]) << "past the shadow's end";
    EXPECT_EQ(shadowed[2], unshadowed[2]) << "beside the post";
}

TEST_F(GlesRenderer, ACasterWithAShadowShapeCastsThatShapesShadow) {
    AddSunlitGround();
    engine::MeshRenderer& post = AddBox({0, 1.5f, 0}, &red, {1, 3, 1});
    renderer->lighting().shadowStrength = 0.8f;
    // the post casts the shadow of a flat tile at its foot instead: nothing falls on the ground beside it
    const auto shape = [](float height) {
        auto mesh = std::make_shared<engine::Mesh>();
        // The shape is in the post's own space, whose origin is 1.5 above the ground. height / 2 -
        // 1.5 puts the bottom at -1.5, so a shape of any height stands on the ground.
        engine::MeshBuilder::Append(*mesh, engine::MeshBuilder::Box({1, height, 1}),
                                    glm::translate(glm::mat4(1.0f), {0, height / 2 - 1.5f, 0}));
        mesh->MarkChanged();
        return mesh;
    };
    // A tile 0.02 high casts a shadow just as short, so the point at x = 2, which the post itself
    // would darken, stays lit.
    post.shadowMesh = shape(0.02f);
    DrawFrame();
    EXPECT_LE(std::abs(ScreenPixelOf({-2, 0, 0}).x - ScreenPixelOf({2, 0, 0}).x), 1);
    ExpectLitColor(ScreenPixelOf({0, 1.5f, 0}), kRed); // the post itself is drawn as it is
    // a tall wall for a shape throws a shadow that reaches farther than the post's own
    post.shadowMesh = shape(6.0f);
    // The wall is 6 high, so its shadow reaches from 0.5 to 6.5 and covers x = 4; the post's own
    // would end at 3.5.
    DrawFrame();
    EXPECT_GT(ScreenPixelOf({-4, 0, 0}).x - ScreenPixelOf({4, 0, 0}).x, 25);
}

TEST_F(GlesRenderer, SeeThroughSurfaceBlendsOverTheOpaqueOneBehindIt) {
    AddBox({0, 0, 0}, &red);
    engine::Material ghost("ghost");
    ghost.SetColor("_BaseColor", {0.1f, 0.2f, 1.0f, 0.3f});
    // The camera looks down at 50 degrees, so its line of sight to the origin crosses the height
    // 1.5 at about z = -1.26, within the slab's -2.75 to -0.25.
    AddBox({0, 1.5f, -1.5f}, &ghost, {2.5f, 0.2f, 2.5f}); // a thin slab between the box and the camera
    DrawFrame();
    const Pixel mixed = ScreenPixelOf({0, 0, 0});
    EXPECT_GT(mixed.z, 60) << "the ghost's blue shows";
    // With an alpha of 0.3 the slab adds less than the box keeps, so red stays the stronger
    // channel.
    EXPECT_GT(mixed.x, mixed.z) << "the red box shows through";
}

// Two see-through triangles of one mesh over each other: a red one with a bent normal at a corner, then a
// faceted blue one. The blue one is blended last, as the mesh orders them, and so shows the more.
TEST_F(GlesRenderer, ASeeThroughMeshBlendsItsTrianglesInItsOwnOrder) {
    auto mesh = std::make_shared<engine::Mesh>("layers");
    const glm::vec3 bent = glm::normalize(glm::vec3(0.2f, 1.0f, 0.0f));
    // The vertex alpha of 0 keeps each triangle's own colour; the transparency comes from the
    // material's alpha of 0.5.
    for (const glm::vec4 color : {glm::vec4(1, 0, 0, 0), glm::vec4(0, 0, 1, 0)}) {
        // Indices count from the start of the whole mesh, so the second triangle's must begin
        // after the first one's three vertices.
        const auto first = static_cast<uint32_t>(mesh->positions().size());
        mesh->positions().insert(mesh->positions().end(), {{-3, 0, -3}, {3, 0, -3}, {0, 0, 3}});
        mesh->normals().insert(mesh->normals().end(),
                               {{0, 1, 0}, {0, 1, 0}, color.x > 0 ? bent : glm::vec3(0, 1, 0)});
        mesh->colors().insert(mesh->colors().end(), 3, color);
        // In this order the corners turn so that the triangle faces up, towards the camera.
        mesh->indices().insert(mesh->indices().end(), {first, first + 2, first + 1});
    }
    mesh->MarkChanged();
    engine::Material glass("glass");
    glass.SetColor("_BaseColor", {1, 1, 1, 0.5f});
    runtime.scene().CreateObject("layers").AddComponent<engine::MeshRenderer>(mesh, &glass);
    DrawFrame();
    const Pixel mixed = ScreenPixelOf({0, 0, 0});
    // Apart from the lighting, the triangle blended last gives half of the pixel, the one before
    // it a quarter, and the background the rest. Drawn the other way round, red would be the
    // stronger.
    EXPECT_GT(mixed.z, mixed.x + 20) << "pixel " << mixed.x << "," << mixed.y << "," << mixed.z;
    EXPECT_GT(mixed.x, 20) << "the red one shows under it";
}

TEST_F(GlesRenderer, DissolveDropsPartOfTheSurfaceAndAllOfItAtOne) {
    struct Case {
        float strength;
        double minShown;
        double maxShown;
    };
    // The projection needs no drawn frame, and the camera does not move, so one centre serves all
    // cases.
    const glm::ivec2 center = glm::ivec2(glm::vec2(camera->WorldToScreenPoint({0, 0, 0})));
    int full = 0;
    // The case with strength 0 must come first: it sets full, the count of a whole box, by which
    // the other cases are measured.
    for (const Case& c : {Case{0.0f, 1.0, 1.0}, Case{0.5f, 0.15, 0.85}, Case{1.0f, 0.0, 0.0}}) {
        engine::Material mud("mud");
        mud.SetColor("_BaseColor", {0.45f, 0.3f, 0.15f, 1.0f});
        mud.SetFloat("_dissolvestrenght", c.strength);
        engine::MeshRenderer& box = AddBox({0, 0, 0}, &mud);
        DrawFrame();
        int backgroundCount = CountInRect(center - 30, center + 30, background);
        // The square is 60 x 60 = 3600 pixels; what is not background belongs to the box.
        const int shown = 3600 - backgroundCount;
        if (c.strength == 0.0f) {
            full = shown;
        }
        ASSERT_GT(full, 3000);
        // The 5 pixels allow for small differences at the edges. At 0.5 the share is left wide,
        // from 15 to 85 percent, as only a partial loss is asked for.
        EXPECT_GE(shown, static_cast<int>(full * c.minShown) - 5) << "strength " << c.strength;
        EXPECT_LE(shown, static_cast<int>(full * c.maxShown) + 5) << "strength " << c.strength;
        // The box uses the material declared in this pass of the loop, so it has to be gone before
        // the material is, and before the next case draws in the same place.
        runtime.scene().Destroy(box.gameObject());
        runtime.scene().FlushDestroyed();
    }
}

TEST_F(GlesRenderer, OnlyTheDissolvingOneOfTwoRenderersSharingAMeshLosesPixels) {
    auto box = std::make_shared<engine::Mesh>(engine::MeshBuilder::Box({2, 2, 2}));
    engine::Material mud("mud");
    mud.SetColor("_BaseColor", {0.45f, 0.3f, 0.15f, 1.0f});
    engine::MeshRenderer& solid =
        runtime.scene().CreateObject("solid").AddComponent<engine::MeshRenderer>(box, &mud);
    solid.transform().SetPosition({-2.5f, 0, 0});
    engine::MeshRenderer& going =
        runtime.scene().CreateObject("going").AddComponent<engine::MeshRenderer>(box, &mud);
    going.transform().SetPosition({2.5f, 0, 0});
    // Both renderers were given the same material, but a value set through material() must affect
    // this renderer alone.
    going.material().SetFloat("_dissolvestrenght", 0.5f);
    // Tried without and with shadows, since the renderers must be kept apart in both ways of
    // drawing.
    for (float shadows : {0.0f, 0.8f}) {
        renderer->lighting().shadowStrength = shadows;
        DrawFrame();
        const auto shownAround = [&](glm::vec3 world) {
            const glm::ivec2 center = glm::ivec2(glm::vec2(camera->WorldToScreenPoint(world)));
            return 3600 - CountInRect(center - 30, center + 30, background);
        };
        EXPECT_GT(shownAround({-2.5f, 0, 0}), 3000) << "shadows " << shadows;
        // 3000 stands for a whole box, the least that the solid one must show, and the same 15 to
        // 85 percent apply.
        EXPECT_LT(shownAround({2.5f, 0, 0}), 3000 * 0.85) << "shadows " << shadows;
        EXPECT_GT(shownAround({2.5f, 0, 0}), 3000 * 0.15) << "shadows " << shadows;
    }
}

TEST_F(GlesRenderer, RenderersSharingAMeshAreOneInstancedDraw) {
    auto figure = std::make_shared<engine::Mesh>(engine::MeshBuilder::Capsule(0.1f, 0.4f, 8));
    for (int i = 0; i < 300; ++i) {
        engine::GameObject& object = runtime.scene().CreateObject("passenger");
        // Integer division makes rows of 20: 300 figures fill 20 columns and 15 rows, from -2.4 to
        // 2.35 in x and from -2 to 1.5 in z, all in view.
        object.transform().SetPosition({(i % 20) * 0.25f - 2.4f, 0, (i / 20) * 0.25f - 2.0f});
        auto& body = object.AddComponent<engine::MeshRenderer>(figure, &red);
        engine::MaterialPropertyBlock block;
        // Two different colours, to show that colours set per renderer do not split the figures
        // into more draws.
        block.SetColor("_BaseColor", {i % 2 ? 1.0f : 0.0f, 0.5f, 0.5f, 1.0f});
        body.SetPropertyBlock(block);
    }
    AddBox({0, -1, 0}, &red, {10, 0.2f, 10});
    AddBox({40, 0, 0}, &red, {1, 1, 1}); // far off to the side: not drawn at all
    DrawFrame();
    // 300 figures and the slab. The box at x = 40 is outside the view and counts neither as an
    // instance nor as a draw.
    EXPECT_EQ(renderer->stats().meshInstances, 301);
    // One draw for all the figures, which share a mesh and a material, and one for the slab.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(GlesRenderer, LinesAreDrawnOverTheScene) {
    engine::GameObject& object = runtime.scene().CreateObject("path");
    auto& line = object.AddComponent<engine::LineRenderer>();
    line.points = {{-3, 0, 0}, {3, 0, 0}};
    line.width = 0.4f;
    line.color = {1, 1, 0, 1};
    DrawFrame();
    // The line keeps its plain colour, which a lit surface would not.
    EXPECT_TRUE(IsNear(ScreenPixelOf({0, 0, 0}), {255, 255, 0}, 2));
    EXPECT_GT(renderer->stats().effectVertices, 0);
}

TEST_F(GlesRenderer, UiQuadCoversItsPixelsOverTheScene) {
    AddBox({0, 0, 0}, &red, {20, 0.1f, 20});
    SubmitQuad({.min = {100, 100}, .max = {200, 150}, .color = {0, 1, 0, 1}});
    DrawFrame();
    EXPECT_TRUE(IsNear(At({150, 125}), green, 1));
    // The first pixel inside the corner is fully covered, and the pixel at 99 is free: the edges
    // lie exactly on pixel borders.
    EXPECT_TRUE(IsNear(At({100.5f, 100.5f}), green, 1));
    EXPECT_FALSE(IsNear(At({99, 125}), green, 40));
    EXPECT_FALSE(IsNear(At({150, 151}), green, 40));
    // The counted area is 10 pixels larger on each side, so a quad that is too big would fail as
    // well as one that is too small.
    EXPECT_EQ(CountInRect({90, 90}, {210, 160}, green), 100 * 50);
}

TEST_F(GlesRenderer, FillsCoverTheirShareOfTheQuadFromTheirOrigin) {
    struct Case {
        engine::FillMethod method;
        float amount;
        bool clockwise;
        glm::vec2 inside;
        glm::vec2 outside;
    };
    // y goes up, and a radial fill starts at the top. A quarter clockwise covers the upper right,
    // a quarter the other way the upper left, and three quarters clockwise leave only the upper
    // left free. Horizontal fills from the left and Vertical from the bottom.
    const Case cases[] = {
        {engine::FillMethod::Radial360, 0.25f, true, {250, 250}, {150, 250}},
        {engine::FillMethod::Radial360, 0.25f, false, {150, 250}, {250, 250}},
        {engine::FillMethod::Radial360, 0.75f, true, {150, 150}, {150, 250}},
        {engine::FillMethod::Horizontal, 0.25f, true, {110, 200}, {160, 200}},
        {engine::FillMethod::Vertical, 0.5f, true, {200, 140}, {200, 260}},
    };
    for (const Case& c : cases) {
        SubmitQuad({.min = {100, 100},
                    .max = {300, 300},
                    .color = {0, 1, 0, 1},
                    .fill = c.method,
                    .fillAmount = c.amount,
                    .fillClockwise = c.clockwise});
        DrawFrame();
        // The quad is 200 x 200 = 40000 pixels, so the green share should equal the fill amount.
        const double share = CountInRect({100, 100}, {300, 300}, green) / 40000.0;
        EXPECT_NEAR(share, c.amount, 0.01)
            << "method " << static_cast<int>(c.method) << " amount " << c.amount;
        EXPECT_TRUE(IsNear(At(c.inside), green, 1)) << "method " << static_cast<int>(c.method);
        EXPECT_FALSE(IsNear(At(c.outside), green, 40)) << "method " << static_cast<int>(c.method);
    }
}

TEST_F(GlesRenderer, RoundedCornersClipAndRotationShapeTheQuad) {
    SubmitQuad({.min = {100, 100}, .max = {300, 300}, .color = {0, 1, 0, 1}, .cornerRadius = 40});
    DrawFrame();
    EXPECT_TRUE(IsNear(At({101, 101}), background, 1)) << "the corner is cut";
    EXPECT_TRUE(IsNear(At({200, 101}), green, 1)) << "the edge is kept";
    const double share = CountInRect({100, 100}, {300, 300}, green) / 40000.0;
    // Four corners of radius 40 lose (4 - pi) * 40 * 40, about 1373 pixels, which leaves 0.966 of
    // the square.
    EXPECT_NEAR(share, 1.0 - (4.0 - 3.14159) * 1600.0 / 40000.0, 0.01);

    // The quad reaches to x = 300 but the clip ends at 200, so the point at 250 shows the
    // background.
    SubmitQuad({.min = {100, 100}, .max = {300, 300}, .color = {0, 1, 0, 1}, .clip = {0, 0, 200, 1000}});
    DrawFrame();
    EXPECT_TRUE(IsNear(At({150, 200}), green, 1));
    EXPECT_TRUE(IsNear(At({250, 200}), background, 1));

    // A flat bar of 200 x 20 turned upright about its middle: it then covers x from 190 to 210 and
    // y from 100 to 300.
    SubmitQuad({.min = {100, 190},
                .max = {300, 210},
                .color = {0, 1, 0, 1},
                .rotationPivot = {200, 200},
                .rotation = 90});
    DrawFrame();
    EXPECT_TRUE(IsNear(At({200, 280}), green, 1));
    EXPECT_TRUE(IsNear(At({280, 200}), background, 1));

    // a square inside the clip but turned a quarter of a right angle: its corners reach past the clip's
    // edge and are cut there
    SubmitQuad({.min = {150, 150},
                .max = {250, 250},
                .color = {0, 1, 0, 1},
                .rotationPivot = {200, 200},
                .rotation = 45,
                .clip = {0, 0, 260, 1000}});
    DrawFrame();
    // Half the diagonal is 50 * 1.414 = 70.7, so the corner would reach 270.7. The point at 265
    // lies in the turned square but past the clip at 260, which shows that the clip does not turn
    // with the quad.
    EXPECT_TRUE(IsNear(At({255, 200}), green, 1));
    EXPECT_TRUE(IsNear(At({265, 200}), background, 1));
}

TEST_F(GlesRenderer, TextureIsTintedAndUploadedAgainWhenItChanges) {
    engine::Texture texture(2, 1);
    auto& texels = texture.pixels();
    // Two RGBA texels, red on the left and blue on the right.
    texels = {255, 0, 0, 255, 0, 0, 255, 255};
    texture.MarkChanged();
    const engine::UiQuad quad{
        .min = {100, 100}, .max = {300, 200}, .color = {1, 1, 1, 1}, .texture = &texture};
    SubmitQuad(quad);
    DrawFrame();
    // Sampled near the two ends, away from the middle where the texels meet.
    EXPECT_TRUE(IsNear(At({110, 150}), {255, 0, 0}, 1));
    EXPECT_TRUE(IsNear(At({290, 150}), {0, 0, 255}, 1));

    // Turns the left texel from red to green in place; size and address stay the same, so only
    // MarkChanged tells that the content is new.
    texels[0] = 0;
    texels[1] = 255;
    texture.MarkChanged();
    SubmitQuad(quad);
    DrawFrame();
    EXPECT_TRUE(IsNear(At({110, 150}), {0, 255, 0}, 1));
}

TEST_F(GlesRenderer, HalfTransparentUiBlendsWithWhatIsBehind) {
    SubmitQuad({.min = {100, 100}, .max = {200, 200}, .color = {1, 1, 1, 0.5f}});
    DrawFrame();
    // Half of white and half of the background, for red (255 + 51) / 2 = 153.
    const Pixel expected = (Pixel(255) + background) / 2;
    EXPECT_TRUE(IsNear(At({150, 150}), expected, 2));
}

} // namespace
