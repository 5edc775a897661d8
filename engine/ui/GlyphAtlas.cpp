#include "engine/ui/GlyphAtlas.h"

#include <algorithm>

namespace engine {

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() : image(kSize, kSize), packer(kSize, kSize) {
    Clear();
}

std::optional<glm::vec4> GlyphAtlas::Add(int width, int height, const uint8_t* coverage) {
    const auto corner = packer.Insert(width, height);
    if (!corner) {
        return std::nullopt;
    }
    std::vector<uint8_t>& pixels = image.pixels();
    for (int row = 0; row < height; ++row) {
        // bitmap rows run from the top, texture rows from the bottom
        const uint8_t* source = coverage + static_cast<size_t>(height - 1 - row) * width;
        uint8_t* target = pixels.data() + (static_cast<size_t>(corner->y + row) * kSize + corner->x) * 4;
        for (int x = 0; x < width; ++x) {
            target[x * 4 + 3] = source[x];
        }
    }
    image.MarkChanged();
    const float size = static_cast<float>(kSize);
    return glm::vec4(corner->x / size, corner->y / size, (corner->x + width) / size,
                     (corner->y + height) / size);
}

void GlyphAtlas::Clear() {
    std::vector<uint8_t>& pixels = image.pixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    image.MarkChanged();
    packer.Clear();
    ++clears;
}

} // namespace engine
