#pragma once

#include "engine/error.h"
#include "engine/json.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}
namespace network {
class BaseApiResponse;
}
namespace player {
class PlayerContext;
}

namespace mobile {

// One record of the preference "pays": which bank pack a store product was bought for.
struct PayData {
    int32_t Id = 0;
    std::string Pos;
    // Never filled; written as null.
    std::string OrderId;
};

// A purchase that cannot go on. Nothing in the game raises it.
class PurchaseTransactionException : public std::runtime_error {
public:
    enum class Reason { metaPaymentIsEmpty = 0, internalError = 1 };

    PurchaseTransactionException(const std::string& product_id, Reason reason);
    Reason GetReason() const { return m_reason; }
    static const char* ReasonName(Reason reason);

private:
    Reason m_reason;
};

// The bridge between a paid store purchase and the server, which checks the receipt and grants the bank pack: it
// remembers per store product the bank pack chosen when the purchase started (kept across restarts), sends the
// payment with the receipt, applies the answer to the player and reports the outcome to the store service. Every
// step also goes to the server's event log. Main thread only.
class PurchaseHandler {
public:
    static constexpr const char* PAYMENTS_PREF = "pays";

    using Drop = std::vector<static_data::ItemCount>;
    using SuccessFn = std::function<void(const Drop& drop)>;
    using ErrorFn = std::function<void(const engine::Error& error)>;
    using AlreadyProvidedFn = std::function<void()>;

    // The preferences are the engine's; without them nothing is remembered.
    PurchaseHandler(player::PlayerContext& context, engine::Prefs* prefs);
    virtual ~PurchaseHandler() = default;

    virtual const char* TAG() const { return "[PurchaseHandler]"; }

    void SaveOriginalBankId(const std::string& ga_position, int32_t bank_pack_id);
    // The bank pack of the latest record of the product; 0 when there is none.
    int32_t GetOriginalBankIdByProductIdReverse(const std::string& ga_position) const;
    // An unreadable preference is logged and read as empty.
    std::vector<PayData> Load() const;
    void Save(const std::vector<PayData>& payments);
    void LogPaymentsPref() const;

    // The standard flow: one "bank_payment" with the receipt.
    void PurchaseSuccessful(const std::string& product_id, const std::optional<std::string>& signature,
                            const std::optional<std::string>& data, const std::optional<std::string>& product_info,
                            const std::optional<std::string>& transaction_id, SuccessFn on_success, ErrorFn on_error,
                            AlreadyProvidedFn on_already_provided);
    // The second store's flow: "check_payment", then "bank_payment".
    void HuaweiPurchaseSuccessful(const std::string& product_id, const std::string& order_id,
                                  const std::string& purchase_token, SuccessFn on_success, ErrorFn on_error,
                                  AlreadyProvidedFn on_already_provided);

    std::string referer;
    std::map<std::string, std::string> parametres;
    std::string lastGAPosition;

private:
    template <class Op> void SendPayment(const std::string& product_id, std::shared_ptr<Op> operation,
                                         SuccessFn on_success, ErrorFn on_error);
    void OnAnswer(const std::string& product_id, const network::BaseApiResponse* answer, const std::string& error_text,
                  const SuccessFn& on_success, const ErrorFn& on_error);
    void OnRejected(const std::string& product_id, const engine::Error& error, const ErrorFn& on_error);

    player::PlayerContext& m_context;
    engine::Prefs* m_prefs;
};

} // namespace mobile
