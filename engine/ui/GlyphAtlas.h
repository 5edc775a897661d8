#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/AtlasPacker.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>

namespace engine {

// The one texture that holds every rasterized glyph of every font: white pixels whose alpha is the
// glyph's coverage, so a text's colour is its quads' tint. When it is full it starts over empty and
// its generation changes; the fonts then bake what they need again.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024; // pixels on each side

    static GlyphAtlas& Shared();

    const Texture& texture() const { return image; }
    // Copies a coverage bitmap (one byte per pixel, rows from the top) in; its uv rectangle
    // (u0, v0, u1, v1), or nothing when there is no room left.
    std::optional<glm::vec4> Add(int width, int height, const uint8_t* coverage);
    // Empties the atlas; every uv handed out before is void.
    void Clear();
    // Changes whenever the atlas is emptied.
    uint64_t generation() const { return clears; }

private:
    GlyphAtlas();

    Texture image;
    AtlasPacker packer;
    uint64_t clears = 0;
};

} // namespace engine
