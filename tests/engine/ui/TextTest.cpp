/*
 * Draws Text components through a canvas and checks the glyph quads that reach the draw list. Each
 * test places a label, changes its text, size, scale or font, and calls Draw again, so the quads
 * must follow the component's present state. The fixture starts with a 1080 x 1920 screen where a
 * canvas unit is one pixel, which lets rect sizes be compared with quad positions directly.
 */
#include "engine/ui/Text.h"

#include "UiTestScene.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <string>

using namespace engine;
using ui_test::Placement;

namespace {

class Text : public ui_test::UiTestScene {
protected:
    engine::Text& Label(const std::string& value, const Placement& placement) {
        engine::Text& text = Element("label", placement).AddComponent<engine::Text>();
        text.SetText(value);
        return text;
    }
    // The screen rectangle around every glyph quad.
    static UiRect Bounds(const UiDrawList& list) {
        // Starts inside out so that the first quad replaces both corners; with no quads it is
        // returned that way.
        UiRect bounds{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const UiQuad& quad : list.quads) {
            bounds.min = glm::min(bounds.min, quad.min);
            bounds.max = glm::max(bounds.max, quad.max);
        }
        return bounds;
    }
};

TEST_F(Text, DrawsOneTintedGlyphQuadPerVisibleCharacterInsideItsRect) {
    engine::Text& clock = Label("01:00", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    clock.fontSize = 50.0f;
    clock.SetColor({1, 0, 0, 1});
    const UiDrawList list = Draw();
    ASSERT_EQ(list.quads.size(), 5u);
    for (const UiQuad& quad : list.quads) {
        EXPECT_EQ(quad.texture, &Font::AtlasTexture());
        EXPECT_EQ(quad.color, glm::vec4(1, 0, 0, 1));
        EXPECT_GT(quad.uv.z, quad.uv.x);
    }
    const UiRect bounds = Bounds(list);
    // The 400 x 200 rect is centred on (540, 960): 540 - 200 = 340 to 740 across, 960 - 100 = 860
    // to 1060 up.
    const UiRect around{{340, 860}, {740, 1060}};
    EXPECT_TRUE(around.Contains(bounds.min));
    EXPECT_TRUE(around.Contains(bounds.max));
    // The advances are centred, not the ink, so the drawn bounds may be a few pixels off.
    EXPECT_NEAR(bounds.center().x, 540.0f, 4.0f) << "centred";
    EXPECT_LT(list.quads[0].max.x, list.quads[1].min.x + 1.0f) << "left to right";

    clock.SetText("0 0");
    EXPECT_EQ(Draw().quads.size(), 2u) << "a space draws nothing";
}

TEST_F(Text, GrowsWithTheFontSizeAndTheScreen) {
    engine::Text& text = Label("Level 7", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400}});
    text.fontSize = 40.0f;
    const float small = Bounds(Draw()).width();
    text.fontSize = 80.0f;
    const float large = Bounds(Draw()).width();
    EXPECT_NEAR(large / small, 2.0f, 0.05f);
    EXPECT_NEAR(text.preferredWidth(), large, large * 0.05f) << "the advances span about the ink";
    // Half the reference size halves the canvas scale; the text is untouched, so this draw has to
    // notice the screen change by itself.
    Screen::SetSize(540, 960);
    EXPECT_NEAR(Bounds(Draw()).width(), large / 2.0f, 1.0f) << "canvas units shrink with the screen";
}

// A counter that pops (its scale tweened) while its number goes up: each frame draws the number it has
// now at the size it has now, as a label set up in that state from the start draws it.
TEST_F(Text, ATextChangedWhileItsElementIsTweenedIsDrawnAsItIsNow) {
    const Placement at{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}};
    engine::Text& counter = Label("9", at);
    Tweens::Scale(counter.transform(), 2.0f, 1.0f);
    // "10" to "11" keeps the glyph count and changes only a digit, which the uv check catches;
    // "1200" changes the count as well.
    for (const std::string shown : {"10", "11", "1200"}) {
        // Three steps of 0.25 cover 0.75 of the one-second tween, so it is still running at each
        // draw. The text is set after the step, when the scale has already moved.
        runtime.Step(0.25f);
        counter.SetText(shown);
        const UiDrawList tweened = Draw();

        // Hidden while the reference label is drawn, since Draw collects the whole canvas and
        // would return the quads of both.
        counter.gameObject().SetActive(false);
        engine::Text& still = Label(shown, at);
        still.transform().SetLocalScale(counter.transform().localScale());
        const UiDrawList expected = Draw();
        ASSERT_EQ(tweened.quads.size(), expected.quads.size()) << shown;
        for (size_t i = 0; i < expected.quads.size(); ++i) {
            EXPECT_EQ(tweened.quads[i].min, expected.quads[i].min) << shown << ", glyph " << i;
            EXPECT_EQ(tweened.quads[i].max, expected.quads[i].max) << shown << ", glyph " << i;
            EXPECT_EQ(tweened.quads[i].uv, expected.quads[i].uv) << shown << ", glyph " << i;
        }
        // The reference label has to go before the next round, or its glyphs would be drawn along
        // with the counter's.
        runtime.scene().Destroy(still.gameObject());
        counter.gameObject().SetActive(true);
    }
    EXPECT_GT(counter.transform().localScale().x, 1.5f) << "the pop was still going on";
}

TEST_F(Text, BestFitShrinksALongTextIntoItsRect) {
    engine::Text& text = Label("+15 sec.", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60}});
    text.fontSize = 110.0f;
    text.wrap = false;
    text.bestFit = true;
    text.minSize = 10.0f;
    text.maxSize = 110.0f;
    const UiRect bounds = Bounds(Draw());
    // Read after Draw, once the fitted size has been worked out; fontSize itself stays at 110.
    EXPECT_LT(text.shownSize(), 110.0f);
    EXPECT_LE(bounds.width(), 200.0f);
    // The 200-wide rect is centred on 540, so its left edge is at 440.
    EXPECT_GE(bounds.min.x, 440.0f - 0.5f);
}

TEST_F(Text, AMissingFontDrawsNothingAndSaysSoOnce) {
    // Font paths are shared by the whole program, not owned by the scene, so the test has to put
    // the real one back before it ends.
    Font::SetPath(FontStyle::Bold, "/nonexistent/Bold.ttf");
    LogCapture capture;
    engine::Text& text = Label("Retry", {});
    text.fontStyle = FontStyle::Bold;
    EXPECT_TRUE(Draw().quads.empty());
    EXPECT_TRUE(Draw().quads.empty());
    // Two draws failed but one error is logged: the failure is remembered and not reported every
    // frame.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "/nonexistent/Bold.ttf"));
    Font::SetPath(FontStyle::Bold, Font::kBoldPath);
    // Setting a path also drops the remembered failure, so the next draw loads the font and shows
    // the five letters.
    EXPECT_EQ(Draw().quads.size(), 5u);
}

} // namespace
