#pragma once

#include "engine/device_info.h"
#include "engine/promise.h"
#include "engine/sdk/store_sdk.h"
#include "mobile/mobile_platform.h"
#include "mobile/purchase_handler.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {
class PlayerContext;
}

namespace mobile {

// The store's unified receipt.
struct PurchaseReceipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};

// The signed purchase data of the Google Play store, read from a receipt's payload.
struct GooglePlayReceiptData {
    std::string Data;
    std::string Signature;
};

// A product of the engine's purchase service.
class MobileProduct : public IStoreProduct {
public:
    MobileProduct(engine::sdk::StoreProduct product, engine::Platform platform)
        : _engineProduct(std::move(product)), m_platform(platform) {}
    std::string Price() const override;
    bool HasTrial() const override;
    std::string Currency() const override;
    std::string Description() const override { return _engineProduct.localized_description; }
    std::string Title() const override { return _engineProduct.localized_title; }

private:
    engine::sdk::StoreProduct _engineProduct;
    engine::Platform m_platform;
};

// What the store shows before it is ready, and in the editor.
class StoreFakeProduct : public IStoreProduct {
public:
    StoreFakeProduct(std::string product_id, std::string price)
        : ProductId(std::move(product_id)), m_price(std::move(price)) {}
    std::string Price() const override { return m_price; }
    bool HasTrial() const override { return false; }
    std::string Currency() const override { return "USD"; }
    std::string Description() const override { return ""; }
    std::string Title() const override { return ""; }

    std::string ProductId;

private:
    std::string m_price;
};

// The store-independent half of the purchase service: the start and refresh promises, the queue of paid purchases
// the server has not confirmed yet, the purchase handler and the payment event. Main thread only.
class AbstractStorePurchases : public IStorePurchases {
public:
    using Drop = std::vector<static_data::ItemCount>;

    AbstractStorePurchases(player::PlayerContext& context, engine::Prefs* prefs);
    ~AbstractStorePurchases() override;

    virtual std::string TAG() const = 0;

    bool IsInited() const { return _initPromise.IsResolved(); }
    bool IsInitedAndRefreshed() const;
    engine::Promise<void> StartInitialize() override;
    void OnGameLoad() override;
    engine::Promise<void> RefreshProducts();
    void MakePurchase(int32_t bank_pack_id, const std::string& product_id, const std::string& referer = "",
                      const std::map<std::string, std::string>& parametres = {}) override;
    engine::Promise<void> OnInitedAndRefreshed();
    engine::Promise<void> ExecSuccessCallback(const std::string&, const Drop&) { return engine::Promise<void>::Resolved(); }
    engine::Promise<void> ExecErrorCallback(const std::string&, const engine::Error&) {
        return engine::Promise<void>::Resolved();
    }
    void SubscribeOnPayment(PaymentHandler handler) override { m_on_payment.push_back(std::move(handler)); }
    std::size_t PaymentHandlerCount() const { return m_on_payment.size(); }
    void OnPaymentInvoke(const Drop& drop);
    engine::Promise<std::vector<std::string>> RestorePayments(const std::vector<std::string>& product_ids);
    virtual void Processing();

    PurchaseHandler& Handler() { return m_handler; }
    const std::vector<std::string>& NotProcessed() const { return m_not_processed; }

protected:
    virtual void FetchAdditionalProducts(const std::vector<engine::sdk::StoreProductDefinition>& products,
                                         std::function<void()> success, std::function<void(std::string)> failure) = 0;
    virtual void InitiatePurchase(const std::string& product_id) = 0;
    virtual void Initialise() = 0;
    virtual std::vector<std::string> GetRestoredPayments(const std::vector<std::string>& product_ids) = 0;
    virtual void ProcessingOne(const std::string& product_id) = 0;
    virtual void CheckNotProcessed() = 0;

    void SetInitialized();
    void SetInitializeFailed(const std::string& error);
    void AddNotProcessed(const std::string& product_id);
    void RemoveNotProcessed(const std::string& product_id);
    std::string NotProcessedText(const char* separator) const;
    // The bank products the store does not offer yet.
    std::vector<engine::sdk::StoreProductDefinition> MissingProducts();

    player::PlayerContext& m_context;
    // Cleared when the service goes, so a late timer or answer does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

private:
    void RunRefresh();

    PurchaseHandler m_handler;
    std::vector<std::string> m_not_processed;
    engine::Promise<void> _initPromise;
    bool _initializing = false;
    std::optional<engine::Promise<void>> _refreshProductsPromise;
    bool _isRefreshing = false;
    std::vector<PaymentHandler> m_on_payment;
};

// Where the engine's store runs and what the Windows-store signature needs.
struct StoreEnvironment {
    engine::Platform platform = engine::Platform::Android;
    bool is_editor = false;
    // Shared with the server; a setting, never logged.
    std::string windows_signature_secret = "w7k2m9q4x1z";
};

// The purchase service over the engine's in-app purchase service, and that service's listener.
class EngineIAP : public AbstractStorePurchases, public engine::sdk::IStoreListener {
public:
    EngineIAP(engine::sdk::IStoreSdk& sdk, player::PlayerContext& context, engine::Prefs* prefs,
              StoreEnvironment environment = {});

    std::string TAG() const override { return "[EngineIAP]: "; }
    std::shared_ptr<const IStoreProduct> GetProduct(const std::string& product_id) override;
    void Processing() override;

    void OnInitialized(engine::sdk::IStoreController& controller) override;
    void OnInitializeFailed(engine::sdk::StoreInitFailure reason, const std::optional<std::string>& message) override;
    bool ProcessPurchase(const engine::sdk::StoreProduct& product) override;
    void OnPurchaseFailed(const engine::sdk::StoreProduct& product, engine::sdk::StorePurchaseFailure reason) override;

    // The receipt of the product; none without one or when it is unreadable.
    static std::optional<PurchaseReceipt> GetPurchaseReceipt(const engine::sdk::StoreProduct& product);
    static std::optional<GooglePlayReceiptData> GetGooglePlayReceiptData(const PurchaseReceipt& receipt);
    // The Windows-store signature: lowercase hex MD5 of session key, user id, transaction id and the secret.
    static std::string WindowsStoreSignature(const std::optional<int32_t>& session_key, const std::string& uid,
                                             const std::string& transaction_id, const std::string& secret);
    int InProcessingCount() const { return _inProcessingCount; }

protected:
    void FetchAdditionalProducts(const std::vector<engine::sdk::StoreProductDefinition>& products,
                                 std::function<void()> success, std::function<void(std::string)> failure) override;
    void InitiatePurchase(const std::string& product_id) override;
    void Initialise() override;
    std::vector<std::string> GetRestoredPayments(const std::vector<std::string>& product_ids) override;
    void ProcessingOne(const std::string& product_id) override;
    void CheckNotProcessed() override;

private:
    engine::sdk::IStoreSdk& m_sdk;
    engine::sdk::IStoreController* _controller = nullptr;
    StoreEnvironment m_environment;
    int _inProcessingCount = 0;
    std::map<std::string, std::shared_ptr<const MobileProduct>> _mobileProductsCache;
};

} // namespace mobile
