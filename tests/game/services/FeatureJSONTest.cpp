/*
 * Checks that a schedule keeps the order of its JSON list, that an empty object is valid, and that
 * a field of the wrong type is refused.
 */
#include "game/services/FeatureJSON.h"

#include <gtest/gtest.h>

namespace {

TEST(FeatureJSON, ReadsTheScheduleInListOrder) {
    std::optional<FeatureJSON> schedule = FeatureJSON::FromJson(R"({"Features": [
        {"FeatureName": "StaticBus", "Unlocklevel": 2}, {"FeatureName": "LongBus", "Unlocklevel": 5}]})");
    ASSERT_TRUE(schedule);
    ASSERT_EQ(schedule->Features.size(), 2u);
    EXPECT_EQ(schedule->Features[0].FeatureName, "StaticBus");
    EXPECT_EQ(schedule->Features[1].Unlocklevel, 5);
}

TEST(FeatureJSON, EmptyObjectGivesAnEmptyScheduleAndBadFieldsAreNamed) {
    std::optional<FeatureJSON> empty = FeatureJSON::FromJson("{}");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Features.empty());
    std::string error;
    // One bad field refuses the whole schedule; the message gives its path, with the index counted
    // from 0.
    EXPECT_FALSE(FeatureJSON::FromJson(R"({"Features": [{"FeatureName": 3}]})", &error));
    EXPECT_EQ(error, "Features[0].FeatureName: expected a string, got 3");
}

} // namespace
