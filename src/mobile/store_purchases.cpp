/*
 * Takes a purchase from the buy request to its confirmation: bank products are declared to the
 * engine's store, missing ones are fetched, and a paid product's receipt goes to the server before
 * the purchase is confirmed with the store. AbstractStorePurchases holds the promises, the retries
 * and the queue of unconfirmed product ids, while EngineIAP makes the store calls and receives the
 * store's answers. Initialisation comes first, because it delivers the controller that the other
 * store calls need. Ids enter the queue through ProcessPurchase or CheckNotProcessed and leave it
 * once the server has granted the purchase or reports it as already provided.
 */
#include "mobile/store_purchases.h"

#include "core/event_controller.h"
#include "core/game_events.h"
#include "core/game_logger.h"
#include "engine/hash.h"
#include "engine/json.h"
#include "foundation/currency_code_mapper.h"
#include "foundation/utils_timing.h"
#include "player/player_context.h"
#include "player/server_logs.h"
#include "player/user_data.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <fmt/format.h>

namespace mobile {

using core::GameLogger;
using engine::json::Json;
using engine::sdk::StoreProduct;
using engine::sdk::StoreProductDefinition;

namespace {

// The separator goes in only when text is already there, so "a" and "b" with ", " give "a, b", and
// an empty list gives an empty string.
std::string JoinIds(const std::vector<std::string>& ids, const char* separator) {
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : separator) + id;
    }
    return text;
}

std::vector<std::string> IdsOf(const std::vector<StoreProductDefinition>& products) {
    std::vector<std::string> ids;
    for (const StoreProductDefinition& product : products) {
        ids.push_back(product.id);
    }
    return ids;
}

} // namespace

// --- MobileProduct ---

std::string MobileProduct::Price() const {
    // When CheckCurrencies yields no value the price is an empty string, so callers must cope with
    // a product that has no price text.
    return foundation::CurrencyCodeMapper::CheckCurrencies(_engineProduct.localized_price_string).value_or("");
}

bool MobileProduct::HasTrial() const {
    // The store reports no free-trial period for a consumable; only subscriptions have one.
    return _engineProduct.type == engine::sdk::StoreProductType::Subscription &&
           m_platform == engine::Platform::IPhonePlayer;
}

// Falls back to "USD" when the store gave no code, the same currency that StoreFakeProduct
// reports, so the result is never empty.
std::string MobileProduct::Currency() const {
    return _engineProduct.iso_currency_code.empty() ? "USD" : _engineProduct.iso_currency_code;
}

// --- AbstractStorePurchases ---

AbstractStorePurchases::AbstractStorePurchases(player::PlayerContext& context, engine::Prefs* prefs)
    : m_context(context), m_handler(context, prefs) {}

AbstractStorePurchases::~AbstractStorePurchases() { *m_alive = false; }

// True when initialisation has succeeded and the latest refresh, if one was ever requested, has
// succeeded too. A pending or rejected refresh makes it false, even if an earlier refresh went
// through.
bool AbstractStorePurchases::IsInitedAndRefreshed() const {
    return _initPromise.IsResolved() && (!_refreshProductsPromise || _refreshProductsPromise->IsResolved());
}

// Can be called any number of times: the first call starts the work, and calls made during it or
// after success only get the shared promise. A failed attempt leaves the promise pending, so
// callers wait through the retries and see no error.
engine::Promise<void> AbstractStorePurchases::StartInitialize() {
    if (!_initializing && !_initPromise.IsResolved()) {
        // Set before Initialise, which may report its result before it returns; set afterwards,
        // the flag would overwrite the reset made by SetInitialized or SetInitializeFailed and
        // block later attempts.
        _initializing = true;
        GameLogger::info(TAG() + "Start initialize");
        Initialise();
    }
    return _initPromise;
}

void AbstractStorePurchases::SetInitialized() {
    _initializing = false;
    GameLogger::info(TAG() + "IAP Initialized");
    foundation::Utils::ResolveOnce(_initPromise);
}

