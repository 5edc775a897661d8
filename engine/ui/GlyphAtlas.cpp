/*
 * Packs glyph bitmaps into one texture and returns where each landed. The packer reserves room at
 * once, while the pixels are written by a paint function handed to the texture. Clear resets
 * pixels, packer and generation together, so that they always describe the same contents.
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

// Clear makes the first generation 1, which differs from the 0 a new font starts with.
GlyphAtlas::GlyphAtlas() : image(kSize, kSize), packer(kSize, kSize) {
    Clear();
}

std::optional<glm::vec4> GlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
    const auto corner = packer.Insert(width, height);
    if (!corner) {
        return std::nullopt;
    }
    // painted when the texture is first drawn: a headless run never makes its pixels
    image.Paint(
        [at = *corner, width, height, bitmap = std::vector<uint8_t>(coverage, coverage + width * height)](
            std::vector<uint8_t>& pixels, int) {
            for (int row = 0; row < height; ++row) {
                // bitmap rows run from the top, texture rows from the bottom
                const uint8_t* source = bitmap.data() + static_cast<size_t>(height - 1 - row) * width;
                // Four bytes per pixel, of which only alpha is written; the white comes from
                // Clear.
                uint8_t* target = pixels.data() + (static_cast<size_t>(at.y + row) * kSize + at.x) * 4;
                for (int x = 0; x < width; ++x) {
                    target[x * 4 + 3] = source[x];
                }
            }
        });
    image.MarkChanged();
    const float size = static_cast<float>(kSize);
    // A 16 pixel wide glyph at x = 512 spans u from 0.5 to 0.515625.
    return glm::vec4(corner->x / size, corner->y / size, (corner->x + width) / size,
                     (corner->y + height) / size);
}

void GlyphAtlas::Clear() {
    image.PaintOver([](std::vector<uint8_t>& pixels, int) {
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
            pixels[i + 3] = 0;
        }
    });
    image.MarkChanged();
    packer.Clear();
    ++clears;
}

} // namespace engine
