#pragma once

#include <string>

struct Product;

// What a grant of a purchase came to.
// A grant the save cannot hold yet (a full disk) is kept with the purchase service to be delivered again,
// so that a paid purchase outlives a run that ends before the save can be written.
enum class PurchaseGrant {
    Granted,               // given now
    GrantedUnsaved,        // given now, not yet in the save: the purchase is kept to be delivered again
    AlreadyGranted,        // its transaction was given before: nothing again
    AlreadyGrantedUnsaved, // given before, not yet in the save: nothing again, the purchase is still kept
    Refused,               // nothing given (logged): the purchase is kept to be delivered again
};

// A store button as the purchase manager sees it: it sells one product, shows its price and grants it.
class IIAPButtonListener {
public:
    virtual ~IIAPButtonListener() = default;
    virtual const std::string& ProductID() const = 0;
    // The purchase service has the product, with its price.
    virtual void OnProductFetched(const Product& product) = 0;
    // A paid purchase of the product: grants it once per transaction.
    virtual PurchaseGrant OnPurchaseComplete(const Product& product) = 0;
};
