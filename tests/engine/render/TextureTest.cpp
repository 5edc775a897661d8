/*
 * Checks that a texture queues its painters until its pixels are first read, then runs them in
 * order, and that a painter covering everything discards the queue before it. The painters log
 * their runs in a string, so both the order and the moment show.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A painter that sets the first pixel's red to the value and notes that it ran.
Texture::Painter Mark(uint8_t value, std::string& ran) {
    // The log is held by reference, so it must outlive the queued painter.
    return [value, &ran](std::vector<uint8_t>& pixels, int width) {
        EXPECT_EQ(width, 2);
        pixels[0] = value;
        ran += std::to_string(value) + " ";
    };
}

TEST(Texture, PaintersRunInTheirOrderWhenThePixelsAreFirstAskedFor) {
    std::string ran;
    Texture texture(2, 3);
    texture.Paint(Mark(1, ran));
    texture.Paint(Mark(2, ran));
    EXPECT_EQ(ran, "") << "nothing painted before the pixels are asked for";

    const Texture& seen = texture;
    // Two by three pixels of four bytes; this first read runs the queue.
    ASSERT_EQ(seen.pixels().size(), 2u * 3u * 4u);
    EXPECT_EQ(ran, "1 2 ");
    EXPECT_EQ(seen.pixels()[0], 2);
    EXPECT_EQ(seen.pixels()[1], 0) << "unpainted pixels are transparent black";

    texture.Paint(Mark(3, ran));
    EXPECT_EQ(ran, "1 2 3 ") << "once the pixels are made a painter runs at once";
    EXPECT_EQ(texture.pixels()[0], 3);
}

TEST(Texture, APainterOverEveryPixelDropsThoseQueuedBeforeIt) {
    std::string ran;
    Texture texture(2, 2);
    texture.Paint(Mark(1, ran));
    texture.PaintOver(Mark(5, ran));
    texture.Paint(Mark(6, ran));
    EXPECT_EQ(texture.pixels()[0], 6);
    EXPECT_EQ(ran, "5 6 ");
}

} // namespace
