/*
 * Takes a purchase the store has completed to the game server and reports the outcome through the
 * caller's callbacks. SaveOriginalBankId has to run beforehand with the same position string,
 * because the payment calls look the bank pack id up in the preferences by it. The ordinary route
 * sends one payment request; the Huawei route first asks whether the order was already paid.
 * Answers from the payment request update the player before a callback runs. The request callbacks
 * hold a bare pointer to the handler, so it must outlive its pending requests.
 */
#include "mobile/purchase_handler.h"

#include "core/game_logger.h"
#include "engine/prefs.h"
#include "network/base_api_response.h"
#include "network/no_internet_exception.h"
#include "network/operations/check_payment_huawei_operation.h"
#include "network/operations/payment_huawei_operation.h"
#include "network/operations/payment_operation.h"
#include "network/query_manager.h"
#include "network/server_logic_exception.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/server_logs.h"

#include <fmt/format.h>

namespace mobile {

using core::GameLogger;
using engine::json::Json;

// The text joins product and reason: "gold" with internalError reads "Purchase gold drop with
// error: internalError".
PurchaseTransactionException::PurchaseTransactionException(const std::string& product_id, Reason reason)
    : std::runtime_error(fmt::format("Purchase {0} drop with error: {1}", product_id, ReasonName(reason))),
      m_reason(reason) {}

const char* PurchaseTransactionException::ReasonName(Reason reason) {
    switch (reason) {
    case Reason::metaPaymentIsEmpty:
        return "metaPaymentIsEmpty";
    case Reason::internalError:
        return "internalError";
    }
    // Reached only by a value outside the enumeration, which is then named as an internal error.
    return "internalError";
}

PurchaseHandler::PurchaseHandler(player::PlayerContext& context, engine::Prefs* prefs)
    : m_context(context), m_prefs(prefs) {}

// Reads the list leniently: no preferences, no text or an unreadable text give an empty list, and
// a bad entry is skipped while the others stay. Order is kept, since the searches rely on the
// newest entry being last. A skipped entry is lost for good at the next SaveOriginalBankId, which
// writes back only what was read.
std::vector<PayData> PurchaseHandler::Load() const {
    std::vector<PayData> payments;
    const std::string text = m_prefs != nullptr ? m_prefs->GetString(PAYMENTS_PREF) : std::string();
    if (text.empty()) {
        return payments;
    }
    std::string error;
    const std::optional<Json> parsed = engine::json::TryParse(text, &error);
    if (!parsed || !parsed->is_array()) {
        GameLogger::error(std::string(TAG()) + " The saved payments are unreadable, read as none: " +
                          (parsed ? std::string("not an array") : error));
        return payments;
    }
    for (const Json& entry : *parsed) {
        if (!entry.is_object()) {
            GameLogger::error(std::string(TAG()) + " A saved payment is not a record, skipped");
            continue;
        }
        PayData pay;
        const auto id = entry.find("Id");
        const auto pos = entry.find("Pos");
        const auto order = entry.find("OrderId");
        // Id must be a JSON integer and Pos a string; an Id saved as "12" in quotes gets the entry
        // skipped.
        if (id == entry.end() || !id->is_number_integer() || pos == entry.end() || !pos->is_string()) {
            GameLogger::error(std::string(TAG()) + " A saved payment lacks its Id or Pos, skipped");
            continue;
        }
        pay.Id = id->get<int32_t>();
        pay.Pos = pos->get<std::string>();
        // OrderId may be absent or null, and both read as an empty string.
        if (order != entry.end() && order->is_string()) {
            pay.OrderId = order->get<std::string>();
        }
        payments.push_back(std::move(pay));
    }
    return payments;
}

void PurchaseHandler::Save(const std::vector<PayData>& payments) {
    if (m_prefs == nullptr) {
        return;
    }
    Json list = Json::array();
    for (const PayData& pay : payments) {
        // An empty OrderId is written as null, which Load turns back into an empty string, so the
        // record survives the round trip unchanged.
        list.push_back(Json{{"Id", pay.Id},
                            {"Pos", pay.Pos},
                            {"OrderId", pay.OrderId.empty() ? Json(nullptr) : Json(pay.OrderId)}});
    }
    // The whole list replaces the stored text, so callers must pass the complete list and not just
    // a new entry.
    m_prefs->SetString(PAYMENTS_PREF, engine::json::Dump(list));
    m_prefs->Save();
}

void PurchaseHandler::LogPaymentsPref() const {
    GameLogger::info("*** PAYMENTS ***");
    GameLogger::info(std::string(TAG()) + " " + (m_prefs != nullptr ? m_prefs->GetString(PAYMENTS_PREF) : ""));
}

void PurchaseHandler::SaveOriginalBankId(const std::string& ga_position, int32_t bank_pack_id) {
    std::vector<PayData> payments = Load();
    // Searches from the end, so the newest entry of this position is the one updated. Its place
    // and OrderId stay and only the Id changes: with 5 for "gold" and 7 for "gems", saving 9 for
    // "gold" gives 9 for "gold" and 7 for "gems". An unknown position is appended.
    auto last = std::find_if(payments.rbegin(), payments.rend(),
                             [&](const PayData& pay) { return pay.Pos == ga_position; });
    if (last != payments.rend()) {
        last->Id = bank_pack_id;
    } else {
        payments.push_back(PayData{bank_pack_id, ga_position, {}});
    }
    GameLogger::info(fmt::format("{0} Payment add with id {1}", TAG(), bank_pack_id));
    Save(payments);
    LogPaymentsPref();
}

int32_t PurchaseHandler::GetOriginalBankIdByProductIdReverse(const std::string& ga_position) const {
    const std::vector<PayData> payments = Load();
    std::string listed;
    for (const PayData& pay : payments) {
        listed += (listed.empty() ? "" : ", ") +
                  fmt::format("[Id = {0}, Pos = {1}, OrderId = {2}]", pay.Id, pay.Pos, pay.OrderId);
    }
    GameLogger::info(std::string(TAG()) + " trying get BankId for " + ga_position + ". Payments = " + listed);
    // The search runs from the end, as in SaveOriginalBankId, so both pick the same entry when a
    // position occurs twice. With none found the result is 0, and the payment calls send that 0 on
    // as the bank id.
    auto last = std::find_if(payments.rbegin(), payments.rend(),
                             [&](const PayData& pay) { return pay.Pos == ga_position; });
    return last != payments.rend() ? last->Id : 0;
}

void PurchaseHandler::OnAnswer(const std::string& product_id, const network::BaseApiResponse* answer,
                               const std::string& error_text, const SuccessFn& on_success, const ErrorFn& on_error) {
    if (answer != nullptr) {
        // The player is updated before any callback, so the caller already sees the new state.
        // This holds for a refusal that carries an answer as well.
        m_context.Updater().Update(*answer);
    }
    player::ServerLogs* logs = m_context.EventLogs();
    // The error text alone decides between success and failure; the presence of an answer does
    // not.
    if (error_text.empty()) {
        if (logs != nullptr) {
            logs->PaymentGotGoodAnswerFromLocal(product_id);
        }
        if (on_success) {
            // An answer without a drop gives an empty one, so success always comes with a value.
            on_success(answer != nullptr ? answer->GetDrop().value_or(Drop{}) : Drop{});
        }
        return;
    }
    if (logs != nullptr) {
        logs->PaymentGotBadAnswerFromLocal(product_id);
    }
    if (on_error) {
        on_error(engine::Error("PurchaseHandler", error_text));
    }
}

void PurchaseHandler::OnRejected(const std::string& product_id, const engine::Error& error, const ErrorFn& on_error) {
    const std::string text = std::string(TAG()) + " Exception " + product_id + ". " + error.Message();
    // A lost connection is expected on a phone and is logged as a warning; everything else is an
    // error. The caller's callback gets the error in both cases.
    if (network::NoInternetException::Is(error)) {
        GameLogger::warning(text);
    } else {
        GameLogger::error(text);
    }
    if (on_error) {
        on_error(error);
    }
}

// Sends the prepared operation and sorts its result into OnAnswer or OnRejected. Both payment
// routes end here, each with its own operation type. The callbacks are copied into the lambdas
// because the request finishes after this call has returned.
template <class Op>
void PurchaseHandler::SendPayment(const std::string& product_id, std::shared_ptr<Op> operation, SuccessFn on_success,
                                  ErrorFn on_error) {
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        // Without a request service the caller hears of the failure at once, before this call
        // returns.
        OnRejected(product_id, engine::Error("PurchaseHandler", "no request service"), on_error);
        return;
    }
    queries->RequestPromise(std::move(operation), true)
        .Done(
            [this, product_id, on_success, on_error](const std::shared_ptr<const network::BaseApiResponse>& answer) {
                OnAnswer(product_id, answer.get(), answer->ErrorText(), on_success, on_error);
            },
            [this, product_id, on_success, on_error](const engine::Error& error) {
                // The server refused: its answer still updates the player before the store hears of the failure.
                if (const network::ServerLogicException* refused = network::ServerLogicException::From(error)) {
                    // Only a refusal that carries a full answer goes through OnAnswer, with the
                    // server's message as the error text. Without one, as for other errors, there
                    // is nothing to update the player with and OnRejected reports the failure.
                    if (auto answer = std::dynamic_pointer_cast<const network::BaseApiResponse>(refused->Response())) {
                        OnAnswer(product_id, answer.get(), refused->Message(), on_success, on_error);
                        return;
                    }
                }
                OnRejected(product_id, error, on_error);
            });
}

