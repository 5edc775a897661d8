/*
 * Draws shapes into small atlases, then reads the texture's pixels and the log back to check what
 * was drawn and what was refused. The atlas tests work through named sprites; the last test drives
 * AtlasPacker alone, where exact positions can be worked out by hand.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Alpha of the atlas pixel at (x, y) of the sprite, counted from its bottom-left.
int AlphaAt(const SpriteAtlas& atlas, const Sprite& sprite, int x, int y) {
    // uv.x and uv.y are fractions of the texture, so scaling them by its size gives the sprite's
    // first pixel. A pixel takes four bytes with alpha last: for a sprite starting at (1, 1) in a
    // 256-wide atlas, (32, 32) is byte (33 * 256 + 33) * 4 + 3 = 33927.
    const int left = static_cast<int>(sprite.uv.x * atlas.texture().width());
    const int bottom = static_cast<int>(sprite.uv.y * atlas.texture().height());
    return atlas.texture().pixels()[((bottom + y) * atlas.texture().width() + left + x) * 4 + 3];
}

TEST(SpriteAtlas, DrawsShapesWithSmoothEdgesInPlacesOfTheirOwn) {
    SpriteAtlas atlas(256);
    const Sprite circle = atlas.AddCircle("circle", 64);
    const Sprite box = atlas.AddRoundedRect("button", 100, 40, 12);
    const Sprite star = atlas.AddPolygon("star", 64, 64, SpriteAtlas::StarPoints(5, 0.45f));
    EXPECT_EQ(circle.texture, &atlas.texture());
    EXPECT_EQ(box.size, glm::vec2(100, 40));

    EXPECT_EQ(AlphaAt(atlas, circle, 32, 32), 255);
    EXPECT_EQ(AlphaAt(atlas, circle, 0, 0), 0) << "a circle's corner is empty";
    const int edge = AlphaAt(atlas, circle, 32, 0);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255) << "the edge is blended";

    EXPECT_EQ(AlphaAt(atlas, box, 50, 20), 255);
    EXPECT_EQ(AlphaAt(atlas, box, 50, 0), 255) << "the straight edges are full";
    EXPECT_EQ(AlphaAt(atlas, box, 0, 0), 0) << "the rounded corner is cut";

    EXPECT_EQ(AlphaAt(atlas, star, 32, 32), 255);
    EXPECT_GT(AlphaAt(atlas, star, 32, 62), 0) << "the top tip";
    EXPECT_EQ(AlphaAt(atlas, star, 2, 62), 0);

    const glm::vec4 a = circle.uv;
    const glm::vec4 b = box.uv;
    // uv holds left, bottom, right and top; a gap on one axis is enough.
    EXPECT_TRUE(a.z <= b.x || b.z <= a.x || a.w <= b.y || b.w <= a.y) << "sprites do not overlap";
}

TEST(SpriteAtlas, NamesFindTheSameSprite) {
    SpriteAtlas atlas(128);
    const Sprite ring = atlas.AddRing("ring", 32, 4);
    EXPECT_EQ(atlas.AddRing("ring", 32, 4), ring) << "adding a name twice draws it once";
    EXPECT_EQ(atlas.Get("ring"), ring);
    LogCapture capture;
    EXPECT_FALSE(atlas.Get("lock").valid());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"lock\""));
}

TEST(SpriteAtlas, AFullAtlasSaysWhatWasLeftOut) {
    SpriteAtlas atlas(64);
    LogCapture capture;
    EXPECT_TRUE(atlas.AddCircle("small", 40).valid());
    // Two 40-pixel circles need 80 pixels side by side or stacked, more than 64.
    EXPECT_FALSE(atlas.AddCircle("big", 40).valid());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "\"big\" (40 x 40 pixels)"));
}

TEST(AtlasPacker, FillsShelvesWithGapsAndReportsWhenFull) {
    AtlasPacker packer(100, 50, 1);
    EXPECT_EQ(packer.Insert(40, 20), glm::ivec2(1, 1));
    EXPECT_EQ(packer.Insert(40, 10), glm::ivec2(42, 1));
    // At x 83 it would end at 123, past the width of 100. The new shelf starts at 1 + 20 + 1 = 22,
    // above the 20-high rect, not the 10-high one.
    EXPECT_EQ(packer.Insert(40, 10), glm::ivec2(1, 22)) << "a new shelf above the tallest of the row";
    // There is width left beside the third rect, but 22 + 30 = 52 is more than the height of 50.
    EXPECT_FALSE(packer.Insert(40, 30).has_value());
    EXPECT_FALSE(packer.Insert(99, 5).has_value()) << "wider than the image with its gaps";
    packer.Clear();
    EXPECT_EQ(packer.Insert(40, 30), glm::ivec2(1, 1));
}

} // namespace
