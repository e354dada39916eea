#pragma once

#include "engine/promise.h"
#include "static_data/item_count.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

// The store of the phone as the start-up uses it.
class IStorePurchases {
public:
    using PaymentHandler = std::function<void(const std::vector<static_data::ItemCount>& items)>;

    virtual ~IStorePurchases() = default;
    // Starts the store once; later calls change nothing.
    virtual void StartInitialize() = 0;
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
