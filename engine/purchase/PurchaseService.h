#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A product as the platform's store describes it.
struct StoreProduct {
    std::string id;              // the product identifier
    std::string localizedPrice;  // the price as a plain decimal in the player's currency ("1.99")
    std::string isoCurrencyCode; // "USD"
};

// A purchase the platform has taken the payment for.
struct StoreReceipt {
    StoreProduct product;
    std::string transactionId; // the platform's id of this purchase; the same when it is delivered again
};

// How the buyer answers a delivered purchase: granted and finished, or kept to be delivered again.
enum class PurchaseAnswer { Complete, Pending };

enum class PurchaseFailure {
    PurchasingUnavailable,   // the service is not initialized, or there is no store here
    ProductUnavailable,      // the store does not sell this product
    ExistingPurchasePending, // another purchase is still in its flow
    UserCancelled,
    PaymentDeclined,
};

const char* ToString(PurchaseFailure failure);

// What the game hears from the purchase service, always on the main thread.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    // The service is ready; the products it sells among those asked for, with their prices.
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    // The service cannot start: the reason's name and a message.
    virtual void OnInitializeFailed(const std::string& reason, const std::string& message) = 0;
    // A paid purchase, new or delivered again. Pending keeps it with the service to be delivered again.
    virtual PurchaseAnswer ProcessPurchase(const StoreReceipt& receipt) = 0;
    // A purchase that was asked for ended without a payment.
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailure reason,
                                  const std::string& description) = 0;
};

// The platform's in-app purchase service for consumable products. Backends are chosen by name: "sandbox"
// (a test store on this machine that takes no money) and "none" (a platform without a store).
class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Starts the service for the product identifiers; the listener hears the outcome (it must outlive the
    // service or be detached with Initialize on another listener).
    virtual void Initialize(const std::vector<std::string>& productIds, PurchaseListener& listener) = 0;
    // Asks to buy the product; the listener hears of it once the platform's own flow has ended.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    // Forgets the listener: nothing is delivered any more.
    virtual void Detach() = 0;

    // The backends' names, the default first.
    static std::vector<std::string> BackendNames();
    // The backend of that name, or null for a name it does not know; the sandbox sells the catalogue.
    static std::unique_ptr<PurchaseService> Create(std::string_view name,
                                                   std::vector<StoreProduct> sandboxCatalogue);
};

} // namespace engine
