#include "engine/sdk/fake_store_sdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine::sdk {

const char* StoreInitFailureName(StoreInitFailure reason) {
    switch (reason) {
    case StoreInitFailure::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StoreInitFailure::NoProductsAvailable:
        return "NoProductsAvailable";
    case StoreInitFailure::AppNotKnown:
        return "AppNotKnown";
    }
    return "Unknown";
}

const char* StorePurchaseFailureName(StorePurchaseFailure reason) {
    switch (reason) {
    case StorePurchaseFailure::PurchasingUnavailable:
        return "PurchasingUnavailable";
    case StorePurchaseFailure::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case StorePurchaseFailure::ProductUnavailable:
        return "ProductUnavailable";
    case StorePurchaseFailure::SignatureInvalid:
        return "SignatureInvalid";
    case StorePurchaseFailure::UserCancelled:
        return "UserCancelled";
    case StorePurchaseFailure::PaymentDeclined:
        return "PaymentDeclined";
    case StorePurchaseFailure::DuplicateTransaction:
        return "DuplicateTransaction";
    case StorePurchaseFailure::Unknown:
        return "Unknown";
    }
    return "Unknown";
}

namespace {

std::string Joined(const std::vector<StoreProductDefinition>& products) {
    std::string text;
    for (const StoreProductDefinition& product : products) {
        text += (text.empty() ? "" : ",") + product.id;
    }
    return text;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void FakeStoreSdk::AddProduct(const StoreProductDefinition& definition) {
    if (m_state->products.contains(definition.id)) {
        return;
    }
    StoreProduct product;
    product.id = definition.id;
    product.type = definition.type;
    product.localized_price_string = "$0.99";
    product.localized_title = definition.id;
    product.iso_currency_code = "USD";
    product.localized_price = 0.99;
    product.available_to_purchase = !m_state->offer_nothing && std::find(m_state->unavailable.begin(), m_state->unavailable.end(),
                                              definition.id) == m_state->unavailable.end();
    m_state->products.emplace(definition.id, std::move(product));
}

void FakeStoreSdk::Initialize(IStoreListener& listener, const std::vector<StoreProductDefinition>& products) {
    m_state->calls.push_back("init " + Joined(products));
    m_listener = &listener;
    if (m_state->init_failures > 0) {
        --m_state->init_failures;
        listener.OnInitializeFailed(StoreInitFailure::PurchasingUnavailable, std::string("store unavailable"));
        return;
    }
    for (const StoreProductDefinition& product : products) {
        AddProduct(product);
    }
    listener.OnInitialized(*this);
    // Transactions left open by an earlier run are reported again.
    std::vector<std::string> open;
    for (const auto& [id, product] : m_state->products) {
        if (product.receipt) {
            open.push_back(id);
        }
    }
    for (const std::string& id : open) {
        listener.ProcessPurchase(m_state->products.at(id));
    }
}

const StoreProduct* FakeStoreSdk::WithId(const std::string& id) const {
    const auto found = m_state->products.find(id);
    return found != m_state->products.end() ? &found->second : nullptr;
}

std::vector<const StoreProduct*> FakeStoreSdk::All() const {
    std::vector<const StoreProduct*> all;
    for (const auto& [id, product] : m_state->products) {
        all.push_back(&product);
    }
    return all;
}

void FakeStoreSdk::InitiatePurchase(const std::string& id) {
    m_state->calls.push_back("buy " + id);
    if (!m_state->hold_purchases) {
        Pay(id);
    }
}

void FakeStoreSdk::Pay(const std::string& id) {
    const auto found = m_state->products.find(id);
    if (found == m_state->products.end() || !found->second.available_to_purchase) {
        StoreProduct missing;
        missing.id = id;
        if (m_listener != nullptr) {
            m_listener->OnPurchaseFailed(found != m_state->products.end() ? found->second : missing,
                                         StorePurchaseFailure::ProductUnavailable);
        }
        return;
    }
    StoreProduct& product = found->second;
    product.transaction_id = m_state->transaction_prefix + std::to_string(m_state->next_transaction++);
    std::string payload = m_state->payload;
    ReplaceAll(payload, "{id}", id);
    ReplaceAll(payload, "{tx}", product.transaction_id);
    product.receipt = nlohmann::json{{"Store", "GooglePlay"}, {"TransactionID", product.transaction_id},
                                     {"Payload", payload}}
                          .dump();
    if (m_listener != nullptr) {
        m_listener->ProcessPurchase(product);
    }
}

void FakeStoreSdk::Fail(const std::string& id, StorePurchaseFailure reason) {
    StoreProduct failed;
    if (const StoreProduct* product = WithId(id)) {
        failed = *product;
    } else {
        failed.id = id;
    }
    failed.transaction_id = m_state->transaction_prefix + std::to_string(m_state->next_transaction++);
    if (m_listener != nullptr) {
        m_listener->OnPurchaseFailed(failed, reason);
    }
}

void FakeStoreSdk::ConfirmPendingPurchase(const std::string& id) {
    m_state->calls.push_back("confirm " + id);
    const auto found = m_state->products.find(id);
    if (found != m_state->products.end()) {
        found->second.receipt.reset();
    }
}

void FakeStoreSdk::FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products,
                                           std::function<void()> success,
                                           std::function<void(StoreInitFailure reason)> failure) {
    m_state->calls.push_back("fetch " + Joined(products));
    if (m_state->fetch_failures > 0) {
        --m_state->fetch_failures;
        failure(StoreInitFailure::NoProductsAvailable);
        return;
    }
    for (const StoreProductDefinition& product : products) {
        AddProduct(product);
    }
    success();
}

} // namespace engine::sdk
