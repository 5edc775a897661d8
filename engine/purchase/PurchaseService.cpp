/*
 * Maps failure reasons to their names and backend names to purchase services. A new backend needs
 * both an entry in BackendNames and a branch in Create, as neither is derived from the other.
 */
#include "engine/purchase/PurchaseService.h"

#include "engine/purchase/none/NoStore.h"
#include "engine/purchase/sandbox/SandboxStore.h"

namespace engine {

const char* ToString(PurchaseFailure failure) {
    switch (failure) {
    case PurchaseFailure::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case PurchaseFailure::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailure::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailure::UserCancelled:
        return "UserCancelled";
    case PurchaseFailure::PaymentDeclined:
        return "PaymentDeclined";
    }
    // Reached only by a value outside the enumerators.
    return "Unknown";
}

std::vector<std::string> PurchaseService::BackendNames() {
    return {"sandbox", "none"};
}

// Names must match exactly, case included; the catalogue is dropped unless the sandbox is chosen.
std::unique_ptr<PurchaseService> PurchaseService::Create(std::string_view name,
                                                         std::vector<StoreProduct> sandboxCatalogue) {
    if (name == "sandbox") {
        return std::make_unique<SandboxStore>(std::move(sandboxCatalogue));
    }
    if (name == "none") {
        return std::make_unique<NoStore>();
    }
    return nullptr;
}

} // namespace engine
