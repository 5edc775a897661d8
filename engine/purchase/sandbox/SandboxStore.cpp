/*
 * Simulates a store's purchase flow in memory. Initialize picks the products on sale,
 * InitiatePurchase records one as awaiting, and Respond turns the player's answer into a delivery
 * or a failure. Paid receipts go through Deliver, which keeps those not completed in the pending
 * list until a later delivery is answered Complete.
 */
#include "engine/purchase/sandbox/SandboxStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

namespace engine {

SandboxStore::SandboxStore(std::vector<StoreProduct> products) : catalogue(std::move(products)) {
    std::random_device device;
    // Two draws fill the upper and lower halves of the 64-bit id.
    session = (static_cast<uint64_t>(device()) << 32) ^ device();
}

void SandboxStore::Initialize(const std::vector<std::string>& productIds, PurchaseListener& answer) {
    listener = &answer;
    selling.clear();
    for (const std::string& id : productIds) {
        auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                  [&id](const StoreProduct& product) { return product.id == id; });
        if (found != catalogue.end()) {
            selling.push_back(*found);
        }
    }
    listener->OnInitialized(selling);
    // Moved out first because Deliver appends to the pending list when a receipt is answered
    // Pending again, which would upset a loop over it.
    std::vector<StoreReceipt> undelivered = std::move(pending);
    pending.clear();
    for (const StoreReceipt& receipt : undelivered) {
        Deliver(receipt);
    }
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    if (listener == nullptr) {
        return;
    }
    auto found = std::find_if(selling.begin(), selling.end(),
                              [&productId](const StoreProduct& product) { return product.id == productId; });
    if (found == selling.end()) {
        listener->OnPurchaseFailed(StoreProduct{productId, "", ""}, PurchaseFailure::ProductUnavailable,
                                   "the sandbox store does not sell it");
        return;
    }
    // One purchase at a time: a second would overwrite the product the dialog is asking about.
    if (awaiting) {
        listener->OnPurchaseFailed(*found, PurchaseFailure::ExistingPurchasePending,
                                   "another test purchase waits for its answer");
        return;
    }
    awaiting = *found;
}

bool SandboxStore::Respond(Answer answer) {
    if (!awaiting) {
        return false;
    }
    // Copied and cleared before the listener is called, so that it can start the next purchase
    // from its callback.
    const StoreProduct product = *awaiting;
    awaiting.reset();
    if (listener == nullptr) {
        return true;
    }
    switch (answer) {
    case Answer::Complete:
        lastPaid = StoreReceipt{product, NewTransactionId()};
        Deliver(*lastPaid);
        break;
    case Answer::Fail:
        listener->OnPurchaseFailed(product, PurchaseFailure::PaymentDeclined,
                                   "the test payment was declined");
        break;
    case Answer::Cancel:
        listener->OnPurchaseFailed(product, PurchaseFailure::UserCancelled, "the player cancelled");
        break;
    }
    return true;
}

bool SandboxStore::Redeliver() {
    if (!lastPaid) {
        return false;
    }
    Deliver(*lastPaid);
    return true;
}

// Receipts are matched by transaction id: one answered Pending twice is kept once, and Complete
// also removes a copy kept from an earlier delivery.
void SandboxStore::Deliver(const StoreReceipt& receipt) {
    if (listener == nullptr || listener->ProcessPurchase(receipt) == PurchaseAnswer::Pending) {
        const bool known = std::any_of(pending.begin(), pending.end(), [&receipt](const StoreReceipt& kept) {
            return kept.transactionId == receipt.transactionId;
        });
        if (!known) {
            pending.push_back(receipt);
        }
        return;
    }
    std::erase_if(pending, [&receipt](const StoreReceipt& kept) {
        return kept.transactionId == receipt.transactionId;
    });
}

// The counter is raised first, so with session 0x2a the first id is "sandbox-000000000000002a-1".
std::string SandboxStore::NewTransactionId() {
    return fmt::format("sandbox-{:016x}-{}", session, ++purchases);
}

} // namespace engine
