#pragma once

#include "engine/sdk/store_sdk.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::sdk {

// The store of a build without one, and the tests' scripted one: records every call in order ("init a,b",
// "buy aa_1", "confirm aa_1", "fetch aa_2"), offers every registered product at a price of its own, and keeps open
// transactions in a state that outlives the service, so a new service over the same state is a restart. A purchase
// is paid at once with a receipt unless the test holds purchases and pays or fails them itself. Main thread only.
class FakeStoreSdk : public IStoreSdk, public IStoreController {
public:
    struct State {
        std::vector<std::string> calls;
        // The catalogue; a registered id missing here is added with the default price.
        std::map<std::string, StoreProduct> products;
        // The ids the store does not offer (fetched, but never available).
        std::vector<std::string> unavailable;
        // Offers none of the registered products, as a store whose catalogue lacks them all.
        bool offer_nothing = false;
        int init_failures = 0;
        int fetch_failures = 0;
        bool hold_purchases = false;
        // The receipt payload of a paid purchase; "{id}" and "{tx}" are replaced.
        std::string payload = R"({"json":"{\"orderId\":\"{tx}\",\"productId\":\"{id}\"}","signature":"c2lnbmF0dXJl"})";
        // Transaction ids are this prefix and a running number; a build sets a prefix of its run so that ids stay
        // unique across runs.
        std::string transaction_prefix = "GPA.";
        int next_transaction = 1;
    };

    explicit FakeStoreSdk(std::shared_ptr<State> state = std::make_shared<State>()) : m_state(std::move(state)) {}

    void Initialize(IStoreListener& listener, const std::vector<StoreProductDefinition>& products) override;

    const StoreProduct* WithId(const std::string& id) const override;
    std::vector<const StoreProduct*> All() const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;
    void FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products, std::function<void()> success,
                                 std::function<void(StoreInitFailure reason)> failure) override;

    // A held purchase paid: it gets a receipt and the listener hears of it.
    void Pay(const std::string& id);
    void Fail(const std::string& id, StorePurchaseFailure reason);

    State& GetState() { return *m_state; }
    const std::shared_ptr<State>& SharedState() const { return m_state; }
    const std::vector<std::string>& Calls() const { return m_state->calls; }

private:
    void AddProduct(const StoreProductDefinition& definition);

    std::shared_ptr<State> m_state;
    IStoreListener* m_listener = nullptr;
};

} // namespace engine::sdk
