#pragma once

#include "engine/purchase/PurchaseService.h"

namespace engine {

// Stands in for the purchase service on a platform that has no store: it never initializes, so every
// store button keeps its scene text and no purchase can start.
class NoStore : public PurchaseService {
public:
    void Initialize(const std::vector<std::string>& productIds, PurchaseListener& listener) override;
    void InitiatePurchase(const std::string& productId) override;
    void Detach() override { listener = nullptr; }

private:
    PurchaseListener* listener = nullptr;
};

} // namespace engine
