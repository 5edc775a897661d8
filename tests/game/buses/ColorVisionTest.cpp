/*
 * Tests the colour arithmetic first and then the palette that is judged with it. The difference
 * formula is checked against known values and the simulated views against a red, a green, white
 * and black; on that footing the closest pair of the palette is measured in each view. The last
 * test covers the symbols, which have to tell colours apart where hue does not. The palette and
 * symbol tests share one list, which leaves out the muddy colour.
 */
#include "game/buses/ColorVision.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

using Kind = ColorVision::Kind;

// Pairs from Sharma, Wu and Dalal's published test data for the formula.
TEST(ColorVision, DifferenceMatchesThePublishedPairs) {
    struct Case {
        glm::vec3 first;
        glm::vec3 second;
        float difference;
    };
    for (const Case& c : {Case{{50.0f, 2.6772f, -79.7751f}, {50.0f, 0.0f, -82.7485f}, 2.0425f},
                          Case{{50.0f, 0.0f, 0.0f}, {50.0f, -1.0f, 2.0f}, 2.3669f},
                          Case{{50.0f, 2.49f, -0.001f}, {50.0f, -2.49f, 0.0011f}, 7.2195f},
                          Case{{50.0f, 2.5f, 0.0f}, {73.0f, 25.0f, -18.0f}, 27.1492f},
                          Case{{60.2574f, -34.0099f, 36.2677f}, {60.4626f, -34.1751f, 39.4387f}, 1.2644f},
                          Case{{2.0776f, 0.0795f, -1.135f}, {0.9033f, -0.0636f, -0.5514f}, 0.9082f}}) {
        EXPECT_NEAR(ColorVision::Difference(c.first, c.second), c.difference, 2e-3f)
            << c.first.x << " " << c.first.y << " " << c.first.z;
        // A distance must not depend on which colour comes first, though the formula works with
        // signed hue differences, so each pair is run swapped as well.
        EXPECT_NEAR(ColorVision::Difference(c.second, c.first), c.difference, 2e-3f) << "either way round";
    }
}

// Red-green blindness leaves little of the red-green axis (a*) while it keeps white and black as they are.
TEST(ColorVision, RedGreenBlindViewsFlattenTheRedGreenAxisAndKeepGreys) {
    for (Kind kind : {Kind::Deutan, Kind::Protan}) {
        for (const glm::vec4 color : {glm::vec4(0.9f, 0.1f, 0.1f, 1.0f), glm::vec4(0.1f, 0.8f, 0.2f, 1.0f)}) {
            // Red lies on the positive side of this axis and green on the negative, so sizes are
            // compared without their sign: an a* of 60 has to shrink below 20.
            const float normal = ColorVision::Lab(glm::vec3(color)).y;
            const float seen = ColorVision::Lab(ColorVision::Simulate(color, kind)).y;
            EXPECT_LT(std::abs(seen), std::abs(normal) / 3.0f)
                << "view " << static_cast<int>(kind) << ", colour " << color.x << " " << color.y;
        }
        for (const glm::vec4 grey : {glm::vec4(1.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)}) {
            const glm::vec3 shown = ColorVision::Simulate(grey, kind);
            EXPECT_NEAR(glm::length(shown - glm::vec3(grey)), 0.0f, 0.02f);
        }
    }
}

// The colours a player matches buses and passengers by, and the grey of the buses that never move.
std::vector<ColorTable::Entry> BoardingColours() {
    std::vector<ColorTable::Entry> entries = ColorTable::Entries();
    // Works on a copy of the table, so erasing here cannot change what other tests read.
    std::erase_if(entries, [](const ColorTable::Entry& entry) { return entry.color == ColorsEnum::Muddy; });
    return entries;
}

// 10 in CIEDE2000 is a difference seen at a glance; the symbols of the colour-blind mode carry the rest.
TEST(ColorVision, TheDefaultPaletteKeepsEveryPairApartInDeutanAndProtanViews) {
    for (const Kind kind : {Kind::Normal, Kind::Deutan, Kind::Protan}) {
        const ColorVision::Pair closest = ColorVision::ClosestPair(BoardingColours(), kind);
        // If the closest pair passes, all the others do. The bar is lower in the simulated views,
        // where hues fall together.
        EXPECT_GE(closest.difference, kind == Kind::Normal ? 20.0f : 12.0f)
            << "view " << static_cast<int>(kind) << ": " << EnumName(closest.first) << " and "
            << EnumName(closest.second);
    }
}

TEST(ColorVision, EveryBoardingColourHasASymbolOfItsOwn) {
    std::set<ColorSymbol> seen;
    for (const ColorTable::Entry& entry : BoardingColours()) {
        // Grey leaves the loop before the uniqueness check, as it is the one entry here that must
        // have no symbol.
        if (entry.color == ColorsEnum::Grey) {
            EXPECT_EQ(entry.symbol, ColorSymbol::None) << "nobody boards a static bus";
            continue;
        }
        EXPECT_NE(entry.symbol, ColorSymbol::None) << EnumName(entry.color);
        EXPECT_TRUE(seen.insert(entry.symbol).second) << EnumName(entry.color) << " shares its symbol";
        EXPECT_EQ(ColorTable::SymbolOf(entry.color), entry.symbol);
    }
    EXPECT_EQ(ColorTable::SymbolOf(ColorsEnum::Muddy), ColorSymbol::None) << "mud hides the colour";
    EXPECT_EQ(ColorTable::SymbolOf(ColorsEnum::None), ColorSymbol::None);
}

} // namespace
