#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class Texture;

enum class FontStyle { Regular, Bold };

// A glyph rasterized into the shared glyph atlas, placed relative to the pen on the baseline.
struct BakedGlyph {
    glm::vec2 min{0.0f};  // bottom-left of the bitmap, in ems (multiply by the font size), y up
    glm::vec2 max{0.0f};  // top-right, in ems
    glm::vec4 uv{0.0f};   // u0, v0, u1, v1 in the atlas
    bool visible = false; // false for blanks such as the space
};

// A TrueType font read with stb_truetype. Metrics are in ems: multiply by the font size (pixels or
// canvas units per em). Glyphs are rasterized on demand at a few fixed pixel sizes into the shared
// glyph atlas and scaled from the nearest larger one, so text stays sharp at any size.
class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The font of the style, read from its path on first use; null (after one error line) when the file
    // cannot be read.
    static Font* Get(FontStyle style);
    // Where the style's font is read from (the setting); drops a font already read from the old path.
    static void SetPath(FontStyle style, const std::filesystem::path& path);
    static std::filesystem::path Path(FontStyle style);
    // Reads a font file; null with a one-line reason when it cannot be read or is no TrueType font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Height above the baseline, ems.
    float ascent() const { return ascender; }
    // Depth below the baseline, ems (negative).
    float descent() const { return descender; }
    // Baseline to baseline at line spacing 1, ems.
    float lineHeight() const { return ascender - descender + gap; }
    // Pen advance of the character, ems.
    float Advance(char32_t character) const;
    // Extra advance between the two characters, ems (usually negative or 0).
    float Kerning(char32_t left, char32_t right) const;
    // The character's bitmap for drawing at the size in screen pixels per em.
    const BakedGlyph& Bake(char32_t character, float pixelSize);
    // The atlas that Bake draws into.
    static const Texture& AtlasTexture();
    // Pixel size glyphs are rasterized at for text drawn at pixelSize.
    static int RasterSize(float pixelSize);

private:
    struct Face;
    struct Metrics {
        int glyph;
        float advance; // ems
    };

    Font() = default;
    const Metrics& MetricsOf(char32_t character) const;

    std::unique_ptr<Face> face;
    float ascender = 0.0f;
    float descender = 0.0f;
    float gap = 0.0f;
    mutable std::unordered_map<char32_t, Metrics> metrics;
    std::unordered_map<uint64_t, BakedGlyph> baked; // (character, raster size) -> bitmap
    uint64_t bakedGeneration = 0;                   // atlas generation the baked glyphs belong to
};

} // namespace engine
