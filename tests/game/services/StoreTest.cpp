/*
 * Plays purchases through a whole running game: a tap on a store button raises the sandbox's
 * dialog, its answer goes back to the game, and the grant shows up in the coins, the HUD's booster
 * stocks, the save file and the analytics events. The tests compare these places with each other
 * and with the sandbox's pending list, which keeps a paid purchase until the game has answered it
 * complete. A purchase is thus granted once and in full or not at all, and leaves the pending list
 * only when its grant is saved. The last tests cover a game without a purchase service and the
 * transaction ids that can be recorded.
 */
#include "game/services/Store.h"

#include "content/PlaySession.h"
#include "engine/platform/Log.h"
#include "engine/purchase/sandbox/SandboxStore.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/services/IAPManager.h"
#include "game/services/RemoteConfig.h"
#include "game/services/StoreItems.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIManager.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The whole game started on a fresh data folder, in the main menu with its store, sold by the sandbox.
class StorePurchases : public ::testing::Test {
protected:
    // RemoteConfig is shared by the whole process, so it is cleared before the game starts; values
    // left by an earlier test could otherwise change what this game reads. The three seconds of
    // play let the start finish before a test touches the store.
    StorePurchases() {
        RemoteConfig::Clear();
        GameStartOptions options;
        options.dataDir = folder.Path();
        game = std::make_unique<PlaySession>(1, options);
        game->Wait(3);
    }
    ~StorePurchases() override {
        // The game goes first, while the folder it writes to still exists and before the
        // configuration is cleared under it.
        game.reset();
        RemoteConfig::Clear();
    }

