/*
 * Turns UTF-8 text into placed glyphs in three steps: decode to code points, break into lines,
 * then set each line in the rectangle by its alignment. Measuring runs the first two steps with no
 * width limit, and best fit repeats the whole layout at trial sizes. All of them work in one set
 * of buffers per thread, so a call overwrites the decoded text and lines left by the one before.
 */
#include "engine/ui/TextLayout.h"

#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kWidthSlack = 1e-3f; // rounding room, so that a text measured to fit still fits

// Trailing spaces are dropped before measuring, so they neither shift centred or right-aligned
// lines nor count against the fit. Advances and kerning are per em and are scaled once at the end.
float LineWidth(const Font& font, std::u32string_view line, float size) {
    while (!line.empty() && line.back() == U' ') {
        line.remove_suffix(1);
    }
    float width = 0.0f;
    for (size_t i = 0; i < line.size(); ++i) {
        width += font.Advance(line[i]);
        if (i + 1 < line.size()) {
            width += font.Kerning(line[i], line[i + 1]);
        }
    }
    return width * size;
}

// A text broken into lines: the characters of every line one after another, and where each line starts.
struct Lines {
    std::u32string chars;
    std::vector<size_t> starts;

    size_t Count() const { return starts.size(); }
    std::u32string_view Line(size_t row) const {
        // A line ends where the next one starts; the last one ends with the characters.
        const size_t end = row + 1 < starts.size() ? starts[row + 1] : chars.size();
        return std::u32string_view(chars).substr(starts[row], end - starts[row]);
    }
};

// Splits at '\n', then wraps each paragraph to maxWidth.
void BreakLines(const Font& font, std::u32string_view text, float size, float maxWidth, Lines& lines) {
    lines.chars.clear();
    // There is one line from the start, so even an empty text has a last line and Count() - 1
    // cannot wrap below zero.
    lines.starts.assign(1, 0);
    float pen = 0.0f; // width of the last line including trailing spaces
    for (char32_t c : text) {
        if (c == U'\n') {
            // The '\n' itself is not stored, so it never becomes a glyph; one at the end of the
            // text opens an empty last line.
            lines.starts.push_back(lines.chars.size());
            pen = 0.0f;
            continue;
        }
        const std::u32string_view line = lines.Line(lines.Count() - 1);
        const float advance =
            font.Advance(c) * size + (line.empty() ? 0.0f : font.Kerning(line.back(), c) * size);
        // A space never starts a new line, it may hang past the edge. An empty line takes its
        // character whatever the width, so a rectangle narrower than one glyph still gets one
        // character a line.
        if (c != U' ' && !line.empty() && pen + advance > maxWidth + kWidthSlack) {
            const size_t space = line.find_last_of(U' ');
            // Breaking at a space needs a word before it; with only leading spaces there, the
            // break would leave a blank line above, so the word is split instead.
            if (space != std::u32string_view::npos && line.find_first_not_of(U' ') < space) {
                // the last word moves down; the space before it goes
                const size_t at = lines.starts.back() + space;
                // With "ab cd" and an 'e' that no longer fits, the space at 2 is erased, the
                // characters become "abcd" and the new line starts at 2 with "cd", to which 'e' is
                // added.
                lines.chars.erase(at, 1);
                lines.starts.push_back(at);
            } else {
                lines.starts.push_back(lines.chars.size());
            }
            const std::u32string_view next = lines.Line(lines.Count() - 1);
            // The moved characters now start a line of their own, so the pen is measured afresh,
            // with the kerning between the last of them and c.
            pen = LineWidth(font, next, size) + font.Advance(c) * size +
                  (next.empty() ? 0.0f : font.Kerning(next.back(), c) * size);
            lines.chars.push_back(c);
            continue;
        }
        lines.chars.push_back(c);
        pen += advance;
    }
}

// Buffers of one layout, kept for their capacity: the layouts run on one thread at a time each.
struct Scratch {
    std::u32string text;
    Lines lines;
    TextLayout fit;
};

Scratch& ScratchBuffers() {
    thread_local Scratch scratch;
    return scratch;
}

} // namespace

std::u32string TextLayout::Decode(std::string_view utf8) {
    std::u32string out;
    DecodeInto(utf8, out);
    return out;
}

void TextLayout::DecodeInto(std::string_view utf8, std::u32string& out) {
    out.clear();
    // No character takes less than one byte, so this reserve is enough for the whole text.
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte's high bits give the number of continuation bytes; 0 marks a stray
        // continuation byte or an invalid lead.
        const size_t extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : 0;
        bool valid = extra > 0 && i + extra < utf8.size();
        // The mask keeps the lead's payload bits: 0xC3 0xA9 has one extra byte, so 0xC3 gives 3,
        // and 3 << 6 | 0x29 is 0xE9.
        char32_t value = lead & (0x3f >> extra);
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            valid = (next & 0xc0) == 0x80;
            value = (value << 6) | (next & 0x3f);
        }
        out.push_back(valid ? value : U'\uFFFD');
        // A malformed sequence skips only its first byte, so a valid character right after it is
        // still read.
        i += valid ? extra + 1 : 1;
    }
}