void AbstractStorePurchases::SetInitializeFailed(const std::string& error) {
    // Must be cleared before the retry, or StartInitialize would take the failed attempt for one
    // still running and do nothing. Each failure schedules one more attempt, with no limit on
    // their number.
    _initializing = false;
    GameLogger::warning(TAG() + "IAP init Failed: " + error);
    // The weak pointer expires when m_alive is destroyed together with the service. Callbacks test
    // lock() before they touch this, because a timer or an answer can arrive after that.
    std::weak_ptr<bool> alive = m_alive;
    foundation::Utils::Wait(1.0f).Done([this, alive] {
        if (alive.lock()) {
            StartInitialize();
        }
    });
}

void AbstractStorePurchases::OnGameLoad() {
    RefreshProducts().Done(
        [this] {
            // Ids already queued are sent first; CheckNotProcessed then adds products that hold a
            // receipt, such as purchases left open by an earlier session, and asks for processing
            // again.
            Processing();
            CheckNotProcessed();
        },
        [](const engine::Error&) {});
}

// A bank product counts as missing when GetProduct returns null for it. The result drives
// RunRefresh: an empty list ends the refresh, and that includes the case where no static data is
// loaded.
std::vector<StoreProductDefinition> AbstractStorePurchases::MissingProducts() {
    std::vector<StoreProductDefinition> missing;
    const static_data::StaticData* data = m_context.Static();
    if (data == nullptr) {
        return missing;
    }
    for (const auto& row : data->Bank().All()) {
        const std::string id = row.second.ProductId();
        // Several bank rows may share one product id. Rows with ids "a", "b" and "a" yield at most
        // two entries, so the store is asked once for each id.
        const bool listed = std::any_of(missing.begin(), missing.end(),
                                        [&](const StoreProductDefinition& product) { return product.id == id; });
        if (!listed && GetProduct(id) == nullptr) {
            missing.push_back({id, engine::sdk::StoreProductType::Consumable});
        }
    }
    return missing;
}

engine::Promise<void> AbstractStorePurchases::RefreshProducts() {
    // A refresh on its way serves this caller too: a second one would leave the first caller waiting for good and
    // run a second retry loop.
    if (_refreshProductsPromise && _refreshProductsPromise->IsPending()) {
        return *_refreshProductsPromise;
    }
    engine::Promise<void> refresh;
    // Stored before StartInitialize, because RunRefresh settles the promise through this member
    // and may run at once if the store is already initialised. The local copy and the member stand
    // for the same promise.
    _refreshProductsPromise = refresh;
    std::weak_ptr<bool> alive = m_alive;
    StartInitialize().Done([this, alive] {
        if (alive.lock()) {
            RunRefresh();
        }
    });
    return refresh;
}