    Store& store() const { return *game->scene().store; }
    GameUI& hud() const { return *game->scene().gameUI; }
    int coins() const { return game->startup()->gameManager()->coin; }
    engine::KeyValueStore& save() const { return *game->save(); }
    // Only for games that sell through the sandbox: with another service, or none, the cast gives
    // null and there is nothing to refer to.
    engine::SandboxStore& sandbox() const {
        return *dynamic_cast<engine::SandboxStore*>(game->startup()->Purchases());
    }
    // Opens the store, taps the product's button and completes the test purchase in the dialog.
    void Buy(const std::string& product) {
        game->scene().screens->OpenStore(false);
        game->Frames(1);
        // TapUi answers with an empty string when the tap succeeded and with a reason otherwise. A
        // failed ASSERT ends Buy alone, not the test that called it, so the caller's checks still
        // run.
        ASSERT_EQ(game->TapUi(product), "");
        game->Frames(1); // the dialog comes up
        ASSERT_EQ(game->TapUi("SandboxConfirmButton"), "");
    }
    // The analytics "purchase" events written so far.
    std::vector<nlohmann::json> Purchases() const {
        std::vector<nlohmann::json> found;
        std::ifstream lines(folder.Path() / "analytics" / "events.jsonl");
        for (std::string line; std::getline(lines, line);) {
            // Parsed with exceptions off: a line that is not complete JSON becomes a discarded
            // value, which is_object() turns away, instead of ending the test with a throw.
            nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
            if (event.is_object() && event["event"] == "purchase") {
                found.push_back(event["params"]);
            }
        }
        return found;
    }
    bool AnyGrantRecorded() {
        for (const auto& [key, value] : save().Entries()) {
            // True for keys that begin with "iap:"; the search may match at position 0 only, so
            // the same letters further into a key do not count.
            if (key.rfind("iap:", 0) == 0) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<PlaySession> game;
};

TEST_F(StorePurchases, EachButtonShowsThePriceTheStoreGivesAndEachPackWhatTheShopDataHolds) {
    EXPECT_NE(game->TapUi("starterpack"), "") << "the store is closed";
    game->scene().screens->OpenStore(false);
    game->Frames(1);
    const nlohmann::json ui = game->UiElements();
    // Finds the nth element of that name, counting from 0. The count goes down only on a name
    // match, because && skips nth-- for the others. An element without a text gives an empty
    // string, a missing one "(none)", so the two differ in a failure message.
    const auto text = [&ui](const std::string& name, int nth = 0) {
        for (const nlohmann::json& element : ui) {
            if (element["name"] == name && nth-- == 0) {
                return element["text"].is_string() ? element["text"].get<std::string>() : std::string();
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(store().starterBundleCointText->GetText(), "500");
    EXPECT_EQ(store().starterBundleUnscrewBoosterText->GetText(), "x3");
    EXPECT_EQ(store().starterBundleExtraMoveBoosterText->GetText(), "x2");
    // The second coin pack, the same 1200 that buying coin_pack_2 grants.
    EXPECT_EQ(store().goldInfoTexts[1]->GetText(), "1200");
    EXPECT_EQ(store().bundleTextClass[5].coinText->GetText(), "40000");
    EXPECT_EQ(text("priceText", 0), "1.99 USD") << "the starter pack's, first on the panel";
}

TEST_F(StorePurchases, TheStarterPackGrantsItsCoinsAndBoostersInOneWriteAndReportsThem) {
    const int before = coins();
    Buy("starterpack");
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(hud().FreezeTimeBoosterCount, GameUI::kDefaultBoosterCount + 2);
    EXPECT_EQ(hud().PassangerBoosterCount, GameUI::kDefaultBoosterCount + 3);

    // A second store opened on the same file sees only what has reached the disk, not what the
    // running game still holds in memory.
    engine::KeyValueStore reopened; // what the file holds, as the next start reads it
    ASSERT_TRUE(reopened.Open(folder.Path() / "save.db"));
    EXPECT_EQ(reopened.GetInt("Coin"), before + 500);
    // The default stock of 2 plus the pack's 2 freeze-time and 3 passenger boosters gives 4 and 5.
    // The passenger stock is saved under the key unscrewBoosterCount, so renaming that key would
    // lose the stocks of existing saves.
    EXPECT_EQ(reopened.GetInt("FreezeTimeBoosterCount"), 4);
    EXPECT_EQ(reopened.GetInt("unscrewBoosterCount"), 5);
    EXPECT_TRUE(AnyGrantRecorded());

    const std::vector<nlohmann::json> reported = Purchases();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]["product_id"], "starterpack");
    EXPECT_EQ(reported[0]["spent"]["real_currency"], (nlohmann::json{{"currency", "USD"}, {"amount", 1.99}}));
    EXPECT_EQ(reported[0]["received"]["virtual_currencies"][0]["amount"], 500);
    EXPECT_EQ(reported[0]["received"]["items"][0]["amount"], 3) << "passenger boosters";
    EXPECT_EQ(reported[0]["received"]["items"][1]["amount"], 2) << "freeze-time boosters";
    // Nothing is pending once the grant is saved, which shows that the game answered the purchase
    // complete.
    EXPECT_TRUE(sandbox().Pending().empty());
}

TEST_F(StorePurchases, ACoinPackGrantsItsCoinsAndReportsNoBoosters) {
    const int before = coins();
    Buy("coin_pack_2");
    EXPECT_EQ(coins(), before + 1200);
    EXPECT_EQ(hud().PassangerBoosterCount, GameUI::kDefaultBoosterCount);
    const std::vector<nlohmann::json> reported = Purchases();
    ASSERT_EQ(reported.size(), 1u);
    // Both booster entries are still reported, with the amount 0, so the positions in the list
    // mean the same for every product tested here.
    EXPECT_EQ(reported[0]["received"]["items"][0]["amount"], 0);
    EXPECT_EQ(reported[0]["received"]["items"][1]["amount"], 0);
}

TEST_F(StorePurchases, APurchaseDeliveredAgainIsGrantedOnce) {
    Buy("mini_bundlepack");
    const int granted = coins();
    // Redelivery hands the game the same transaction again, as a store does when it has not seen
    // the purchase finished. Coins, boosters and the count of events must all stay as they were
    // after the first delivery.
    ASSERT_EQ(game->AnswerStore("redeliver"), "");
    ASSERT_EQ(game->AnswerStore("redeliver"), "");
    EXPECT_EQ(coins(), granted);
    EXPECT_EQ(hud().PassangerBoosterCount, GameUI::kDefaultBoosterCount + 2);
    EXPECT_EQ(Purchases().size(), 1u);
    EXPECT_TRUE(sandbox().Pending().empty()) << "answered complete: it was granted before";
}

// On a full disk a paid purchase is given at once but stays with the store, so that a run ended before the
// save can be written loses nothing: it is answered complete only once its grant is in the save.
TEST_F(StorePurchases, APurchaseGrantedWhileTheSaveCannotBeWrittenStaysWithTheStoreUntilItIsSaved) {
    const int before = coins();
    {
        // Writes fail only while this object lives. The purchase and the first redelivery both
        // fall inside the block, and the end of the block lifts the limit.
        testing_support::FileSizeLimit diskFull;
        Buy("coin_pack_1");
        EXPECT_EQ(coins(), before + 500) << "the player has the coins at once";
        ASSERT_EQ(sandbox().Pending().size(), 1u);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the purchase is kept with the store"));

        ASSERT_EQ(game->AnswerStore("redeliver"), "");
        EXPECT_EQ(coins(), before + 500) << "delivered again: not given twice";
        EXPECT_EQ(sandbox().Pending().size(), 1u) << "still not in the save";
    }
    // The waiting grant has to reach the file before the next delivery; only then may the game
    // answer complete. The coins stay at 500 above the start throughout, since the grant itself
    // happened at the first delivery.
    ASSERT_TRUE(save().Retry());
    ASSERT_EQ(game->AnswerStore("redeliver"), "");
    EXPECT_EQ(coins(), before + 500);
    EXPECT_TRUE(sandbox().Pending().empty()) << "in the save now: answered complete";

    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(folder.Path() / "save.db"));
    EXPECT_EQ(reopened.GetInt("Coin"), before + 500);
}

// A paid purchase the game cannot grant in full gives nothing, is logged, and stays with the store to be
// delivered again, instead of being consumed.
TEST_F(StorePurchases, APurchaseThatCannotBeGrantedGivesNothingAndStaysPending) {
    struct Case {
        const char* name;
        const char* product;
        std::function<void(Store&, IAPManager&)> spoil;
        const char* logged;
    };
    // The damage is not undone between cases, so each one uses another product and another log
    // text. Resizing to 2 leaves the bundles 0 and 1, which puts giant_bundlepack's position 3
    // past the end. Removing coin_pack_1 from buttonDict leaves its button on the panel, so the
    // purchase can still be paid and then finds no entry to grant from.
    const Case cases[] = {
        {"no button sells it", "coin_pack_1",
         [](Store&, IAPManager& purchases) {
             std::erase_if(purchases.buttonDict,
                           [](const IAPObject& o) { return o.ProductID == "coin_pack_1"; });
         },
         "no store button sells it"},
        {"its order is past the shop data", "giant_bundlepack",
         [](Store& store, IAPManager&) { store.shopJSON.otherBundleClass.resize(2); },
         "has no otherBundleClass[3]"},
        {"a negative amount", "starterpack",
         [](Store& store, IAPManager&) { store.shopJSON.starterBundleClass.numberOfPassangerBooster = -3; },
         "are not each from 0 to 10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read again in each case, before the damage, so a grant in one case cannot hide behind
        // the balance of another.
        const int before = coins();
        const int boosters = hud().PassangerBoosterCount;
        c.spoil(store(), *game->scene().purchases);
        Buy(c.product);
        EXPECT_EQ(coins(), before);
        EXPECT_EQ(hud().PassangerBoosterCount, boosters);
        EXPECT_FALSE(AnyGrantRecorded());
        ASSERT_FALSE(sandbox().Pending().empty());
        // Purchases refused in earlier cases are still pending, so the list grows by one each time
        // and the newest is at the back.
        EXPECT_EQ(sandbox().Pending().back().product.id, c.product);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.logged));
        EXPECT_TRUE(Purchases().empty());
        game->scene().screens->CloseStore();
    }
}

TEST_F(StorePurchases, ASecondPressWhileAPurchaseIsUnderWayStartsNothing) {
    IAPManager& purchases = *game->scene().purchases;
    purchases.OnPurchaseClicked("starterpack");
    purchases.OnPurchaseClicked("coin_pack_6");
    // AwaitingAnswer() gives null when no purchase is open, so this has to hold before the id is
    // read.
    ASSERT_NE(sandbox().AwaitingAnswer(), nullptr);
    EXPECT_EQ(sandbox().AwaitingAnswer()->id, "starterpack");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "OnPurchaseFailed"))
        << "the second never reached the store";

    ASSERT_EQ(game->AnswerStore("cancel"), "");
    purchases.OnPurchaseClicked("coin_pack_6");
    EXPECT_EQ(sandbox().AwaitingAnswer()->id, "coin_pack_6") << "once the first has ended, another can start";
}

