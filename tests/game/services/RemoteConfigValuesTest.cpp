/*
 * Checks how a remote configuration document is turned into typed values. Read() refuses a text
 * that is not a JSON object as a whole, but inside an object each key stands alone: an absent key
 * quietly gives its absent value, and a malformed one does the same with one logged error. The
 * tests go from the empty document through a full one to faulty keys and refused documents.
 */
#include "game/services/RemoteConfigValues.h"

#include "engine/platform/Log.h"

#include <gtest/gtest.h>

namespace {

using engine::LogLevel;

TEST(RemoteConfigValues, AbsentKeysGiveTheirAbsentValuesNotTheInitialOnes) {
    // Must exist before Read runs, so that the line count at the end covers all it logs.
    engine::LogCapture capture;
    std::optional<RemoteConfigValues> values = RemoteConfigValues::Read("{}", "test");
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->IsComboFeatureActive) << "the combo feature stays off";
    // Not every absent value is zero: a combo still needs 2.
    EXPECT_EQ(values->MinComboCount, 2);
    EXPECT_EQ(values->FreezeTimeBoosterValue, 0) << "the freeze-time booster costs nothing";
    EXPECT_EQ(values->PassangerBoosterPrice, 0);
    EXPECT_EQ(values->TimeBoosterSeconds, 0) << "and adds no seconds";
    EXPECT_FALSE(values->interActive);
    // A link may be any JSON and is kept as text, and an absent one reads as the text of an empty
    // object.
    EXPECT_EQ(values->PrivacyPolicyURL, "{}");
    EXPECT_TRUE(values->LevelData.levelDatas.empty());
    EXPECT_TRUE(values->levelFailedData.failValues.empty());
    EXPECT_TRUE(values->shopData.coinAmounts.empty());
    EXPECT_TRUE(values->FeaturesData.Features.empty());
    // Leaving a key out is normal and logs nothing, unlike a key with a wrong value.
    EXPECT_EQ(capture.Lines().size(), 0u);
}

TEST(RemoteConfigValues, ReadsEveryKey) {
    // The prices and boosters hold 11, 12, 13 and 14, so a key read into its neighbour's field
    // shows up. The nested payloads are plain JSON objects here; the next test gives one as text.
    std::optional<RemoteConfigValues> values = RemoteConfigValues::Read(R"({
        "inter_active": true, "inter_start_level": 7, "inter_cooldown": 90, "freeze_time_price": 11,
        "passanger_booster_price": 12, "level_failed_add_extra_time": 13, "freeze_time_booster_value": 14,
        "combo_active": true, "combo_bus_count": 3,
        "shop_data": {"coinAmounts": [100]},
        "level_failed_values": {"failValues": [{"failCount": 1, "amountValue": 50, "addTimeValue": 10}]},
        "privacy_policy_button_link": "https://curbside.example/privacy",
        "level_data": {"levelDatas": [{"id": 1, "level": "Level1", "time": 60}], "LevelOrder": "1"},
        "features_unlock": {"Features": [{"FeatureName": "StaticBus", "Unlocklevel": 2}]},
        "time_booster_seconds": 10})",
                                                                        "test");
    // Reading through an empty optional is undefined, so the test must stop here when Read refuses
    // the document.
    ASSERT_TRUE(values);
    EXPECT_TRUE(values->interActive);
    EXPECT_EQ(values->interStartLevel, 7);
    EXPECT_EQ(values->interCooldown, 90);
    EXPECT_EQ(values->FreezeTimePrice, 11);
    EXPECT_EQ(values->PassangerBoosterPrice, 12);
    EXPECT_EQ(values->levelFailedAddExtraTime, 13);
    EXPECT_EQ(values->FreezeTimeBoosterValue, 14);
    EXPECT_TRUE(values->IsComboFeatureActive);
    EXPECT_EQ(values->MinComboCount, 3);
    EXPECT_EQ(values->shopData.coinAmounts, (std::vector<int>{100}));
    ASSERT_EQ(values->levelFailedData.failValues.size(), 1u);
    EXPECT_EQ(values->levelFailedData.failValues[0].amountValue, 50);
    EXPECT_EQ(values->PrivacyPolicyURL, "https://curbside.example/privacy");
    ASSERT_EQ(values->LevelData.levelDatas.size(), 1u);
    EXPECT_EQ(values->LevelData.levelDatas[0].level, "Level1");
    EXPECT_EQ(values->LevelData.LevelOrder, "1");
    ASSERT_EQ(values->FeaturesData.Features.size(), 1u);
    EXPECT_EQ(values->TimeBoosterSeconds, 10);
}