// One pass of the refresh loop: fetch what is missing, check again, and either settle the promise
// or schedule another pass. Expects _refreshProductsPromise to be set, since it is dereferenced
// without a check.
void AbstractStorePurchases::RunRefresh() {
    if (_isRefreshing) {
        GameLogger::info(TAG() + "RefreshProducts is already runed");
        return;
    }
    _isRefreshing = true;
    const std::vector<StoreProductDefinition> need_to_load = MissingProducts();
    if (need_to_load.empty()) {
        GameLogger::info(TAG() + "No need to refresh. Why it's invoked?");
        // Each way out of a pass has to clear this flag, otherwise every later pass would stop at
        // the guard above and the promise would stay pending.
        _isRefreshing = false;
        foundation::Utils::ResolveOnce(*_refreshProductsPromise);
        return;
    }
    GameLogger::info(TAG() + "Try to Fetch additional products");
    GameLogger::info(TAG() + JoinIds(IdsOf(need_to_load), ", "));
    std::weak_ptr<bool> alive = m_alive;
    FetchAdditionalProducts(
        need_to_load,
        [this, alive, need_to_load] {
            if (!alive.lock()) {
                return;
            }
            GameLogger::info(TAG() + "FetchAdditionalProducts complete");
            _isRefreshing = false;
            for (const StoreProductDefinition& product : need_to_load) {
                if (GetProduct(product.id) == nullptr) {
                    core::EventController::TriggerEvent(core::GameEvents::SomeProductInintedEvent(product.id));
                }
            }
            // A completed fetch does not mean that every product became available. While some are
            // still missing the promise stays pending and another pass follows after the wait, so
            // callers of RefreshProducts are told of success only when nothing is missing.
            if (MissingProducts().empty()) {
                foundation::Utils::ResolveOnce(*_refreshProductsPromise);
                return;
            }
            foundation::Utils::Wait(1.0f).Done([this, alive] {
                if (alive.lock()) {
                    RunRefresh();
                }
            });
        },
        [this, alive](const std::string& reason) {
            if (!alive.lock()) {
                return;
            }
            GameLogger::error(TAG() + "FetchAdditionalProducts fail " + reason);
            // Unlike an incomplete fetch, a failed one ends the loop. The rejected promise is no
            // longer pending, so the next RefreshProducts call starts afresh with a new one.
            _isRefreshing = false;
            foundation::Utils::RejectOnce(*_refreshProductsPromise, engine::Error("Store", reason));
        });
}

// Only waits and starts nothing itself: someone else must have called StartInitialize or
// RefreshProducts. The refresh promise is read after initialisation, so a refresh requested in the
// meantime is waited for as well, and its rejection is passed on.
engine::Promise<void> AbstractStorePurchases::OnInitedAndRefreshed() {
    std::weak_ptr<bool> alive = m_alive;
    return _initPromise.Then([this, alive]() -> engine::Promise<void> {
        if (alive.lock() && _refreshProductsPromise) {
            return *_refreshProductsPromise;
        }
        return engine::Promise<void>::Resolved();
    });
}

// The purchase is deferred until the store is ready. If the refresh was rejected, the empty error
// handler runs and the store is not asked for anything.
void AbstractStorePurchases::MakePurchase(int32_t bank_pack_id, const std::string& product_id,
                                          const std::string& referer,
                                          const std::map<std::string, std::string>& parametres) {
    std::weak_ptr<bool> alive = m_alive;
    OnInitedAndRefreshed().Done(
        [this, alive, bank_pack_id, product_id, referer, parametres] {
            if (!alive.lock()) {
                return;
            }
            const std::shared_ptr<const IStoreProduct> product = GetProduct(product_id);
            // The handler has one slot for these values, so they are set just before the purchase
            // starts, and a later MakePurchase replaces them.
            m_handler.referer = referer;
            m_handler.parametres = parametres;
            if (product != nullptr) {
                m_handler.SaveOriginalBankId(product_id, bank_pack_id);
            }
            GameLogger::info(TAG() + "MakePurchase " + product_id);
            InitiatePurchase(product_id);
        },
        [](const engine::Error&) {});
}

// Handlers run in the order they subscribed. An exception from one skips the rest and reaches the
// caller, and a handler must not subscribe another here, since growing the vector would invalidate
// the loop.
void AbstractStorePurchases::OnPaymentInvoke(const Drop& drop) {
    for (const PaymentHandler& handler : m_on_payment) {
        handler(drop);
    }
}

// Gives the requested ids for which the store holds a receipt, after a successful refresh. It also
// queues open purchases for the server, so restoring can lead to payment events. If the service is
// gone by then, the list is empty.
engine::Promise<std::vector<std::string>>
AbstractStorePurchases::RestorePayments(const std::vector<std::string>& product_ids) {
    GameLogger::info(TAG() + "RestorePayments : Start");
    std::weak_ptr<bool> alive = m_alive;
    return RefreshProducts().Then([this, alive, product_ids] {
        if (!alive.lock()) {
            return std::vector<std::string>{};
        }
        CheckNotProcessed();
        std::vector<std::string> paid = GetRestoredPayments(product_ids);
        GameLogger::info(TAG() + "RestorePayments : PaidProducts " + JoinIds(paid, ", "));
        return paid;
    });
}

