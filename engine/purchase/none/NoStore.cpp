/*
 * Answers each request with PurchasingUnavailable, inside the call itself, so a listener must be
 * ready to hear the failure before Initialize returns.
 */
#include "engine/purchase/none/NoStore.h"

namespace engine {

void NoStore::Initialize(const std::vector<std::string>&, PurchaseListener& answer) {
    listener = &answer;
    listener->OnInitializeFailed(ToString(PurchaseFailure::PurchasingUnavailable),
                                 "this platform has no in-app purchase service");
}

void NoStore::InitiatePurchase(const std::string& productId) {
    // Null before Initialize and after Detach.
    if (listener != nullptr) {
        listener->OnPurchaseFailed(StoreProduct{productId, "", ""}, PurchaseFailure::PurchasingUnavailable,
                                   "no in-app purchase service");
    }
}

} // namespace engine
