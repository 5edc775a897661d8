/*
 * Lays out a text only when something it depends on has changed, then turns the placed glyphs into
 * textured quads. Layout builds a key from the current fields and the rectangle and compares it
 * with the key of the cached layout. Prepare has to run before AppendQuads: it refreshes that
 * cache and bakes the glyphs, while AppendQuads draws from the cache without checking that it is
 * current.
 */
#include "engine/ui/Text.h"

#include "engine/ui/UiElement.h"

#include <utility>

namespace engine {

float Text::preferredWidth() const {
    const Font* face = font();
    return face ? TextLayout::MeasureWidth(*face, content, fontSize) : 0.0f;
}

void Text::CurrentKey(const UiRect& rect, LayoutKey& key) const {
    key.text.assign(content);
    key.rect = rect;
    key.style = TextStyle{fontSize, lineSpacing, wrap, horizontalAlignment, verticalAlignment};
    key.font = font();
    key.bestFit = bestFit;
    key.minSize = minSize;
    key.maxSize = maxSize;
}

// Compares exactly, floats included, so any change of a field forces a new layout. A setting added
// to the layout must go into LayoutKey, CurrentKey and here, or changing it would leave the old
// layout showing.
bool Text::KeyMatches(const LayoutKey& key) const {
    const LayoutKey& old = cachedKey;
    return hasLayout && old.text == key.text && old.rect.min == key.rect.min &&
           old.rect.max == key.rect.max && old.style.size == key.style.size &&
           old.style.lineSpacing == key.style.lineSpacing && old.style.wrap == key.style.wrap &&
           old.style.horizontal == key.style.horizontal && old.style.vertical == key.style.vertical &&
           old.font == key.font && old.bestFit == key.bestFit && old.minSize == key.minSize &&
           old.maxSize == key.maxSize;
}

const TextLayout& Text::Layout(const UiRect& rect) const {
    LayoutKey& key = currentKey;
    CurrentKey(rect, key);
    if (KeyMatches(key)) {
        return cachedLayout;
    }
    cachedSize = fontSize;
    if (key.font) {
        TextStyle style = key.style;
        if (bestFit) {
            style.size = TextLayout::BestFitSize(*key.font, content, style, rect, minSize, maxSize);
        }
        cachedSize = style.size;
        TextLayout::Lay(*key.font, content, style, rect, cachedLayout);
    } else {
        cachedLayout = {};
    }
    // Swapping instead of copying leaves the old key's text buffer in currentKey for the next
    // check to reuse.
    std::swap(cachedKey, key);
    hasLayout = true;
    return cachedLayout;
}

void Text::Prepare(const UiElement& element) {
    Font* face = font();
    const TextLayout& layout = Layout(element.rect);
    if (!face) {
        return;
    }
    // Glyphs are baked for the size on screen: 32 canvas units at 2 pixels per unit bake at 64
    // pixels.
    const float pixelSize = cachedSize * element.PixelsPerUnit().y;
    for (const PlacedGlyph& glyph : layout.glyphs()) {
        face->Bake(glyph.character, pixelSize);
    }
}

void Text::AppendQuads(const UiElement& element, const glm::vec4& factor, UiDrawList& list) const {
    Font* face = font();
    if (!face || !hasLayout) {
        return;
    }
    const float pixelSize = cachedSize * element.PixelsPerUnit().y;
    const glm::vec4 tint = color() * factor;
    for (const PlacedGlyph& glyph : cachedLayout.glyphs()) {
        const BakedGlyph& baked = face->Bake(glyph.character, pixelSize);
        if (!baked.visible) {
            continue;
        }
        // Baked bounds are per em, so the laid out size, not the pixel size, brings them to canvas
        // units.
        UiQuad quad = element.Quad({glyph.pen + baked.min * cachedSize, glyph.pen + baked.max * cachedSize});
        quad.color = tint;
        quad.texture = &Font::AtlasTexture();
        quad.uv = baked.uv;
        list.quads.push_back(quad);
    }
}

} // namespace engine
