#pragma once

#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// How a text is set: size in units per em (canvas units for the UI), line spacing as a factor of
// the font's line height, wrapping at the rectangle's width, and where the block sits in the rectangle.
struct TextStyle {
    float size = 32.0f;
    float lineSpacing = 1.0f;
    bool wrap = true;
    HorizontalAlign horizontal = HorizontalAlign::Center;
    VerticalAlign vertical = VerticalAlign::Middle;
};

// One character placed: its pen position on the baseline, in the rectangle's coordinates.
struct PlacedGlyph {
    char32_t character = 0;
    glm::vec2 pen{0.0f};
};

// A line of the laid out text.
struct TextLine {
    size_t first = 0; // index of its first glyph
    size_t count = 0;
    float width = 0.0f; // without trailing spaces
};

// Breaks a UTF-8 text into lines (at '\n', and at spaces where a line would pass the rectangle's
// width; a word wider than the rectangle is broken between characters) and places every character.
class TextLayout {
public:
    static TextLayout Lay(const Font& font, std::string_view utf8, const TextStyle& style,
                          const UiRect& rect);
    // The same into a layout the caller keeps, reusing its buffers.
    static void Lay(const Font& font, std::string_view utf8, const TextStyle& style, const UiRect& rect,
                    TextLayout& layout);
    // Width of the widest line with no wrapping, in units of the style's size.
    static float MeasureWidth(const Font& font, std::string_view utf8, float size);
    // The largest whole size in [minSize, maxSize] at which the text fits the rectangle (minSize when none).
    static float BestFitSize(const Font& font, std::string_view utf8, TextStyle style, const UiRect& rect,
                             float minSize, float maxSize);
    // Characters of a UTF-8 text; malformed bytes read as U+FFFD.
    static std::u32string Decode(std::string_view utf8);
    // The same into the caller's string.
    static void DecodeInto(std::string_view utf8, std::u32string& out);

    const std::vector<PlacedGlyph>& glyphs() const { return placed; }
    const std::vector<TextLine>& lines() const { return rows; }
    // Width of the widest line and height from the first line's ascent to the last line's descent.
    glm::vec2 size() const { return extent; }
    // Whether the text fits the rectangle it was laid out in.
    bool fits() const { return fitsRect; }

private:
    std::vector<PlacedGlyph> placed;
    std::vector<TextLine> rows;
    glm::vec2 extent{0.0f};
    bool fitsRect = true;
};

} // namespace engine
