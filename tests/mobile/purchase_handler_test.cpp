/*
 * Drives PurchaseHandler through the product-to-pack records it keeps in the pays preference and
 * through the requests it sends when a store purchase succeeds. The request tests script the
 * server's side, start a purchase, advance the engine and then compare what was sent, logged or
 * called back. All three callbacks append to one outcome list, so a missing, repeated or wrong
 * callback changes that list. The fixture's from_request mark limits which requests the helpers
 * look at.
 */
#include "engine/prefs.h"
#include "mobile/purchase_handler.h"
#include "player/server_logs.h"
#include "player/user_items.h"
#include "payment_fixture.h"

#include <gtest/gtest.h>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::json::Json;
using mobile::PurchaseHandler;

// The handler over the request service on scripted HTTP, for a player with a valid uid, with the engine's
// preferences in the test's file root.
class PurchaseHandlerTest : public mobile_test::PaymentFixture {
protected:
    engine::Prefs& Prefs() { return *engine.PlayerPrefs(); }

    // Gives the first matching entry after the from_request mark, or nullopt if there is none, so
    // a test can tell a request that was not sent from one with missing fields.
    std::optional<Json> Sent(const std::string& action) const {
        const std::vector<Json> found = Entries(action);
        return found.empty() ? std::nullopt : std::optional<Json>(found.front());
    }
    PurchaseHandler handler{context, engine.PlayerPrefs()};
    std::vector<std::string> outcome;
    // Only the number of entries in the drop is recorded, so a drop with two items reads "success
    // 2".
    PurchaseHandler::SuccessFn on_success = [this](const PurchaseHandler::Drop& drop) {
        outcome.push_back("success " + std::to_string(drop.size()));
    };
    PurchaseHandler::ErrorFn on_error = [this](const engine::Error& error) {
        outcome.push_back("error " + error.Message());
    };
    PurchaseHandler::AlreadyProvidedFn on_already = [this] { outcome.emplace_back("already"); };
};

TEST_F(PurchaseHandlerTest, TheLatestBankPackOfAProductIsRememberedInPays) {
    // Zero means that no pack is known, and the same zero goes out as pack_id when an unremembered
    // product is paid.
    EXPECT_EQ(handler.GetOriginalBankIdByProductIdReverse("aa_3"), 0) << "empty preference";
    handler.SaveOriginalBankId("aa_3", 3);
    // Compares the raw stored text, so a change of key names, key order or the null OrderId fails
    // here even if the handler could still read its own output.
    EXPECT_EQ(Prefs().GetString("pays"), R"([{"Id":3,"Pos":"aa_3","OrderId":null}])");
    handler.SaveOriginalBankId("aa_7", 7);
    // Saving aa_3 again replaces pack 3 with pack 30. The list then holds aa_3 with 30 and aa_7
    // with 7, hence the size of 2 below.
    handler.SaveOriginalBankId("aa_3", 30);
    EXPECT_EQ(handler.GetOriginalBankIdByProductIdReverse("aa_3"), 30) << "the second pack of one product wins";
    EXPECT_EQ(handler.GetOriginalBankIdByProductIdReverse("aa_7"), 7);
    EXPECT_EQ(handler.Load().size(), 2u) << "one record per product";

    // A later run reads the same preference.
    PurchaseHandler later(context, engine.PlayerPrefs());
    // This handler has saved nothing itself, so the 30 has to come from the preference.
    EXPECT_EQ(later.GetOriginalBankIdByProductIdReverse("aa_3"), 30);
}

TEST_F(PurchaseHandlerTest, AnUnreadablePaysIsLoggedAndReadAsEmpty) {
    // The three texts fail at different depths: no JSON at all, an object where a list is
    // expected, and a list with an element that is not a record.
    for (const char* text : {"not json", R"({"Id":1})", R"([{"Pos":"aa_1"}, 5])"}) {
        SCOPED_TRACE(text);
        Prefs().SetString("pays", text);
        // Without this, an error logged for an earlier text would satisfy the checks for the
        // current one.
        logs.clear();
        EXPECT_EQ(handler.GetOriginalBankIdByProductIdReverse("aa_1"), 0);
        EXPECT_TRUE(AnyLogContains("[PurchaseHandler]"));
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                                [](const LogEntry& e) { return e.type == engine::LogType::Error; }));
    }
    // The last bad text is still stored at this point. The save starts from an empty list and
    // overwrites it, so one new record is all that remains.
    handler.SaveOriginalBankId("aa_1", 1);
    EXPECT_EQ(Prefs().GetString("pays"), R"([{"Id":1,"Pos":"aa_1","OrderId":null}])");
}

TEST_F(PurchaseHandlerTest, APaidPurchaseIsSentWithItsReceiptAndItsDropReported) {
    // PurchaseSuccessful is given no pack id; the pack_id of 3 checked below comes from this
    // record.
    handler.SaveOriginalBankId("aa_3", 3);
    answers.emplace_back(
        R"({"drop": [{"action": "bank_payment", "drop": [{"id": 1, "cnt": 50}, {"id": 2, "cnt": 5}]}]})");
    handler.PurchaseSuccessful("aa_3", std::string("sig"), std::string("receipt-data"), std::string(R"({"p":1})"),
                               std::string("T-1"), on_success, on_error, on_already);
    Pump();
    const std::optional<Json> sent = Sent("bank_payment");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->value("pos", ""), "aa_3");
    EXPECT_EQ(sent->value("pack_id", 0), 3);
    EXPECT_EQ(sent->value("sign", ""), "sig");
    EXPECT_EQ(sent->value("data", ""), "receipt-data");
    EXPECT_EQ(sent->value("transaction_id", ""), "T-1");
    EXPECT_EQ(sent->value("product_info", ""), R"({"p":1})");
    // Counts the two drop entries, ids 1 and 2, and not the 50 and 5 units inside them.
    EXPECT_EQ(outcome, (std::vector<std::string>{"success 2"}));
    EXPECT_EQ(LogCodes(), (std::vector<std::string>{"pay_before", "pay_success_local"}));
}

