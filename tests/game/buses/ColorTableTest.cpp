/*
 * Holds the colour table to what the game needs of it: opaque colours with no entry twice, shades
 * that stay far apart to the eye, and materials that match. The distance test turns pairs of
 * entries into Lab values with the helper below and measures them as points in space. The material
 * test walks the created classes and the table side by side, so both must have the same order and
 * length.
 */
#include "game/buses/ColorTable.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>
#include <set>

namespace {

// CIE L*a*b* of an on-screen (sRGB) colour, D65 white.
glm::vec3 Lab(glm::vec4 rgba) {
    // Undoes the sRGB curve, a straight line near black and a power above it: 0.5 on screen is
    // about 0.214 in linear light.
    auto linear = [](float u) { return u <= 0.04045f ? u / 12.92f : std::pow((u + 0.055f) / 1.055f, 2.4f); };
    float r = linear(rgba.x), g = linear(rgba.y), b = linear(rgba.z);
    // Dividing by the white point brings white out as 1, 1, 1, so greys get an a* and b* near
    // zero.
    float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

TEST(ColorTable, HoldsEveryColourOnceButNone) {
    std::set<ColorsEnum> seen;
    for (const ColorTable::Entry& entry : ColorTable::Entries()) {
        EXPECT_TRUE(seen.insert(entry.color).second) << EnumName(entry.color) << " twice";
        EXPECT_EQ(entry.rgba.w, 1.0f) << EnumName(entry.color);
    }
    for (ColorsEnum color : {ColorsEnum::Blue, ColorsEnum::Yellow, ColorsEnum::Red, ColorsEnum::DarkBlue,
                             ColorsEnum::Green, ColorsEnum::Pink, ColorsEnum::Orange, ColorsEnum::Purple,
                             ColorsEnum::Turquoise, ColorsEnum::Grey, ColorsEnum::Muddy}) {
        EXPECT_TRUE(seen.count(color)) << EnumName(color) << " missing";
    }
    EXPECT_FALSE(seen.count(ColorsEnum::None));
}

// A colour difference (CIE76) of about 2 is just noticeable; well above 30 reads as another colour.
TEST(ColorTable, AnyTwoColoursAreFarApart) {
    const std::vector<ColorTable::Entry>& entries = ColorTable::Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        for (size_t j = i + 1; j < entries.size(); ++j) {
            float difference = glm::length(Lab(entries[i].rgba) - Lab(entries[j].rgba));
            EXPECT_GT(difference, 30.0f)
                << EnumName(entries[i].color) << " and " << EnumName(entries[j].color);
        }
    }
}

TEST(ColorTable, MaterialsCarryTheirColourUnderBaseColor) {
    std::vector<ColorClass> classes = ColorTable::CreateColorClasses();
    // Fatal on a mismatch, since the loop below indexes the table by the classes' positions.
    ASSERT_EQ(classes.size(), ColorTable::Entries().size());
    for (size_t i = 0; i < classes.size(); ++i) {
        ASSERT_NE(classes[i].bigMat, nullptr);
        EXPECT_EQ(classes[i].colors, ColorTable::Entries()[i].color);
        EXPECT_EQ(classes[i].bigMat->Name(), EnumName(classes[i].colors));
        EXPECT_EQ(classes[i].bigMat->GetColor("_BaseColor"), ColorTable::Entries()[i].rgba);
    }
}

} // namespace
