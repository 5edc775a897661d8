/*
 * Carries purchases between the purchase service and the store buttons. The end of the splash
 * screen builds the product-to-button table and then starts the service, which answers through the
 * listener methods: success hands prices to the buttons and lets purchases start, failure leaves
 * the store closed. A press marks its product as under way until a receipt or a failure for that
 * product arrives. Whether a receipt is answered Complete or Pending follows from what the selling
 * button reports about its grant.
 */
#include "game/services/IAPManager.h"

#include "engine/platform/Log.h"
#include "game/core/EventBus.h"
#include "game/core/GameEvents.h"
#include "game/core/ServiceLocator.h"
#include "game/services/IIAPButtonListener.h"
#include "game/services/Product.h"
#include "game/services/Store.h"

#include <algorithm>
#include <cctype>

namespace {

Product ToProduct(const engine::StoreProduct& product, std::string transactionId = {}) {
    return Product{product.id, product.localizedPrice, product.isoCurrencyCode, std::move(transactionId)};
}

} // namespace

void IAPManager::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    _eventBus = &ServiceLocator::Instance().Resolve<EventBus>();
    _eventBus->Subscribe<GameEvents::OnSplashScreenFinished>(this, &IAPManager::OnSplashScreenFinished);
}

void IAPManager::OnDestroy() {
    // Awake leaves the bus unset when RegisterInScene returns false, so such an instance has no
    // subscription to undo and does not detach the service.
    if (_eventBus == nullptr) {
        return;
    }
    _eventBus->Unsubscribe<GameEvents::OnSplashScreenFinished>(this, &IAPManager::OnSplashScreenFinished);
    if (service != nullptr) {
        service->Detach();
    }
}

bool IAPManager::IsRecordableTransactionId(const std::string& id) {
    return !id.empty() && id.size() <= kMaxTransactionIdLength &&
           std::all_of(id.begin(), id.end(), [](char c) {
               // The cast matters: isalnum has undefined behaviour for a negative char value.
               return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_' || c == ':' ||
                      c == '-';
           });
}

void IAPManager::OnSplashScreenFinished() {
    InitializeButtons();
    // the purchase service here needs no services platform of its own: it counts as started at once
    servicesInitialized = true;
    InitializePurchasing();
}

void IAPManager::InitializeButtons() {
    // Cleared first, so a repeated splash-screen event rebuilds the table instead of doubling it.
    buttonDict.clear();
    for (IIAPButtonListener* listener : ButtonListeners) {
        if (listener != nullptr) {
            buttonDict.push_back({listener->ProductID(), listener});
        }
    }
}

void IAPManager::InitializePurchasing() {
    if (!servicesInitialized) {
        engine::Log::Warning("IAP: the services are not initialized; purchasing cannot start");
        return;
    }
    // A repeated call starts nothing while setup is running or done; after Failed it tries again.
    if (serviceState == State::Initializing || serviceState == State::Ready) {
        return;
    }
    if (service == nullptr) {
        serviceState = State::Failed;
        engine::Log::Warning("IAP: no purchase service; the store sells nothing");
        return;
    }
    // Set before the call, so that an answer given from inside Initialize is not overwritten by
    // Initializing.
    serviceState = State::Initializing;
    service->Initialize(std::vector<std::string>(kProducts.begin(), kProducts.end()), *this);
}

void IAPManager::OnInitialized(const std::vector<engine::StoreProduct>& products) {
    serviceState = State::Ready;
    for (const engine::StoreProduct& product : products) {
        for (const IAPObject& button : buttonDict) {
            if (button.ProductID == product.id) {
                button.Listener->OnProductFetched(ToProduct(product));
            }
        }
    }
}

void IAPManager::OnInitializeFailed(const std::string& reason, const std::string& message) {
    serviceState = State::Failed;
    engine::Log::Error("OnInitializeFailed error: {}, message: {}", reason, message);
}

void IAPManager::OnPurchaseClicked(const std::string& productId) {
    if (serviceState != State::Ready || service == nullptr) {
        return; // no purchase can start before the service is ready
    }
    if (underWay) {
        return; // one purchase at a time: a second tap starts nothing
    }
    // Marked before the call, so that a receipt or failure delivered from inside it finds the mark
    // and clears it.
    underWay = productId;
    service->InitiatePurchase(productId);
}

engine::PurchaseAnswer IAPManager::ProcessPurchase(const engine::StoreReceipt& receipt) {
    // A receipt may be for a purchase other than the one under way: with coin_pack_1 marked, a
    // receipt for starterpack leaves the mark. Clearing comes before the checks below, so a
    // purchase kept pending does not block the next one.
    if (underWay == receipt.product.id) {
        underWay.reset();
    }
    // Checked before the button is asked, so nothing is granted under an id that cannot be
    // recorded.
    if (!IsRecordableTransactionId(receipt.transactionId)) {
        engine::Log::Error(
            "IAP: a purchase of \"{}\" is kept pending: its transaction id ({} characters) is not "
            "1 to {} letters, digits and ._:-",
            receipt.product.id, receipt.transactionId.size(), kMaxTransactionIdLength);
        return engine::PurchaseAnswer::Pending;
    }
    // Only the first button listed for the product is asked to grant, while OnInitialized gives
    // the price to each button that sells it.
    auto button = std::find_if(buttonDict.begin(), buttonDict.end(), [&receipt](const IAPObject& object) {
        return object.ProductID == receipt.product.id;
    });
    if (button == buttonDict.end()) {
        engine::Log::Error("IAP: a purchase of \"{}\" is kept pending: no store button sells it",
                           receipt.product.id);
        return engine::PurchaseAnswer::Pending;
    }
    const Product product = ToProduct(receipt.product, receipt.transactionId);
    switch (button->Listener->OnPurchaseComplete(product)) {
    case PurchaseGrant::Granted:
        _eventBus->Fire(GameEvents::OnPurchaseComplete(&product));
        return engine::PurchaseAnswer::Complete;
    // The event fires because the goods were given now. When a later delivery is reported as
    // already granted, nothing fires, so listeners do not count the purchase twice.
    case PurchaseGrant::GrantedUnsaved:
        _eventBus->Fire(GameEvents::OnPurchaseComplete(&product));
        return engine::PurchaseAnswer::Pending;
    case PurchaseGrant::AlreadyGranted:
        return engine::PurchaseAnswer::Complete;
    case PurchaseGrant::AlreadyGrantedUnsaved:
    case PurchaseGrant::Refused:
        break;
    }
    return engine::PurchaseAnswer::Pending;
}

void IAPManager::OnPurchaseFailed(const engine::StoreProduct& product, engine::PurchaseFailure reason,
                                  const std::string& description) {
    if (underWay == product.id) {
        underWay.reset();
    }
    engine::Log::Error("OnPurchaseFailed Product:{}, failureReason: {}, failureDescription:{}", product.id,
                       engine::ToString(reason), description);
    // A cancelled purchase is logged like the others but shows no message, since the player chose
    // it.
    if (reason != engine::PurchaseFailure::UserCancelled && store != nullptr) {
        store->ShowMessage("Purchase failed");
    }
}