TEST_F(StorePurchases, AFailedPurchaseSaysSoAndACancelledOneSaysNothing) {
    game->scene().screens->OpenStore(false);
    game->Frames(1);
    ASSERT_EQ(game->TapUi("starterpack"), "");
    ASSERT_EQ(game->AnswerStore("cancel"), "");
    // A cancel is the player's own choice and leaves the message null; the same button can be
    // tapped again straight away, which the failing purchase below relies on.
    EXPECT_TRUE(game->StoreReport()["message"].is_null());
    ASSERT_EQ(game->TapUi("starterpack"), "");
    game->Frames(1);
    ASSERT_EQ(game->TapUi("SandboxFailButton"), "");
    EXPECT_EQ(game->StoreReport()["message"], "Purchase failed");
    EXPECT_TRUE(sandbox().Pending().empty());

    game->scene().screens->CloseStore();
    game->scene().screens->OpenStore(false);
    EXPECT_TRUE(game->StoreReport()["message"].is_null()) << "gone once the store opens again";
}

TEST_F(StorePurchases, CoinsAndBoosterStocksStopAtTheLargestIntInsteadOfWrappingAround) {
    // Brings the coins to 10 below INT_MAX, so the pack's 500 would pass it by 490. The passenger
    // stock starts 1 below and gains 3. The freeze-time stock is far from the limit and must still
    // get its full 2, so stopping one amount does not cut another.
    game->startup()->gameManager()->OnCoinGained(INT_MAX - coins() - 10);
    hud().PassangerBoosterCount = INT_MAX - 1;
    Buy("starterpack");
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(hud().PassangerBoosterCount, INT_MAX);
    EXPECT_EQ(hud().FreezeTimeBoosterCount, GameUI::kDefaultBoosterCount + 2);
}

} // namespace