void AbstractStorePurchases::Processing() {
    if (!m_not_processed.empty()) {
        GameLogger::info(TAG() + "Processing: " + JoinIds(m_not_processed, ", "));
    }
    // Iterates over a copy because ProcessingOne can end in RemoveNotProcessed, which erases from
    // the queue and would invalidate iterators if the server's answer came within the call.
    const std::vector<std::string> copy = m_not_processed;
    for (const std::string& id : copy) {
        ProcessingOne(id);
    }
}

// Keeps the queue free of duplicates and in order of arrival. The same purchase can be reported by
// ProcessPurchase and found again by CheckNotProcessed, yet it should be sent once per pass.
void AbstractStorePurchases::AddNotProcessed(const std::string& product_id) {
    if (std::find(m_not_processed.begin(), m_not_processed.end(), product_id) == m_not_processed.end()) {
        m_not_processed.push_back(product_id);
    }
}

void AbstractStorePurchases::RemoveNotProcessed(const std::string& product_id) {
    m_not_processed.erase(std::remove(m_not_processed.begin(), m_not_processed.end(), product_id),
                          m_not_processed.end());
}

std::string AbstractStorePurchases::NotProcessedText(const char* separator) const {
    return JoinIds(m_not_processed, separator);
}

// --- EngineIAP ---

EngineIAP::EngineIAP(engine::sdk::IStoreSdk& sdk, player::PlayerContext& context, engine::Prefs* prefs,
                     StoreEnvironment environment)
    : AbstractStorePurchases(context, prefs), m_sdk(sdk), m_environment(std::move(environment)) {}

// Declares each distinct bank product as a consumable. Without static data the list is empty and
// the store is still initialised; RefreshProducts can fetch the missing products later.
void EngineIAP::Initialise() {
    std::vector<StoreProductDefinition> products;
    if (const static_data::StaticData* data = m_context.Static()) {
        for (const auto& row : data->Bank().All()) {
            const std::string id = row.second.ProductId();
            if (std::none_of(products.begin(), products.end(),
                             [&](const StoreProductDefinition& product) { return product.id == id; })) {
                products.push_back({id, engine::sdk::StoreProductType::Consumable});
            }
        }
    }
    GameLogger::info(TAG() + "Added consumables: " + JoinIds(IdsOf(products), ", "));
    GameLogger::info(TAG() + "Added subscriptions: ");
    // The result comes back through this listener, in OnInitialized or OnInitializeFailed, and one
    // of them has to run for _initializing to be cleared.
    m_sdk.Initialize(*this, products);
}

void EngineIAP::OnInitialized(engine::sdk::IStoreController& controller) {
    GameLogger::info(TAG() + "OnInitialized");
    // Set before SetInitialized, because resolving the promise can release waiting callbacks that
    // use the controller straight away.
    _controller = &controller;
    SetInitialized();
}

void EngineIAP::OnInitializeFailed(engine::sdk::StoreInitFailure reason, const std::optional<std::string>& message) {
    const char* name = engine::sdk::StoreInitFailureName(reason);
    if (!message) {
        GameLogger::info(TAG() + "OnInitializeFailed");
        SetInitializeFailed(name);
        return;
    }
    GameLogger::info(TAG() + fmt::format("IAP initialize failed: {0}, message: {1}", name, *message));
    SetInitializeFailed(fmt::format("{0}, message: {1}", name, *message));
}

void EngineIAP::FetchAdditionalProducts(const std::vector<StoreProductDefinition>& products,
                                        std::function<void()> success, std::function<void(std::string)> failure) {
    // Reports failure instead of staying silent, so that RunRefresh can clear its flag and reject
    // the promise rather than leave its callers waiting.
    if (_controller == nullptr) {
        failure("PurchasingUnavailable");
        return;
    }
    _controller->FetchAdditionalProducts(products, std::move(success),
                                         [failure](engine::sdk::StoreInitFailure reason) {
                                             failure(engine::sdk::StoreInitFailureName(reason));
                                         });
}

