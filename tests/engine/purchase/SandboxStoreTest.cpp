/*
 * Drives a SandboxStore through whole purchases and checks what its listener hears.
 * InitiatePurchase only leaves a product waiting; Respond plays the player's answer and leads to a
 * delivery or a failure. The listener's own answer to a delivery then decides whether the receipt
 * is done or stays pending, and a pending one is delivered again by the next Initialize. Buyer
 * records these calls, so the tests read the outcome from its lists.
 */
#include "engine/purchase/sandbox/SandboxStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::PurchaseAnswer;
using engine::PurchaseFailure;
using Answer = engine::SandboxStore::Answer;

// Records what the store tells the game, and answers deliveries as told.
class Buyer : public engine::PurchaseListener {
public:
    // What ProcessPurchase returns; a test changes it before the delivery it is meant for.
    PurchaseAnswer answer = PurchaseAnswer::Complete;
    std::vector<engine::StoreProduct> fetched;
    std::vector<engine::StoreReceipt> delivered;
    // Product id and reason of each failure, in order, so that a whole list can be compared at
    // once.
    std::vector<std::pair<std::string, PurchaseFailure>> failed;

    void OnInitialized(const std::vector<engine::StoreProduct>& products) override { fetched = products; }
    void OnInitializeFailed(const std::string&, const std::string&) override {}
    PurchaseAnswer ProcessPurchase(const engine::StoreReceipt& receipt) override {
        delivered.push_back(receipt);
        return answer;
    }
    void OnPurchaseFailed(const engine::StoreProduct& product, PurchaseFailure reason,
                          const std::string&) override {
        failed.emplace_back(product.id, reason);
    }
};

class SandboxStore : public ::testing::Test {
protected:
    SandboxStore() : store({{"starterpack", "1.99", "USD"}, {"coin_pack_1", "0.99", "USD"}}) {
        // This runs in the constructor's body, when buyer is already constructed although it is
        // declared after store.
        store.Initialize({"coin_pack_1", "starterpack", "not_sold_here"}, buyer);
    }
    engine::SandboxStore store;
    Buyer buyer;
};

TEST_F(SandboxStore, GivesThePricesOfWhatItSellsAmongTheProductsAskedFor) {
    // Three products were asked for and the store sells two of them; the unknown one is left out
    // without an error.
    ASSERT_EQ(buyer.fetched.size(), 2u);
    // The products come in the order asked for, not in the order the store was given them.
    EXPECT_EQ(buyer.fetched[0].id, "coin_pack_1");
    EXPECT_EQ(buyer.fetched[1].localizedPrice + " " + buyer.fetched[1].isoCurrencyCode, "1.99 USD");
}

TEST_F(SandboxStore, APurchaseWaitsForThePlayersAnswerAndEndsAsAnswered) {
    struct Case {
        Answer answer;
        size_t delivered;
        std::vector<std::pair<std::string, PurchaseFailure>> failed;
    };
    for (const Case& c : {Case{Answer::Complete, 1, {}},
                          Case{Answer::Fail, 0, {{"starterpack", PurchaseFailure::PaymentDeclined}}},
                          Case{Answer::Cancel, 0, {{"starterpack", PurchaseFailure::UserCancelled}}}}) {
        // All three cases use the same store and buyer, so the records of the case before must go
        // first.
        buyer.delivered.clear();
        buyer.failed.clear();
        store.InitiatePurchase("starterpack");
        ASSERT_NE(store.AwaitingAnswer(), nullptr);
        EXPECT_TRUE(buyer.delivered.empty()) << "nothing before the player answers";
        // Respond returns true when a purchase was waiting, whatever the answer was, and leaves
        // none waiting.
        EXPECT_TRUE(store.Respond(c.answer));
        EXPECT_EQ(store.AwaitingAnswer(), nullptr);
        EXPECT_EQ(buyer.delivered.size(), c.delivered);
        EXPECT_EQ(buyer.failed, c.failed);
    }
    // The last case has used up its purchase, so this answer has nothing to apply to.
    EXPECT_FALSE(store.Respond(Answer::Complete)) << "no purchase waits";
}

TEST_F(SandboxStore, ASecondPurchaseWhileOneWaitsAndAProductItDoesNotSellFail) {
    store.InitiatePurchase("starterpack");
    store.InitiatePurchase("coin_pack_1");
    // An unsold product is reported as unavailable even while another purchase waits, so that
    // reason comes before the pending one.
    store.InitiatePurchase("not_sold_here");
    EXPECT_EQ(store.AwaitingAnswer()->id, "starterpack") << "the first still waits";
    EXPECT_EQ(buyer.failed, (std::vector<std::pair<std::string, PurchaseFailure>>{
                                {"coin_pack_1", PurchaseFailure::ExistingPurchasePending},
                                {"not_sold_here", PurchaseFailure::ProductUnavailable}}));
}

TEST_F(SandboxStore, EachPaidPurchaseHasItsOwnTransactionAndARedeliveryKeepsIt) {
    store.InitiatePurchase("starterpack");
    store.Respond(Answer::Complete);
    store.InitiatePurchase("starterpack");
    store.Respond(Answer::Complete);
    // Repeats the latest delivery: the third receipt carries the second one's transaction id, by
    // which a listener can tell it from a new purchase.
    ASSERT_TRUE(store.Redeliver());
    ASSERT_EQ(buyer.delivered.size(), 3u);
    EXPECT_NE(buyer.delivered[0].transactionId, buyer.delivered[1].transactionId);
    EXPECT_EQ(buyer.delivered[2].transactionId, buyer.delivered[1].transactionId);
    EXPECT_EQ(buyer.delivered[2].product.id, "starterpack");

    // Both ids compared below belong to the first purchase of their store, so ids that merely
    // counted from one in each store would be equal.
    engine::SandboxStore other({{"starterpack", "1.99", "USD"}});
    Buyer second;
    other.Initialize({"starterpack"}, second);
    other.InitiatePurchase("starterpack");
    other.Respond(Answer::Complete);
    EXPECT_NE(second.delivered[0].transactionId, buyer.delivered[0].transactionId)
        << "another run's ids differ";
}

TEST_F(SandboxStore, APurchaseAnsweredPendingIsKeptAndDeliveredAgainAtTheNextStart) {
    // The player pays, but the listener does not finish the purchase, so the store has to keep the
    // receipt.
    buyer.answer = PurchaseAnswer::Pending;
    store.InitiatePurchase("coin_pack_1");
    store.Respond(Answer::Complete);
    ASSERT_EQ(store.Pending().size(), 1u);

    buyer.answer = PurchaseAnswer::Complete;
    // A second Initialize on the same store stands for the next start. It delivers the kept
    // receipt with its old id, and the answer Complete then takes it off the pending list.
    store.Initialize({"coin_pack_1"}, buyer);
    ASSERT_EQ(buyer.delivered.size(), 2u);
    EXPECT_EQ(buyer.delivered[1].transactionId, buyer.delivered[0].transactionId);
    EXPECT_TRUE(store.Pending().empty());
}

} // namespace
