#pragma once

#include <string>

// A product of the in-app store as the purchase service gives it: fetched with its price, or purchased
// with its transaction.
struct Product {
    std::string definitionId;    // the product identifier ("starterpack")
    std::string localizedPrice;  // a plain decimal in the player's currency ("1.99")
    std::string isoCurrencyCode; // "USD"
    std::string transactionID;   // the purchase's id; empty for a fetched product

    // The localized price as a number; 0 when it is not one.
    float Price() const;
    // The price as a store button shows it: "1.99 USD".
    std::string PriceText() const { return localizedPrice + " " + isoCurrencyCode; }
};