void EngineIAP::InitiatePurchase(const std::string& product_id) {
    if (_controller != nullptr) {
        _controller->InitiatePurchase(product_id);
    }
}

// Returns false in every case, as nothing is settled yet: the purchase is only queued here and is
// confirmed later from the server callbacks in ProcessingOne.
bool EngineIAP::ProcessPurchase(const StoreProduct& product) {
    GameLogger::info(TAG() + "ProcessPurchase " + product.id);
    std::weak_ptr<bool> alive = m_alive;
    // The id is copied because the callback may run after this call has ended, when the product
    // reference may no longer be valid.
    const std::string id = product.id;
    StartInitialize().Done([this, alive, id] {
        if (alive.lock()) {
            AddNotProcessed(id);
            Processing();
        }
    });
    return false;
}

void EngineIAP::OnPurchaseFailed(const StoreProduct& product, engine::sdk::StorePurchaseFailure reason) {
    if (!product.transaction_id.empty() && _controller != nullptr) {
        _controller->ConfirmPendingPurchase(product.id);
    }
    const char* name = engine::sdk::StorePurchaseFailureName(reason);
    if (player::ServerLogs* logs = m_context.EventLogs()) {
        logs->PaymentErrorFromAne(name, product.id);
    }
    GameLogger::info(TAG() + "OnPurchaseFailed " + product.id);
    ExecErrorCallback(product.id, engine::Error(name, name));
}

// The result follows the store's order, not the caller's. With "a" and "b" requested and receipts
// held for "b" and "c", only "b" is returned.
std::vector<std::string> EngineIAP::GetRestoredPayments(const std::vector<std::string>& product_ids) {
    std::vector<std::string> paid;
    if (_controller == nullptr) {
        return paid;
    }
    for (const StoreProduct* product : _controller->All()) {
        if (product->receipt && std::find(product_ids.begin(), product_ids.end(), product->id) != product_ids.end()) {
            paid.push_back(product->id);
        }
    }
    return paid;
}

// Treats a receipt still held by the store as a purchase that may not have reached the server, and
// queues it. Sending one that was already granted is expected: the server's "already provided"
// answer closes it.
void EngineIAP::CheckNotProcessed() {
    GameLogger::info(TAG() + "CheckNotProcessed");
    std::weak_ptr<bool> alive = m_alive;
    StartInitialize().Done([this, alive] {
        if (!alive.lock() || _controller == nullptr) {
            return;
        }
        std::vector<std::string> with_receipt;
        for (const StoreProduct* product : _controller->All()) {
            if (product->receipt) {
                with_receipt.push_back(product->id);
            }
        }
        if (with_receipt.empty()) {
            return;
        }
        GameLogger::info(TAG() + "allHasReceipt " + JoinIds(with_receipt, ", "));
        // All ids are queued before the single Processing call, since the first request sent
        // raises the in-flight count and would hold back calls made for the following ids.
        for (const std::string& id : with_receipt) {
            AddNotProcessed(id);
        }
        Processing();
    });
}

// Starts a new pass only when no request is in flight, so a queued id is not sent twice while its
// answer is pending. Ids added meanwhile stay queued until a later call finds the count at zero.
void EngineIAP::Processing() {
    if (_inProcessingCount <= 0) {
        AbstractStorePurchases::Processing();
    }
}

std::shared_ptr<const IStoreProduct> EngineIAP::GetProduct(const std::string& product_id) {
    if (_controller == nullptr || m_environment.is_editor) {
        return std::make_shared<StoreFakeProduct>(product_id, fmt::format("${:.2f}", 4.99));
    }
    if (const auto cached = _mobileProductsCache.find(product_id); cached != _mobileProductsCache.end()) {
        return cached->second;
    }
    const StoreProduct* product = _controller->WithId(product_id);
    // A null result is not cached, so a product fetched later is found on the next call. A product
    // that was found is copied and kept, so its price and texts stay as they were at the first
    // successful lookup.
    if (product == nullptr || !product->available_to_purchase) {
        return nullptr;
    }
    auto made = std::make_shared<const MobileProduct>(*product, m_environment.platform);
    _mobileProductsCache.emplace(product_id, made);
    return made;
}

