/*
 * Measures characters and rasterizes them into the shared atlas by way of stb_truetype, whose
 * implementation is compiled privately into this source. Get owns one font per style and loads it
 * when first asked; Advance, Kerning and Bake then all look up glyph indices through the cache in
 * MetricsOf. Each font remembers what it has baked, but the pixels live in an atlas that other
 * fonts can empty, so Bake compares generations before it trusts its own cache.
 */
#include "engine/ui/Font.h"

#include "engine/platform/Log.h"
#include "engine/ui/GlyphAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <array>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine {

// Defined here so that the header needs no stb types. info points into the buffer of data, so that
// buffer must not be resized or freed once the font is initialized.
struct Font::Face {
    std::vector<unsigned char> data; // stb_truetype reads from it for as long as the font lives
    stbtt_fontinfo info{};
    float unitsToEms = 0.0f;
};

namespace {

// Sizes glyphs are rasterized at; a text between two is drawn from the larger one, scaled down.
constexpr std::array<int, 13> kRasterSizes{12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128, 160, 200};

// A null font with failed unset means that loading has not been tried yet.
struct StyleSlot {
    std::filesystem::path path;
    std::unique_ptr<Font> font;
    bool failed = false; // the error was logged; not tried again until the path changes
};

// The style's enum value is the index, so the order of the slots must match FontStyle: Regular 0,
// Bold 1.
StyleSlot& Slot(FontStyle style) {
    static std::array<StyleSlot, 2> slots{StyleSlot{Font::kRegularPath, nullptr, false},
                                          StyleSlot{Font::kBoldPath, nullptr, false}};
    return slots[static_cast<size_t>(style)];
}

} // namespace

// Has to stand where Face is a complete type, because the unique_ptr deletes it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    // Opened at the end so that tellg gives the file's size; the read then needs the seek back to
    // the start.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) {
        error = "font file " + path.string() + " could not be opened";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.resize(static_cast<size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(face->data.data()), static_cast<std::streamsize>(face->data.size()));
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (face->data.empty() || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = "font file " + path.string() + " is not a TrueType font";
        return nullptr;
    }
    // Ems per font unit: in a font of 2048 units per em, an advance of 1024 units becomes 0.5 ems.
    face->unitsToEms = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &lineGap);
    std::unique_ptr<Font> font(new Font());
    font->ascender = ascent * face->unitsToEms;
    font->descender = descent * face->unitsToEms;
    font->gap = lineGap * face->unitsToEms;
    // Moved last, since the lines above still read unitsToEms through it. Face itself stays at its
    // address, so info remains valid.
    font->face = std::move(face);
    return font;
}

// The slot keeps ownership. A failed load is remembered, so a missing file is not opened again on
// every call.
Font* Font::Get(FontStyle style) {
    StyleSlot& slot = Slot(style);
    if (!slot.font && !slot.failed) {
        std::string error;
        slot.font = Load(slot.path, error);
        if (!slot.font) {
            Log::Error("Text cannot be drawn: {}", error);
            slot.failed = true;
        }
    }
    return slot.font.get();
}

// Setting the same path changes nothing, so it does not retry a failed load either. A different
// path destroys the loaded font, and pointers obtained from Get before that dangle.
void Font::SetPath(FontStyle style, const std::filesystem::path& path) {
    StyleSlot& slot = Slot(style);
    if (slot.path != path) {
        slot = StyleSlot{path, nullptr, false};
    }
}

std::filesystem::path Font::Path(FontStyle style) {
    return Slot(style).path;
}

// A character the font lacks gets glyph index 0, the font's missing-glyph shape, and is cached
// like the rest.
const Font::Metrics& Font::MetricsOf(char32_t character) const {
    auto found = metrics.find(character);
    if (found == metrics.end()) {
        const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(character));
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&face->info, glyph, &advance, &bearing);
        found = metrics.emplace(character, Metrics{glyph, advance * face->unitsToEms}).first;
    }
    return found->second;
}

float Font::Advance(char32_t character) const {
    return MetricsOf(character).advance;
}

float Font::Kerning(char32_t left, char32_t right) const {
    return stbtt_GetGlyphKernAdvance(&face->info, MetricsOf(left).glyph, MetricsOf(right).glyph) *
           face->unitsToEms;
}

// Depends on the sizes being in ascending order: 18 gives 20, 20 gives 20, and anything above 200
// gives 200 and is scaled up.
int Font::RasterSize(float pixelSize) {
    for (int size : kRasterSizes) {
        if (static_cast<float>(size) >= pixelSize) {
            return size;
        }
    }
    return kRasterSizes.back();
}

const Texture& Font::AtlasTexture() {
    return GlyphAtlas::Shared().texture();
}

// The reference points into the cache, which is cleared when the atlas starts over, so it should
// be used before baking further glyphs.
const BakedGlyph& Font::Bake(char32_t character, float pixelSize) {
    GlyphAtlas& atlas = GlyphAtlas::Shared();
    if (bakedGeneration != atlas.generation()) {
        baked.clear();
        bakedGeneration = atlas.generation();
    }
    const int raster = RasterSize(pixelSize);
    // Raster sizes fit in the low 16 bits, so keys cannot collide: character 65 at size 20 gives
    // 65 * 65536 + 20.
    const uint64_t key = (static_cast<uint64_t>(character) << 16) | static_cast<uint64_t>(raster);
    if (auto found = baked.find(key); found != baked.end()) {
        return found->second;
    }
    const int glyph = MetricsOf(character).glyph;
    const float scale = face->unitsToEms * static_cast<float>(raster);
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    BakedGlyph result;
    const int width = x1 - x0;
    const int height = y1 - y0;
    // A blank has an empty box; it takes no room in the atlas and is cached as invisible.
    if (width > 0 && height > 0) {
        std::vector<uint8_t> coverage(static_cast<size_t>(width) * height);
        stbtt_MakeGlyphBitmap(&face->info, coverage.data(), width, height, width, scale, scale, glyph);
        auto uv = atlas.Add(width, height, coverage.data());
        if (!uv) {
            Log::Info("Glyph atlas full: starting it over");
            atlas.Clear();
            baked.clear();
            // Clear has changed the generation, so it is read again; otherwise the next call would
            // throw away the glyph baked here.
            bakedGeneration = atlas.generation();
            uv = atlas.Add(width, height, coverage.data());
        }
        if (uv) {
            // stb_truetype's box has y down from the baseline; ours has y up
            const float ems = static_cast<float>(raster);
            // At raster size 20, a box from y0 = -15 to y1 = 5 becomes -0.25 to 0.75 ems.
            result = BakedGlyph{{x0 / ems, -y1 / ems}, {x1 / ems, -y0 / ems}, *uv, true};
        }
    }
    return baked.emplace(key, result).first->second;
}

} // namespace engine
