#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

enum class StoreProductType { Consumable, NonConsumable, Subscription };

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
const char* StoreInitFailureName(StoreInitFailure reason);

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* StorePurchaseFailureName(StorePurchaseFailure reason);

struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

// One product of the store's catalogue as the store describes it. A paid purchase that is not yet confirmed has a
// receipt (the store's unified receipt JSON: "Store", "TransactionID", "Payload") and its transaction id.
struct StoreProduct {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
    bool available_to_purchase = true;
    std::string localized_price_string;
    std::string localized_title;
    std::string localized_description;
    std::string iso_currency_code;
    double localized_price = 0;
    std::optional<std::string> receipt;
    std::string transaction_id;
};

// The initialised store: its catalogue and the purchase calls. Main thread only.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Null when the catalogue lacks the product.
    virtual const StoreProduct* WithId(const std::string& id) const = 0;
    virtual std::vector<const StoreProduct*> All() const = 0;
    // The store shows its own purchase dialog; the outcome reaches the listener.
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Closes the product's open transaction; its receipt goes.
    virtual void ConfirmPendingPurchase(const std::string& id) = 0;
    virtual void FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products,
                                         std::function<void()> success,
                                         std::function<void(StoreInitFailure reason)> failure) = 0;
};

// What the store tells the game. ProcessPurchase answers whether the purchase is complete (true) or stays pending
// until the game confirms it.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller) = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason, const std::optional<std::string>& message) = 0;
    virtual bool ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

// The platform's in-app purchase service. Callbacks arrive on the main thread.
class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;
    // Starts the store with the catalogue; the listener must outlive the service.
    virtual void Initialize(IStoreListener& listener, const std::vector<StoreProductDefinition>& products) = 0;
};

} // namespace engine::sdk
