#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine {

// A UI text in the system font: set in its object's rectangle with the alignment, broken at '\n' and,
// when wrapping, at the rectangle's width; best fit picks the largest size in [minSize, maxSize] that
// fits the rectangle. Sizes are canvas units per em.
class Text : public Graphic {
public:
    const std::string& GetText() const { return content; }
    void SetText(std::string value) { content = std::move(value); }

    float fontSize = 32.0f;
    FontStyle fontStyle = FontStyle::Regular;
    HorizontalAlign horizontalAlignment = HorizontalAlign::Center;
    VerticalAlign verticalAlignment = VerticalAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f; // factor of the font's line height
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 120.0f;

    // The font of the style, or null when its file cannot be read (the text then draws nothing).
    Font* font() const { return Font::Get(fontStyle); }
    // Width of the text on one line (lines only at '\n') at the font size, canvas units.
    float preferredWidth() const;
    // The text laid out in the rectangle (canvas units, relative to the pivot) and the size it used.
    const TextLayout& Layout(const UiRect& rect) const;
    float shownSize() const { return cachedSize; }

    void Prepare(const UiElement& element) override;
    void AppendQuads(const UiElement& element, const glm::vec4& factor, UiDrawList& list) const override;

private:
    // What the cached layout was made from.
    struct LayoutKey {
        std::string text;
        UiRect rect;
        TextStyle style;
        const Font* font = nullptr;
        bool bestFit = false;
        float minSize = 0.0f;
        float maxSize = 0.0f;
    };
    bool KeyMatches(const LayoutKey& key) const;
    // Fills `key` with what a layout in the rectangle would be made from now, reusing its text buffer.
    void CurrentKey(const UiRect& rect, LayoutKey& key) const;

    std::string content;
    mutable LayoutKey cachedKey;
    mutable LayoutKey currentKey; // the key being checked, kept for its text buffer
    mutable TextLayout cachedLayout;
    mutable float cachedSize = 0.0f;
    mutable bool hasLayout = false;
};

} // namespace engine
