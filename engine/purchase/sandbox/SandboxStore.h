#pragma once

#include "engine/purchase/PurchaseService.h"

#include <cstdint>
#include <optional>

namespace engine {

// Stands in for a platform's store on a desktop, which has none. Its prices come from the catalogue it is
// made with; each purchase waits for the player's answer in a confirmation dialog that says plainly that
// it is a test and takes no money, and a confirmed one is delivered with a fresh transaction id, as a
// platform delivers a paid one. What the buyer answers Pending stays with it and is delivered again at the
// next Initialize, as a platform does.
class SandboxStore : public PurchaseService {
public:
    static constexpr const char* kDialogTitle = "Test purchase";
    static constexpr const char* kDialogText = "This is a test purchase: no money is taken.";

    enum class Answer { Complete, Fail, Cancel };

    explicit SandboxStore(std::vector<StoreProduct> catalogue);

    void Initialize(const std::vector<std::string>& productIds, PurchaseListener& listener) override;
    // Nothing starts while another purchase waits for its answer, or before Initialize (the listener hears
    // why).
    void InitiatePurchase(const std::string& productId) override;
    void Detach() override { listener = nullptr; }

    // The product whose purchase waits for the player's answer in the dialog, or null.
    const StoreProduct* AwaitingAnswer() const { return awaiting ? &*awaiting : nullptr; }
    // The player's answer: Complete delivers the purchase, Fail and Cancel end it unpaid. False when no
    // purchase waits for one.
    bool Respond(Answer answer);
    // Delivers the last paid purchase again with its transaction id, as platforms sometimes do; false when
    // there is none.
    bool Redeliver();
    // Paid purchases the buyer answered Pending, oldest first.
    const std::vector<StoreReceipt>& Pending() const { return pending; }

private:
    void Deliver(const StoreReceipt& receipt);
    std::string NewTransactionId();

    std::vector<StoreProduct> catalogue;
    std::vector<StoreProduct> selling; // what the listener asked for and the catalogue has
    PurchaseListener* listener = nullptr;
    std::optional<StoreProduct> awaiting;
    std::optional<StoreReceipt> lastPaid;
    std::vector<StoreReceipt> pending;
    uint64_t session = 0; // random per store, so that ids of two runs never meet
    uint64_t purchases = 0;
};

} // namespace engine
