/*
 * Checks the conversion between enum values and their names, in both directions and for values or
 * names that have no match.
 */
#include "game/core/GameTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(GameTypes, NamesReadBackToTheirValues) {
    for (ColorsEnum color : {ColorsEnum::None, ColorsEnum::Turquoise, ColorsEnum::Grey, ColorsEnum::Muddy}) {
        // Blue is not among the tested colours, so a read that left the variable untouched would
        // be noticed.
        ColorsEnum read = ColorsEnum::Blue;
        ASSERT_TRUE(EnumFromName(EnumName(color), read)) << EnumName(color);
        EXPECT_EQ(read, color);
    }
    BusType type = BusType::Short;
    EXPECT_TRUE(EnumFromName("DoubleLong", type));
    EXPECT_EQ(static_cast<int>(type), 5);
    EXPECT_EQ(static_cast<int>(ColorsEnum::Muddy), 9999);
}

TEST(GameTypes, UnknownNamesLeaveTheValueAlone) {
    QueueDirection direction = QueueDirection::Top;
    EXPECT_FALSE(EnumFromName("top", direction)) << "names are matched exactly";
    // Numbers are refused on reading, even though EnumName writes one for a value without a name.
    EXPECT_FALSE(EnumFromName("1", direction));
    EXPECT_EQ(direction, QueueDirection::Top);
}

TEST(GameTypes, ValueWithoutANameIsWrittenAsItsNumber) {
    EXPECT_EQ(EnumName(static_cast<ColorsEnum>(42)), "42");
    EXPECT_EQ(EnumNames<BusDirection>(), "Horizontal, Vertical");
}

} // namespace
