/*
 * Checks that offers are read from JSON in list order, not sorted by failCount, and that a bad
 * field refuses the whole document.
 */
#include "game/services/LevelFailedValues.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelFailedValues, ReadsTheOffersInListOrder) {
    std::optional<LevelFailedValues> values = LevelFailedValues::FromJson(R"({"failValues": [
        {"failCount": 2, "amountValue": 80, "addTimeValue": 20},
        {"failCount": 0, "amountValue": 100}]})");
    ASSERT_TRUE(values);
    ASSERT_EQ(values->failValues.size(), 2u);
    EXPECT_EQ(values->failValues[0].failCount, 2);
    EXPECT_EQ(values->failValues[0].amountValue, 80);
    EXPECT_EQ(values->failValues[0].addTimeValue, 20);
    // The second offer leaves addTimeValue out, and an absent number reads as 0.
    EXPECT_EQ(values->failValues[1].addTimeValue, 0);
}

TEST(LevelFailedValues, EmptyObjectGivesNoOffersAndBadFieldsAreNamed) {
    std::optional<LevelFailedValues> empty = LevelFailedValues::FromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->failValues.empty());
    std::string error;
    // A number in quotes is not converted, and the message repeats the value with its quotes.
    EXPECT_FALSE(LevelFailedValues::FromJson(R"({"failValues": [{"failCount": "2"}]})", &error));
    EXPECT_EQ(error, R"(failValues[0].failCount: expected a whole number, got "2")");
}

} // namespace
