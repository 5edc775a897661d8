/*
 * Lays short strings out with a real font and checks the resulting lines, pen positions and sizes,
 * then checks font loading and glyph baking. Most expectations are built from the font's own
 * metrics and from MeasureWidth, not from fixed pixel numbers, so they hold whatever the exact
 * glyph widths are. The y axis points up: later lines have smaller pen.y, and the top of a rect is
 * its max.y.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The fixture has the same name as the class under test, so the tests write engine::TextLayout in
// full. GoogleTest builds a new fixture for each test, so changes to style do not carry over.
class TextLayout : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can dereference font
    // without checking it.
    void SetUp() override { ASSERT_NE(font, nullptr) << "the DejaVu font comes with fonts-dejavu-core"; }

    std::string LineText(const engine::TextLayout& layout, size_t row) const {
        std::string text;
        const TextLine& line = layout.lines()[row];
        // A line is a range of count glyphs starting at first; an empty line has count 0 and gives
        // an empty string. The cast to char is enough for the ASCII texts passed in here.
        for (size_t i = line.first; i < line.first + line.count; ++i) {
            text.push_back(static_cast<char>(layout.glyphs()[i].character));
        }
        return text;
    }
    std::vector<std::string> Lines(const engine::TextLayout& layout) const {
        std::vector<std::string> lines;
        for (size_t row = 0; row < layout.lines().size(); ++row) {
            lines.push_back(LineText(layout, row));
        }
        return lines;
    }
    float Width(const std::string& text, float size = 40.0f) const {
        return engine::TextLayout::MeasureWidth(*font, text, size);
    }

    Font* font = Font::Get(FontStyle::Regular);
    TextStyle style; // size 32, centred both ways, wrapping
};

TEST_F(TextLayout, TheWidthOfAStringGrowsWithTheSize) {
    const float small = Width("Level 12", 20.0f);
    const float large = Width("Level 12", 80.0f);
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(large, small * 4.0f, 0.01f) << "metrics scale linearly with the size";
    EXPECT_GT(Width("Level 123"), Width("Level 12"));
    // Without a bold font the 1e9 lets the check pass instead of dereferencing null. Both widths
    // are taken at size 40, the default of Width.
    EXPECT_GT(Font::Get(FontStyle::Bold)
                  ? engine::TextLayout::MeasureWidth(*Font::Get(FontStyle::Bold), "Level", 40)
                  : 1e9f,
              Width("Level"))
        << "bold is wider";
}

TEST_F(TextLayout, BreaksLinesAtNewlines) {
    const engine::TextLayout layout =
        engine::TextLayout::Lay(*font, "Level\nFailed\n\nRetry", style, {{0, 0}, {1000, 1000}});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"Level", "Failed", "", "Retry"}));
    const float step = font->lineHeight() * style.size;
    // The newline leaves no glyph: "Level" takes glyphs 0 to 4, so glyph 5 is the F of the second
    // line.
    EXPECT_NEAR(layout.glyphs()[0].pen.y - layout.glyphs()[5].pen.y, step, 1e-3f);
    // Four lines, the empty one included, are three steps apart; the ascent above the first
    // baseline and the descent below the last complete the height.
    EXPECT_NEAR(layout.size().y, 3 * step + (font->ascent() - font->descent()) * style.size, 1e-3f);
}

TEST_F(TextLayout, WrapsAtSpacesToTheRectWidth) {
    const float width = Width("No more", style.size) + 1.0f; // room for two short words, not three
    const engine::TextLayout layout =
        engine::TextLayout::Lay(*font, "No more space here", style, {{0, 0}, {width, 500}});
    // The space at which a line breaks belongs to neither line. The parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"No more", "space", "here"}));
    for (const TextLine& line : layout.lines()) {
        EXPECT_LE(line.width, width);
    }
    style.wrap = false;
    EXPECT_EQ(
        Lines(engine::TextLayout::Lay(*font, "No more space here", style, {{0, 0}, {width, 500}})).size(),
        1u);
}

TEST_F(TextLayout, BreaksAWordWiderThanTheRectBetweenCharacters) {
    // The half unit keeps rounding from pushing out the third W; a fourth still does not fit, so
    // seven split as 3 + 3 + 1.
    const float width = Width("WWW", style.size) + 0.5f;
    const engine::TextLayout layout =
        engine::TextLayout::Lay(*font, "WWWWWWW", style, {{0, 0}, {width, 500}});
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"WWW", "WWW", "W"}));
}

TEST_F(TextLayout, AlignsEachLineInTheRect) {
    const UiRect rect{{100, 50}, {600, 450}};
    struct Case {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
    };
    const float wide = Width("Wide line", style.size);
    const float narrow = Width("ab", style.size);
    // Height of two lines: one step between the baselines plus one ascent and descent.
    const float block = font->lineHeight() * style.size + (font->ascent() - font->descent()) * style.size;
    for (const Case c : {Case{HorizontalAlign::Left, VerticalAlign::Top},
                         Case{HorizontalAlign::Center, VerticalAlign::Middle},
                         Case{HorizontalAlign::Right, VerticalAlign::Bottom}}) {
        style.horizontal = c.horizontal;
        style.vertical = c.vertical;
        const engine::TextLayout layout = engine::TextLayout::Lay(*font, "Wide line\nab", style, rect);
        const glm::vec2 first = layout.glyphs().front().pen;
        // A line's first is an index into the glyphs of the whole layout, so it finds the "a" of
        // "ab".
        const glm::vec2 second = layout.glyphs()[layout.lines()[1].first].pen;
        // The pen sits on the baseline, so adding the ascent gives the top of the block.
        const float top = first.y + font->ascent() * style.size;
        switch (c.horizontal) {
        case HorizontalAlign::Left:
            EXPECT_FLOAT_EQ(first.x, 100.0f);
            EXPECT_FLOAT_EQ(second.x, 100.0f);
            EXPECT_NEAR(top, 450.0f, 1e-3f);
            break;
        case HorizontalAlign::Center:
            // The rect's centre is ((100 + 600) / 2, (50 + 450) / 2) = (350, 250). Each line is
            // centred by its own width, while the height is centred as one block.
            EXPECT_NEAR(first.x + wide / 2, 350.0f, 1e-3f);
            EXPECT_NEAR(second.x + narrow / 2, 350.0f, 1e-3f);
            EXPECT_NEAR(top - block / 2, 250.0f, 1e-3f);
            break;
        case HorizontalAlign::Right:
            EXPECT_NEAR(first.x + wide, 600.0f, 1e-3f);
            EXPECT_NEAR(second.x + narrow, 600.0f, 1e-3f);
            EXPECT_NEAR(top - block, 50.0f, 1e-3f);
            break;
        }
    }
}

TEST_F(TextLayout, TrailingSpacesDoNotMoveCentredText) {
    EXPECT_FLOAT_EQ(Width("59   "), Width("59"));
    const UiRect rect{{0, 0}, {400, 100}};
    // If the spaces counted, centring would shift the digits left by half the width of the spaces.
    EXPECT_FLOAT_EQ(engine::TextLayout::Lay(*font, "59   ", style, rect).glyphs()[0].pen.x,
                    engine::TextLayout::Lay(*font, "59", style, rect).glyphs()[0].pen.x);
}

TEST_F(TextLayout, BestFitTakesTheLargestSizeThatFits) {
    const UiRect rect{{0, 0}, {300, 120}};
    // With wrapping on, a larger size could still fit by breaking at the space; on one line the
    // width sets a clear limit.
    style.wrap = false;
    const float size = engine::TextLayout::BestFitSize(*font, "+15 sec.", style, rect, 10, 200);
    style.size = size;
    EXPECT_TRUE(engine::TextLayout::Lay(*font, "+15 sec.", style, rect).fits());
    // One unit more must overflow, so the result is within one unit of the true limit.
    style.size = size + 1;
    EXPECT_FALSE(engine::TextLayout::Lay(*font, "+15 sec.", style, rect).fits());
    // The same text fits at 20 with room to spare, so the upper bound decides.
    EXPECT_FLOAT_EQ(engine::TextLayout::BestFitSize(*font, "+15 sec.", style, rect, 10, 20), 20.0f);
    EXPECT_FLOAT_EQ(engine::TextLayout::BestFitSize(*font, "+15 sec.", style, {{0, 0}, {5, 5}}, 10, 20),
                    10.0f)
        << "nothing fits: the smallest size";
}

TEST_F(TextLayout, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(engine::TextLayout::Decode("Otobüs sağ"), U"Otobüs sağ");
    EXPECT_EQ(engine::TextLayout::Decode("€ 😀"), U"€ 😀");
    // The literal is split because a hex escape takes every hex digit after it: "\xffb" would be
    // read as one escape. The byte 0xff cannot occur in UTF-8, so it alone is replaced and the "b"
    // after it survives.
    EXPECT_EQ(engine::TextLayout::Decode("a\xff"
                                         "b"),
              U"a\uFFFDb");
    EXPECT_EQ(engine::TextLayout::Decode("\xc3"), U"\uFFFD") << "a sequence cut short";
}

TEST(Font, UnreadableFilesAreOneClearError) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
    // This file has to exist without being a font, so that loading gets past opening it and fails
    // on its contents.
    EXPECT_EQ(Font::Load("/etc/hostname", error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos);
}

TEST(Font, BakesGlyphsIntoTheSharedAtlasOncePerRasterSize) {
    Font* font = Font::Get(FontStyle::Regular);
    ASSERT_NE(font, nullptr);
    const BakedGlyph& a = font->Bake(U'A', 30.0f);
    EXPECT_TRUE(a.visible);
    EXPECT_GT(a.max.y, 0.5f) << "a capital rises most of an em above the baseline";
    EXPECT_NEAR(a.min.y, 0.0f, 0.05f);
    // Comparing addresses shows that the second call returns the stored glyph and not an equal
    // copy. The reference is used again on the next line, so it has to outlive the baking of
    // another size.
    EXPECT_EQ(&font->Bake(U'A', 31.0f), &a) << "30 and 31 pixels share the 32-pixel raster";
    EXPECT_NE(font->Bake(U'A', 60.0f).uv, a.uv);
    EXPECT_FALSE(font->Bake(U' ', 30.0f).visible);
    // Raster sizes go up in steps and stay within 12 and 200: 33 is just past the 32 step and
    // moves up to 40.
    EXPECT_EQ(Font::RasterSize(5.0f), 12);
    EXPECT_EQ(Font::RasterSize(33.0f), 40);
    EXPECT_EQ(Font::RasterSize(1000.0f), 200);
}

} // namespace
