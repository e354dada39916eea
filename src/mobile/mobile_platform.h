#pragma once

#include "engine/promise.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

// A product of the store as the game shows it.
class IStoreProduct {
public:
    virtual ~IStoreProduct() = default;
    // Ready to show.
    virtual std::string Price() const = 0;
    virtual bool HasTrial() const = 0;
    // ISO code.
    virtual std::string Currency() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string Title() const = 0;
};

// The store of the phone as the game uses it.
class IStorePurchases {
public:
    using PaymentHandler = std::function<void(const std::vector<static_data::ItemCount>& items)>;

    virtual ~IStorePurchases() = default;
    // Starts the store once; later calls change nothing. Resolves when the store is ready.
    virtual engine::Promise<void> StartInitialize() = 0;
    // Null when the store does not offer it.
    virtual std::shared_ptr<const IStoreProduct> GetProduct(const std::string& product_id) = 0;
    // Buys the store product for the bank pack once the store is ready.
    virtual void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer = "",
                              const std::map<std::string, std::string>& parametres = {}) = 0;
    // Refreshes the product list.
    virtual void OnGameLoad() = 0;
    // Adds a handler of completed purchases.
    virtual void SubscribeOnPayment(PaymentHandler handler) = 0;
};

// The phone platform's services: analytics, notifications, store, permissions.
class IMobilePlatform {
public:
    virtual ~IMobilePlatform() = default;

    // The advertising id; empty when it cannot be read.
    virtual engine::Promise<std::string> GetAdvertisingId() = 0;
    virtual void AnalyticsInit() = 0;
    // The first call initialises notifications, sharing and the install referrer.
    virtual void Init() = 0;
    // The store page of the package, of this application when none is given.
    virtual void GoToStore(const std::optional<std::string>& package_name) = 0;
    // Null while there is no store.
    virtual IStorePurchases* Purchases() = 0;
    // Cancels every scheduled local notification.
    virtual void ClearNotifications() = 0;
    virtual bool HasPermission(const std::string& permission) = 0;
    // Asks for it without waiting for the answer.
    virtual void RequestPermission(const std::string& permission) = 0;
    // The social connector's advert profile check at the end of loading.
    virtual engine::Promise<void> CheckAdvertProfile() = 0;
};

} // namespace mobile