namespace {

// A platform with no purchase service: the store opens, its buttons keep their scene text and a press
// starts nothing.
TEST(StoreWithoutAPurchaseService, KeepsItsButtonsTextAndSellsNothing) {
    // This test has no fixture, so it clears the shared configuration itself, here and again at
    // its end.
    RemoteConfig::Clear();
    testing_support::TempFolder folder;
    engine::LogCapture log;
    GameStartOptions options;
    options.dataDir = folder.Path();
    options.purchases = "none";
    PlaySession game(1, options);
    game.Wait(3);
    EXPECT_EQ(game.scene().purchases->state(), IAPManager::State::Failed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnInitializeFailed error: PurchasingUnavailable"));
    game.scene().screens->OpenStore(false);
    game.Frames(1);
    // The tap succeeds, as the button is there and can be pressed; it is the purchase that must
    // not begin.
    ASSERT_EQ(game.TapUi("starterpack"), "");
    EXPECT_FALSE(game.scene().purchases->PurchaseUnderWay());
    EXPECT_EQ(game.AnswerStore("complete"), "store complete: the game has no sandbox store");
    RemoteConfig::Clear();
}

// The accepted ids use letters, digits, dots and hyphens. An empty id, one of 129 characters, and
// ids with a space, a line break or quotes are refused.
TEST(IAPManager, RecordsOnlyTransactionIdsThatFitTheSave) {
    EXPECT_TRUE(IAPManager::IsRecordableTransactionId("sandbox-3011b546cebe946a-1"));
    EXPECT_TRUE(IAPManager::IsRecordableTransactionId("GPA.3372-1818-4161-07012"));
    EXPECT_FALSE(IAPManager::IsRecordableTransactionId(""));
    EXPECT_FALSE(IAPManager::IsRecordableTransactionId(std::string(129, 'a')));
    EXPECT_FALSE(IAPManager::IsRecordableTransactionId("a b"));
    EXPECT_FALSE(IAPManager::IsRecordableTransactionId("x\n\"y\""));
}

} // namespace
