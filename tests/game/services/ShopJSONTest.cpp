/*
 * Feeds JSON text to ShopJSON::FromJson and checks both outcomes: a filled shop, or no shop and an
 * error text. What the text omits falls back to zero or an empty list, whereas a value of the
 * wrong kind or range rejects the whole text.
 */
#include "game/services/ShopJSON.h"

#include <gtest/gtest.h>

namespace {

TEST(ShopJSON, ReadsBundlesTheStarterBundleAndCoinPacks) {
    // The second bundle gives only its coins, to show the defaults, and the key "unread" shows
    // that an extra key does not fail the parse.
    std::optional<ShopJSON> shop = ShopJSON::FromJson(R"({
        "otherBundleClass": [{"numberOfCoin": 1000, "numberOfFreezeTimeBooster": 2, "numberOfPassangerBooster": 3},
                             {"numberOfCoin": 2500}],
        "starterBundleClass": {"numberOfCoin": 500, "numberOfFreezeTimeBooster": 2, "numberOfPassangerBooster": 3},
        "coinAmounts": [500, 1200],
        "unread": true})");
    ASSERT_TRUE(shop);
    ASSERT_EQ(shop->otherBundleClass.size(), 2u);
    EXPECT_EQ(shop->otherBundleClass[0].numberOfPassangerBooster, 3);
    EXPECT_EQ(shop->otherBundleClass[1].numberOfCoin, 2500);
    EXPECT_EQ(shop->otherBundleClass[1].numberOfFreezeTimeBooster, 0) << "missing fields keep their defaults";
    EXPECT_EQ(shop->starterBundleClass.numberOfCoin, 500);
    EXPECT_EQ(shop->starterBundleClass.numberOfFreezeTimeBooster, 2);
    EXPECT_EQ(shop->coinAmounts, (std::vector<int>{500, 1200}));
}

TEST(ShopJSON, EmptyObjectGivesAShopWithoutContents) {
    std::optional<ShopJSON> shop = ShopJSON::FromJson("{}");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->otherBundleClass.empty());
    EXPECT_TRUE(shop->coinAmounts.empty());
    EXPECT_EQ(shop->starterBundleClass.numberOfCoin, 0);
}

TEST(ShopJSON, WrongKindOfValueNamesTheField) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each error starts with the path to the value, with list positions counted from 0: the -3 in
    // the second bundle is reported at otherBundleClass[1]. Boosters end at 10000 and coins at
    // 10000000. The 2000000000 case still fits a 32-bit int, so it is the range check that refuses
    // it, not an overflow.
    for (const Case& c :
         {Case{R"({"coinAmounts": [500, "1200"]})", R"(coinAmounts[1]: expected a whole number, got "1200")"},
          Case{R"({"coinAmounts": 5})", "coinAmounts: expected a list of whole numbers, got 5"},
          Case{R"({"starterBundleClass": [1]})", "starterBundleClass: expected an object, got [1]"},
          Case{R"({"otherBundleClass": [{"numberOfCoin": 1.5}]})",
               "otherBundleClass[0].numberOfCoin: expected a whole number, got 1.5"},
          // a negative amount would take coins or boosters from the player who pays
          Case{R"({"otherBundleClass": [{}, {"numberOfPassangerBooster": -3}]})",
               "otherBundleClass[1].numberOfPassangerBooster: expected a whole number from 0 to 10000, got "
               "-3"},
          Case{R"({"starterBundleClass": {"numberOfCoin": -500}})",
               "starterBundleClass.numberOfCoin: expected a whole number from 0 to 10000000, got -500"},
          Case{R"({"coinAmounts": [500, -1]})",
               "coinAmounts[1]: expected a whole number from 0 to 10000000, got -1"},
          Case{R"({"coinAmounts": [2000000000]})",
               "coinAmounts[0]: expected a whole number from 0 to 10000000, got 2000000000"}}) {
        // Made anew for each case, so an error left by the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(ShopJSON::FromJson(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