TEST_F(PurchaseHandlerTest, ARefusedPaymentAppliesTheUserRecordBeforeTheError) {
    // Filled inside the error callback to catch the order of events. Reading the item count after
    // Pump would give 77 even if the user record were applied after the error.
    std::optional<int64_t> items_at_error;
    answers.emplace_back(R"({"error": "bad receipt", "user": {"info": {"uid": "100001"}, "items": {"4": 77}}})");
    handler.PurchaseSuccessful("aa_9", std::nullopt, std::string("d"), std::nullopt, std::nullopt, on_success,
                               [&](const engine::Error& error) {
                                   items_at_error = current->Items()->Get(4);
                                   on_error(error);
                               },
                               on_already);
    Pump();
    ASSERT_TRUE(Sent("bank_payment").has_value());
    // The fallback of -1 separates a missing field from a pack_id that was really sent as 0.
    EXPECT_EQ(Sent("bank_payment")->value("pack_id", -1), 0) << "no pack remembered";
    EXPECT_EQ(outcome, (std::vector<std::string>{"error bad receipt"}));
    EXPECT_EQ(items_at_error, 77);
    EXPECT_EQ(LogCodes(), (std::vector<std::string>{"pay_before", "pay_fail_local"}));
}

TEST_F(PurchaseHandlerTest, ALostConnectionIsAWarningAndAnError) {
    // Replaces the fixture's responder completely, so event-log batches fail here as well as the
    // payment.
    http->SetResponder([](const engine::HttpRequest&) -> std::optional<engine::HttpResponse> {
        return engine::FakeHttpClient::Failure(engine::HttpResultKind::ConnectionError);
    });
    handler.PurchaseSuccessful("aa_9", std::nullopt, std::string("d"), std::nullopt, std::nullopt, on_success,
                               on_error, on_already);
    // The error need not arrive on the first attempt, so time moves on until a callback has run.
    // The limit of 30 turns a lost callback into a failed assertion instead of an endless loop.
    for (int i = 0; i < 30 && outcome.empty(); ++i) {
        Second();
    }
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_TRUE(outcome[0].starts_with("error ")) << outcome[0];
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const LogEntry& e) {
        return e.type == engine::LogType::Warning && e.message.starts_with("[PurchaseHandler] Exception aa_9. ");
    }));
}

TEST_F(PurchaseHandlerTest, ASecondStorePurchaseIsCheckedBeforeItIsPaid) {
    struct Case {
        const char* check_answer;
        std::vector<std::string> outcome;
        std::vector<std::string> codes;
        bool pays;
    };
    // Only the second row goes on to bank_payment. The answer to that is an empty object without a
    // drop, which is why its outcome is "success 0".
    const Case cases[] = {
        {R"({"was_pay": true})", {"already"}, {"pay_before", "pay_doublet"}, false},
        {R"({"was_pay": false})", {"success 0"}, {"pay_before", "pay_success", "pay_success_local"}, true},
        {R"({"error": "no such order"})", {"error no such order"}, {"pay_before", "pay_fail"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check_answer);
        outcome.clear();
        // The first answer serves check_payment, the second the payment that may follow. Rows that
        // do not pay leave the second one over, and assigning the whole queue discards it before
        // the next row.
        answers = {c.check_answer, "{}"};
        handler.HuaweiPurchaseSuccessful("aa_5", "order-1", "token-1", on_success, on_error, on_already);
        Pump();
        const std::optional<Json> check = Sent("check_payment");
        ASSERT_TRUE(check.has_value());
        EXPECT_EQ(check->value("orderId", ""), "order-1");
        EXPECT_EQ(check->value("purchase_token", ""), "token-1");
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(Sent("bank_payment").has_value(), c.pays);
        EXPECT_EQ(handler.lastGAPosition, "aa_5");
        EXPECT_EQ(LogCodes(), c.codes);
        // Moves the mark past this row's requests; otherwise Sent and LogCodes would find them
        // again in the next row.
        from_request = SentRequests().size();
    }
}

TEST(PurchaseTransactionExceptionTest, ItsMessageNamesTheProductAndTheReason) {
    using Reason = mobile::PurchaseTransactionException::Reason;
    EXPECT_STREQ(mobile::PurchaseTransactionException("aa_1", Reason::metaPaymentIsEmpty).what(),
                 "Purchase aa_1 drop with error: metaPaymentIsEmpty");
    EXPECT_STREQ(mobile::PurchaseTransactionException("aa_2", Reason::internalError).what(),
                 "Purchase aa_2 drop with error: internalError");
    // Pins the number as well as the name, so reordering the enum is noticed.
    EXPECT_EQ(static_cast<int>(Reason::internalError), 1);
}

} // namespace