// The receipt is a JSON object in text form. A missing field becomes an empty string, so only a
// missing receipt, invalid JSON or a value that is not an object gives no result.
std::optional<PurchaseReceipt> EngineIAP::GetPurchaseReceipt(const StoreProduct& product) {
    if (!product.receipt) {
        return std::nullopt;
    }
    const std::optional<Json> parsed = engine::json::TryParse(*product.receipt);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    PurchaseReceipt receipt;
    receipt.Store = parsed->value("Store", "");
    receipt.TransactionID = parsed->value("TransactionID", "");
    receipt.Payload = parsed->value("Payload", "");
    return receipt;
}

// The payload is itself JSON text inside the receipt's JSON, hence the second parse. Both "json"
// and "signature" must be strings; if either is absent the whole result is empty, never half
// filled.
std::optional<GooglePlayReceiptData> EngineIAP::GetGooglePlayReceiptData(const PurchaseReceipt& receipt) {
    GameLogger::info("GetGooglePlayReceiptData: ");
    if (receipt.Payload.empty()) {
        return std::nullopt;
    }
    std::string error;
    const std::optional<Json> parsed = engine::json::TryParse(receipt.Payload, &error);
    if (!parsed || !parsed->is_object()) {
        GameLogger::error("Cannot get GooglePlayReceiptData\n" + (parsed ? std::string("not an object") : error));
        return std::nullopt;
    }
    const auto json = parsed->find("json");
    const auto signature = parsed->find("signature");
    if (json == parsed->end() || !json->is_string() || signature == parsed->end() || !signature->is_string()) {
        GameLogger::error("Cannot get GooglePlayReceiptData\nmissing \"json\" or \"signature\"");
        return std::nullopt;
    }
    // The purchase data stays as the exact text received. Google Play's signature covers that
    // string, so parsing and writing it again could make the check fail.
    return GooglePlayReceiptData{json->get<std::string>(), signature->get<std::string>()};
}

// The parts are joined in this order with no separator, and a missing session key adds nothing:
// key 7, user "u1" and transaction "t9" hash "7u1t9" followed by the secret. The order must match
// what the server computes.
std::string EngineIAP::WindowsStoreSignature(const std::optional<int32_t>& session_key, const std::string& uid,
                                             const std::string& transaction_id, const std::string& secret) {
    const std::string key = session_key ? std::to_string(*session_key) : std::string();
    return engine::Md5Hex(key + uid + transaction_id + secret);
}