TextLayout TextLayout::Lay(const Font& font, std::string_view utf8, const TextStyle& style,
                           const UiRect& rect) {
    TextLayout layout;
    Lay(font, utf8, style, rect, layout);
    return layout;
}

void TextLayout::Lay(const Font& font, std::string_view utf8, const TextStyle& style, const UiRect& rect,
                     TextLayout& layout) {
    layout.placed.clear();
    layout.rows.clear();
    Scratch& scratch = ScratchBuffers();
    DecodeInto(utf8, scratch.text);
    const float maxWidth = style.wrap ? rect.width() : std::numeric_limits<float>::infinity();
    Lines& lines = scratch.lines;
    BreakLines(font, scratch.text, style.size, maxWidth, lines);

    const float lineStep = font.lineHeight() * style.size * style.lineSpacing;
    const float ascent = font.ascent() * style.size;
    // Line steps separate the baselines, and the ascent and descent are added once: three lines
    // with a step of 40 and 38 from ascent to descent make 118.
    const float blockHeight = (lines.Count() - 1) * lineStep + (font.ascent() - font.descent()) * style.size;
    float top = rect.max.y;
    if (style.vertical == VerticalAlign::Middle) {
        // With y up the block hangs down from top: a block of 60 centred on 50 starts at 80 and
        // ends at 20.
        top = rect.center().y + blockHeight * 0.5f;
    } else if (style.vertical == VerticalAlign::Bottom) {
        top = rect.min.y + blockHeight;
    }

    float widest = 0.0f;
    for (size_t row = 0; row < lines.Count(); ++row) {
        const std::u32string_view line = lines.Line(row);
        TextLine info{layout.placed.size(), line.size(), LineWidth(font, line, style.size)};
        float x = rect.min.x;
        if (style.horizontal == HorizontalAlign::Center) {
            x = rect.center().x - info.width * 0.5f;
        } else if (style.horizontal == HorizontalAlign::Right) {
            x = rect.max.x - info.width;
        }
        const float baseline = top - ascent - row * lineStep;
        for (size_t i = 0; i < line.size(); ++i) {
            // Trailing spaces are placed as well, so the row's first and count cover consecutive
            // glyphs.
            layout.placed.push_back({line[i], {x, baseline}});
            x += font.Advance(line[i]) * style.size;
            if (i + 1 < line.size()) {
                x += font.Kerning(line[i], line[i + 1]) * style.size;
            }
        }
        widest = std::max(widest, info.width);
        layout.rows.push_back(info);
    }
    layout.extent = {widest, blockHeight};
    layout.fitsRect = widest <= rect.width() + kWidthSlack && blockHeight <= rect.height() + kWidthSlack;
}

float TextLayout::MeasureWidth(const Font& font, std::string_view utf8, float size) {
    float widest = 0.0f;
    Scratch& scratch = ScratchBuffers();
    DecodeInto(utf8, scratch.text);
    BreakLines(font, scratch.text, size, std::numeric_limits<float>::infinity(), scratch.lines);
    for (size_t row = 0; row < scratch.lines.Count(); ++row) {
        widest = std::max(widest, LineWidth(font, scratch.lines.Line(row), size));
    }
    return widest;
}

float TextLayout::BestFitSize(const Font& font, std::string_view utf8, TextStyle style, const UiRect& rect,
                              float minSize, float maxSize) {
    auto fitsAt = [&](float size) {
        style.size = size;
        // The trial layout has its own buffer, because Lay overwrites the scratch text and lines
        // on each call.
        TextLayout& trial = ScratchBuffers().fit;
        Lay(font, utf8, style, rect, trial);
        return trial.fits();
    };
    // Only whole sizes are tried: limits of 10.5 and 20.9 search 11 to 20.
    int low = static_cast<int>(std::ceil(minSize));
    int high = static_cast<int>(std::floor(maxSize));
    if (high < low || !fitsAt(static_cast<float>(low))) {
        return minSize;
    }
    while (low < high) { // low always fits
        // Rounding up keeps the search moving: with low 10 and high 11 it tries 11, while rounding
        // down would try 10 again without end.
        const int middle = (low + high + 1) / 2;
        if (fitsAt(static_cast<float>(middle))) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return static_cast<float>(low);
}

} // namespace engine