void PurchaseHandler::PurchaseSuccessful(const std::string& product_id, const std::optional<std::string>& signature,
                                         const std::optional<std::string>& data,
                                         const std::optional<std::string>& product_info,
                                         const std::optional<std::string>& transaction_id, SuccessFn on_success,
                                         ErrorFn on_error, AlreadyProvidedFn /*on_already_provided*/) {
    // The id is 0 unless SaveOriginalBankId stored one for this product beforehand.
    const int32_t bank_id = GetOriginalBankIdByProductIdReverse(product_id);
    GameLogger::info(fmt::format("{0} ProductId = {1}; BankId = {2}", TAG(), product_id, bank_id));
    if (player::ServerLogs* logs = m_context.EventLogs()) {
        // Logged before the request goes out, so the server log shows the attempt even if the
        // payment then fails.
        logs->PaymentBefore(product_id, bank_id);
    }
    // Values the store did not supply are sent as empty strings.
    auto operation = std::make_shared<network::PaymentOperation>(product_id, bank_id, signature.value_or(""),
                                                                 data.value_or(""), transaction_id.value_or(""),
                                                                 product_info.value_or(""));
    SendPayment(product_id, std::move(operation), std::move(on_success), std::move(on_error));
}

void PurchaseHandler::HuaweiPurchaseSuccessful(const std::string& product_id, const std::string& order_id,
                                               const std::string& purchase_token, SuccessFn on_success,
                                               ErrorFn on_error, AlreadyProvidedFn on_already_provided) {
    // Huawei orders take two requests. The first asks whether the order was already paid, and only
    // if it was not does the second send the payment. A repeated order therefore ends in
    // on_already_provided instead of being paid out again.
    const int32_t bank_id = GetOriginalBankIdByProductIdReverse(product_id);
    lastGAPosition = product_id;
    if (player::ServerLogs* logs = m_context.EventLogs()) {
        logs->PaymentBefore(product_id, bank_id);
    }
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        OnRejected(product_id, engine::Error("PurchaseHandler", "no request service"), on_error);
        return;
    }
    queries
        ->RequestPromise(
            std::make_shared<network::CheckPaymentHuaweiOperation>(bank_id, order_id, purchase_token, product_id),
            true)
        .Done(
            [this, product_id, order_id, purchase_token, bank_id, on_success, on_error,
             on_already_provided](const std::shared_ptr<const network::CheckPaymentResponse>& answer) {
                player::ServerLogs* logs = m_context.EventLogs();
                // No payment is sent for an order already paid, and neither on_success nor
                // on_error is called.
                if (answer->was_pay) {
                    if (logs != nullptr) {
                        logs->PaymentGotAlreadyProvidedFromServer(product_id, bank_id);
                    }
                    if (on_already_provided) {
                        on_already_provided();
                    }
                    return;
                }
                if (logs != nullptr) {
                    // The good answer logged here is that of the check, not of the payment. The
                    // payment's own result is logged later by OnAnswer.
                    logs->PaymentGotGoodAnswerFromServer(product_id, bank_id);
                }
                // From here the ordinary payment path takes over, and its answer brings the player
                // update and the drop; the check's answer is not applied to the player.
                SendPayment(product_id,
                            std::make_shared<network::PaymentHuaweiOperation>(bank_id, order_id, purchase_token,
                                                                               product_id),
                            on_success, on_error);
            },
            [this, product_id, bank_id, on_error, on_already_provided](const engine::Error& error) {
                if (const network::ServerLogicException* refused = network::ServerLogicException::From(error)) {
                    // A refusal without a response leaves nothing to examine and falls through to
                    // OnRejected below, like a lost connection.
                    if (refused->Response() != nullptr) {
                        auto check = std::dynamic_pointer_cast<const network::CheckPaymentResponse>(refused->Response());
                        // The server may also refuse the check because the order is paid. That is
                        // treated like the positive answer above and not as an error. A response
                        // of another type makes the cast null and counts as a bad answer.
                        if (check != nullptr && check->was_pay) {
                            if (player::ServerLogs* logs = m_context.EventLogs()) {
                                logs->PaymentGotAlreadyProvidedFromServer(product_id, bank_id);
                            }
                            if (on_already_provided) {
                                on_already_provided();
                            }
                            return;
                        }
                        if (player::ServerLogs* logs = m_context.EventLogs()) {
                            logs->PaymentGotBadAnswerFromServer(product_id, bank_id);
                        }
                        if (on_error) {
                            // The caller gets the server's own message wrapped in a new error.
                            on_error(engine::Error("PurchaseHandler", refused->Message()));
                        }
                        return;
                    }
                }
                OnRejected(product_id, error, on_error);
            });
}

} // namespace mobile