// Sends one queued purchase to the server. The checks before the counter is raised return without
// touching the queue, so the id is tried again on a later pass.
void EngineIAP::ProcessingOne(const std::string& product_id) {
    const StoreProduct* product = _controller != nullptr ? _controller->WithId(product_id) : nullptr;
    if (product == nullptr) {
        GameLogger::error("Product with id=" + product_id + " not found");
        return;
    }
    if (!product->receipt) {
        GameLogger::info("GetPurchaseReceipt: PurchaseReceipt for " + product_id + " is null");
        return;
    }
    GameLogger::info("GetPurchaseReceipt: ");
    const std::optional<PurchaseReceipt> receipt = GetPurchaseReceipt(*product);
    if (!receipt) {
        // Kept open: the server never saw it, so confirming it would lose a paid purchase.
        GameLogger::error(TAG() + "The receipt of " + product_id + " is unreadable; the purchase stays open");
        return;
    }
    // From here on each path must lower the count exactly once: the unreadable Google Play data
    // below and each of the three server callbacks do so. A path that forgets it would keep
    // Processing blocked.
    ++_inProcessingCount;
    // Which of these are filled depends on the platform: Android and the Windows player set all
    // three, iPhone has no signature, and the Windows editor sends only the data. Other platforms
    // send none.
    std::optional<std::string> transaction_id;
    std::optional<std::string> signature;
    std::optional<std::string> data;
    const engine::Platform platform = m_environment.platform;
    if (platform == engine::Platform::Android) {
        const std::optional<GooglePlayReceiptData> receipt_data = GetGooglePlayReceiptData(*receipt);
        if (!receipt_data) {
            // Kept open and queued, as after a server error: the purchase is paid and must reach the server.
            GameLogger::error(TAG() + "receiptData is null for " + product_id + " " + receipt->TransactionID);
            --_inProcessingCount;
            return;
        }
        transaction_id = receipt->TransactionID;
        signature = receipt_data->Signature;
        data = receipt_data->Data;
    } else if (platform == engine::Platform::IPhonePlayer) {
        transaction_id = receipt->TransactionID;
        data = receipt->Payload;
    } else if (platform == engine::Platform::WindowsPlayer) {
        transaction_id = receipt->TransactionID;
        data = receipt->Payload;
        const player::UserData* user = m_context.CurrentUser();
        signature = WindowsStoreSignature(m_context.SessionKey(), user != nullptr ? user->Uid() : std::string(),
                                          receipt->TransactionID, m_environment.windows_signature_secret);
    } else if (platform == engine::Platform::WindowsEditor) {
        data = receipt->Payload;
    }
    const std::string product_info = engine::json::Dump(Json{{"localizedPriceString", product->localized_price_string},
                                                             {"localizedTitle", product->localized_title},
                                                             {"localizedDescription", product->localized_description},
                                                             {"isoCurrencyCode", product->iso_currency_code},
                                                             {"localizedPrice", product->localized_price}});
    std::weak_ptr<bool> alive = m_alive;
    Handler().PurchaseSuccessful(
        product_id, signature, data, product_info, transaction_id,
        [this, alive, product_id](const PurchaseHandler::Drop& drop) {
            if (!alive.lock()) {
                return;
            }
            GameLogger::info(TAG() + "Server purchase success; productId = " + product_id);
            try {
                if (_controller != nullptr) {
                    // The store is told first, then the id leaves the queue, and the payment event
                    // comes last, so an exception from a payment handler cannot leave a granted
                    // purchase open or queued.
                    _controller->ConfirmPendingPurchase(product_id);
                }
                RemoveNotProcessed(product_id);
                OnPaymentInvoke(drop);
                GameLogger::info(TAG() + "NotProcessed after success " + product_id + " " + NotProcessedText(","));
            } catch (const std::exception& e) {
                GameLogger::error(fmt::format("{0}PurchaseSuccessful error {1} {2}", TAG(), product_id, e.what()));
            }
            --_inProcessingCount;
        },
        [this, alive, product_id](const engine::Error&) {
            if (!alive.lock()) {
                return;
            }
            // Neither confirmed nor removed: the purchase stays open in the store and queued here,
            // and a later Processing call sends it again.
            GameLogger::info(TAG() + "Server error " + product_id);
            --_inProcessingCount;
        },
        [this, alive, product_id] {
            if (!alive.lock()) {
                return;
            }
            // Closes the purchase as after a success but raises no payment event, because this
            // answer brings no drop and the items were granted before.
            GameLogger::info(TAG() + "Server already provided; productId = " + product_id);
            try {
                if (_controller != nullptr) {
                    _controller->ConfirmPendingPurchase(product_id);
                }
                RemoveNotProcessed(product_id);
                GameLogger::info(TAG() + "NotProcessed after already provided " + product_id + " " +
                                 NotProcessedText(","));
            } catch (const std::exception& e) {
                GameLogger::error(fmt::format("{0}PurchaseAlreadyProvided error {1} {2}", TAG(), product_id, e.what()));
            }
            --_inProcessingCount;
        });
}

} // namespace mobile