TEST(RemoteConfigValues, PayloadMayBeTheTextOfAnObjectAndALinkMayBeAnyJson) {
    // The payload of level_data is a string that holds JSON and is parsed a second time. The link
    // is an object and is kept as its compact text, so the space after the colon is gone.
    std::optional<RemoteConfigValues> values = RemoteConfigValues::Read(
        R"({"level_data": "{\"LevelOrder\": \"4,5\"}", "privacy_policy_button_link": {"url": "x"}})", "test");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->LevelData.LevelOrder, "4,5");
    EXPECT_EQ(values->PrivacyPolicyURL, R"({"url":"x"})");
}

TEST(RemoteConfigValues, MalformedKeyIsLoggedWithItsKeyAndKeepsItsAbsentValue) {
    // A document with one faulty key and a part of the error it must log.
    struct Case {
        const char* document;
        const char* logged;
    };
    // The cases cover a wrong type, a whole number too large for a 32-bit int (9999999999 against
    // 2147483647), a fault deeper inside a payload, payload text that doesn't parse, and a list
    // where an object belongs. Where the message ends in "using", it names the value taken
    // instead.
    const Case cases[] = {
        {R"({"combo_bus_count": "three"})",
         R"(cfg: key "combo_bus_count": expected a whole number, got "three"; using 2)"},
        {R"({"combo_active": 1})", R"(cfg: key "combo_active": expected true or false, got 1; using false)"},
        {R"({"time_booster_seconds": 9999999999})", R"(key "time_booster_seconds": expected a whole number)"},
        {R"({"shop_data": {"coinAmounts": ["x"]}})",
         R"(key "shop_data": coinAmounts[0]: expected a whole number)"},
        {R"({"level_data": "not json"})", R"(key "level_data": expected valid JSON)"},
        {R"({"features_unlock": [1, 2]})",
         R"(key "features_unlock": expected a JSON object, got [1,2]; using {})"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the count of errors below to that case alone.
        engine::LogCapture capture;
        // insert(1, ...) puts a good key right after the opening brace, so {"combo_active": 1}
        // becomes {"passanger_booster_price": 40, "combo_active": 1}. It shows that a faulty key
        // doesn't stop the others from being read.
        std::optional<RemoteConfigValues> values = RemoteConfigValues::Read(
            std::string(c.document).insert(1, R"("passanger_booster_price": 40, )"), "cfg");
        ASSERT_TRUE(values) << c.document;
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.logged)) << c.document;
        EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << c.document;
        EXPECT_EQ(values->PassangerBoosterPrice, 40) << "the other keys are read: " << c.document;
        // These hold for every case: the key is either the malformed one or absent, and both give
        // the same value.
        EXPECT_EQ(values->MinComboCount, 2);
        EXPECT_FALSE(values->IsComboFeatureActive);
        EXPECT_TRUE(values->shopData.coinAmounts.empty());
        EXPECT_TRUE(values->LevelData.levelDatas.empty());
    }
}

TEST(RemoteConfigValues, DocumentThatIsNotAnObjectIsRefused) {
    std::string error;
    // The list is valid JSON of the wrong kind, while the HTML below, such as a web server's error
    // page, doesn't parse at all; the two get different messages.
    EXPECT_FALSE(RemoteConfigValues::Read("[1, 2]", "cfg", &error));
    EXPECT_NE(error.find("expected a JSON object"), std::string::npos) << error;
    EXPECT_FALSE(RemoteConfigValues::Read("<html>", "cfg", &error));
    EXPECT_NE(error.find("expected valid JSON"), std::string::npos) << error;
}

} // namespace
