/*
 * Runs the store service against a fake store that records its calls and a server with scripted
 * answers. The normal path is init, buy, a bank_payment request carrying the receipt, the grant,
 * and last the confirm that closes the transaction. The other tests break that path at one point,
 * by a server error, a restart, an unreadable receipt, a failed start or a failed refresh, and
 * check what stays open and what is tried again. The fake's state is held apart from the fake
 * itself, so a second store can be built on the same purchases.
 */
#include "engine/game_object.h"
#include "engine/hash.h"
#include "engine/sdk/fake_store_sdk.h"
#include "foundation/utils_timing.h"
#include "mobile/store_purchases.h"
#include "player/server_logs.h"
#include "payment_fixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::json::Json;
using engine::sdk::FakeStoreSdk;
using mobile::EngineIAP;

// An empty component: the timing utilities need some live component as their main container, and
// this one has no behaviour of its own.
class StoreHost : public engine::Component {};

// The engine's store service on the recording fake store, over the request service on scripted HTTP, for a
// player with a valid uid and two bank packs ("aa_1", "aa_2").
class StorePurchasesTest : public mobile_test::PaymentFixture {
protected:
    StorePurchasesTest() {
        root_object = &engine.CreateObject("Game");
        foundation::Utils::SetMainContainer(&root_object->AddComponent<StoreHost>());
        auto tables = player_test::SmallTables();
        // Replaces the bank table of the small set, so the product list is exactly the two packs
        // seen in the recorded "init aa_1,aa_2".
        tables["bank"] = R"({"1": {"id": 1}, "2": {"id": 2}})";
        LoadStatic(tables);
    }
    ~StorePurchasesTest() override {
        // The store goes first, while the main container is still set and the fake store it was
        // built on still exists.
        store.reset();
        foundation::Utils::SetMainContainer(nullptr);
    }

    // Builds a fresh fake and a store on it. Before a second call the old store must be reset,
    // because the assignment to sdk destroys the old fake while the old store would still be
    // alive.
    EngineIAP& Make(mobile::StoreEnvironment environment = {}) {
        sdk = std::make_unique<FakeStoreSdk>(state);
        store = std::make_unique<EngineIAP>(*sdk, context, engine.PlayerPrefs(), environment);
        store->SubscribeOnPayment([this](const std::vector<static_data::ItemCount>& items) {
            // Records how many item entries a payment granted, not their amounts: GRANT has one
            // entry of 50, so it adds a 1.
            payments.push_back(items.size());
        });
        return *store;
    }
    // The clock and the frame loop in tenths of a second.
    void Advance(int tenths) {
        // Each step moves the clock and one frame by the same 0.1 s, so Advance(10) is one second
        // by either measure.
        for (int i = 0; i < tenths; ++i) {
            clock_ptr->AdvanceMs(100);
            engine.Tick(0.1f);
        }
    }

    int Count(const std::string& call) const {
        const auto& calls = state->calls;
        // Compares whole strings, so the product id is part of the match: "confirm aa_1" does not
        // count "confirm aa_2".
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    static constexpr const char* GRANT = R"({"drop": [{"action": "bank_payment", "drop": [{"id": 1, "cnt": 50}]}]})";

    engine::GameObject* root_object = nullptr;
    // Shared with the fake, so the recorded calls and open purchases survive when sdk is destroyed
    // and made again. A test that wants a clean store assigns a new state.
    std::shared_ptr<FakeStoreSdk::State> state = std::make_shared<FakeStoreSdk::State>();
    std::unique_ptr<FakeStoreSdk> sdk;
    std::unique_ptr<EngineIAP> store;
    std::vector<std::size_t> payments;
};

TEST_F(StorePurchasesTest, APaidPurchaseIsSentWithItsReceiptGrantedAndConfirmedOnce) {
    EngineIAP& iap = Make();
    answers.emplace_back(GRANT);
    // Asked for before the start on purpose: the recorded order, init and then buy, shows that the
    // purchase waits for the store.
    iap.MakePurchase(1, "aa_1");
    iap.StartInitialize();
    Pump();
    EXPECT_EQ(state->calls, (std::vector<std::string>{"init aa_1,aa_2", "buy aa_1", "confirm aa_1"}));
    const std::vector<Json> sent = Entries("bank_payment");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("pack_id", 0), 1);
    EXPECT_EQ(sent[0].value("pos", ""), "aa_1");
    EXPECT_EQ(sent[0].value("sign", ""), "c2lnbmF0dXJl");
    EXPECT_EQ(sent[0].value("data", ""), R"({"orderId":"GPA.1","productId":"aa_1"})");
    EXPECT_EQ(sent[0].value("transaction_id", ""), "GPA.1");
    // product_info travels as JSON text inside the request, so it has to be parsed a second time.
    EXPECT_EQ(Json::parse(sent[0].value("product_info", "{}")).value("localizedPriceString", ""), "$0.99");
    EXPECT_EQ(payments, (std::vector<std::size_t>{1}));
    EXPECT_TRUE(iap.NotProcessed().empty());
    EXPECT_EQ(iap.InProcessingCount(), 0);
    EXPECT_EQ(LogCodes(), (std::vector<std::string>{"pay_before", "pay_success_local"}));

    // Nothing secret reaches the log: neither the signature, the signed data nor the receipt.
    for (const LogEntry& entry : logs) {
        EXPECT_EQ(entry.message.find("c2lnbmF0dXJl"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("orderId"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("Payload"), std::string::npos) << entry.message;
    }

    // A game load sends open purchases again, so this would produce a second request if the
    // confirmed one were still queued.
    iap.OnGameLoad();
    Pump();
    EXPECT_EQ(Entries("bank_payment").size(), 1u) << "a confirmed purchase is not sent again";
}

TEST_F(StorePurchasesTest, AServerErrorKeepsThePurchaseOpenAndTheNextGameLoadSendsItAgain) {
    EngineIAP& iap = Make();
    answers.emplace_back(R"({"error": "try later"})");
    iap.StartInitialize();
    iap.MakePurchase(2, "aa_2");
    Pump();
    // Without a grant the transaction must not be confirmed: the open purchase in the store is
    // what allows a later attempt.
    EXPECT_EQ(Count("confirm aa_2"), 0);
    EXPECT_EQ(iap.NotProcessed(), (std::vector<std::string>{"aa_2"}));
    EXPECT_EQ(payments.size(), 0u);

    answers.emplace_back(GRANT);
    // No new purchase is made here. The second request comes from the queue and must still carry
    // pack 2.
    iap.OnGameLoad();
    Pump();
    EXPECT_EQ(Entries("bank_payment").size(), 2u);
    EXPECT_EQ(Entries("bank_payment")[1].value("pack_id", 0), 2);
    EXPECT_EQ(Count("confirm aa_2"), 1);
    EXPECT_EQ(payments.size(), 1u);
    EXPECT_TRUE(iap.NotProcessed().empty());
}

TEST_F(StorePurchasesTest, APurchaseLeftOpenAtARestartIsGrantedWithItsBankPack) {
    {
        EngineIAP& first = Make();
        answers.emplace_back(R"({"error": "try later"})");
        first.StartInitialize();
        first.MakePurchase(2, "aa_2");
        Pump();
        ASSERT_EQ(Count("confirm aa_2"), 0);
        // Plays the restart: both objects go, the store before the fake, while the fake's state
        // and the engine's preferences stay.
        store.reset();
        sdk.reset();
    }
    answers.emplace_back(GRANT);
    // The second store gets no MakePurchase call, so it has to find both the open purchase and its
    // pack by itself.
    EngineIAP& second = Make();
    second.StartInitialize();
    Pump();
    const std::vector<Json> sent = Entries("bank_payment");
    // Requests of both runs are kept in one list: index 0 is the refused attempt, index 1 the one
    // after the restart.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].value("pack_id", 0), 2) << "the bank pack is kept in the preferences";
    EXPECT_EQ(Count("confirm aa_2"), 1);
    EXPECT_EQ(payments.size(), 1u);
}

TEST_F(StorePurchasesTest, ReceiptsAreReadByPlatform) {
    // One platform with one receipt payload; sent tells whether a request is expected, and the
    // last three fields are what that request must carry. A sign of "windows" is a marker,
    // replaced below by the computed digest.
    struct Case {
        engine::Platform platform;
        bool is_editor;
        std::string payload;
        bool sent;
        std::string sign;
        std::string data;
        std::string transaction;
    };
    // The Android payload is JSON itself: its json field becomes the data and its signature field
    // the sign. The cases after it show that text that is not JSON, or lacks the signature, sends
    // nothing.
    const std::string android = R"({"json":"signed-data","signature":"sig-1"})";
    const Case cases[] = {
        {engine::Platform::Android, false, android, true, "sig-1", "signed-data", "GPA.1"},
        {engine::Platform::Android, false, "not json", false, "", "", ""},
        {engine::Platform::Android, false, R"({"json":"signed-data"})", false, "", "", ""},
        {engine::Platform::IPhonePlayer, false, "apple-receipt", true, "", "apple-receipt", "GPA.1"},
        // Session key unset: the signature is MD5 of uid, transaction id and the default secret.
        {engine::Platform::WindowsPlayer, false, "win-receipt", true, "windows", "win-receipt", "GPA.1"},
        {engine::Platform::WindowsEditor, false, "editor-receipt", true, "", "editor-receipt", ""},
        {engine::Platform::LinuxPlayer, false, "other", true, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::PlatformName(c.platform) + " " + c.payload);
        // A new state per case resets the recorded calls, so the confirm counts below belong to
        // this case alone.
        state = std::make_shared<FakeStoreSdk::State>();
        state->payload = c.payload;
        // Makes the next transaction id GPA.1, the value the cases expect.
        state->next_transaction = 1;
        // Sent requests add up over the loop, so each case compares with the count before it: one
        // more if the receipt is readable, none if not.
        const std::size_t before = Entries("bank_payment").size();
        mobile::StoreEnvironment environment;
        environment.platform = c.platform;
        EngineIAP& iap = Make(environment);
        // Assigned, not appended: a case that sends nothing leaves its answer unused, and the next
        // case must not find two.
        answers = {GRANT};
        iap.StartInitialize();
        iap.MakePurchase(1, "aa_1");
        Pump();
        const std::vector<Json> sent = Entries("bank_payment");
        ASSERT_EQ(sent.size(), before + (c.sent ? 1 : 0));
        if (c.sent) {
            const std::optional<int32_t> key = context.SessionKey();
            const std::string sign =
                c.sign == "windows"
                    ? engine::Md5Hex((key ? std::to_string(*key) : "") + "100001" + "GPA.1" + "w7k2m9q4x1z")
                    : c.sign;
            EXPECT_EQ(sent.back().value("sign", ""), sign);
            EXPECT_EQ(sent.back().value("data", ""), c.data);
            EXPECT_EQ(sent.back().value("transaction_id", ""), c.transaction);
            EXPECT_EQ(Count("confirm aa_1"), 1);
        } else {
            // An unreadable receipt keeps the paid purchase open and queued; nothing is granted.
            EXPECT_EQ(Count("confirm aa_1"), 0);
            EXPECT_EQ(iap.NotProcessed(), (std::vector<std::string>{"aa_1"}));
            // Open but not in processing, so the purchase is not blocked from a later attempt.
            EXPECT_EQ(iap.InProcessingCount(), 0);
            EXPECT_TRUE(AnyLogContains("[EngineIAP]: receiptData is null for aa_1 GPA.1"));
        }
        // Needed before the next Make, which destroys the fake this store was built on.
        store.reset();
    }
    // Checks the digest with a session key present against a fixed result, whereas the loop
    // computes its expected value with the same hash function.
    EXPECT_EQ(EngineIAP::WindowsStoreSignature(12345, "100001", "T-1", "w7k2m9q4x1z"),
              "6fee89afda26ea1f634a5d43d61c7f2f");
    for (const LogEntry& entry : logs) {
        EXPECT_EQ(entry.message.find("w7k2m9q4x1z"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("sig-1"), std::string::npos) << entry.message;
    }
}

TEST_F(StorePurchasesTest, AFailedStartIsRetriedEverySecond) {
    // Attempts one and two fail and the third succeeds, so three init calls are expected in all.
    state->init_failures = 2;
    EngineIAP& iap = Make();
    engine::Promise<void> started = iap.StartInitialize();
    EXPECT_EQ(Count("init aa_1,aa_2"), 1);
    EXPECT_FALSE(started.IsResolved());
    // The steps add up to 0.9 s, then 1.1 s, then 2.1 s, so each retry falls inside a step and not
    // on its edge.
    Advance(9);
    EXPECT_EQ(Count("init aa_1,aa_2"), 1) << "not before a second";
    Advance(2);
    EXPECT_EQ(Count("init aa_1,aa_2"), 2);
    EXPECT_FALSE(started.IsResolved());
    Advance(10);
    EXPECT_EQ(Count("init aa_1,aa_2"), 3);
    EXPECT_TRUE(started.IsResolved());
    // Three more seconds without a call show that the retry loop ends with the first success.
    Advance(30);
    EXPECT_EQ(Count("init aa_1,aa_2"), 3);
    EXPECT_EQ(CountLogs("[EngineIAP]: IAP init Failed: PurchasingUnavailable, message: store unavailable"), 2);
}

TEST_F(StorePurchasesTest, ProductsAreFakeBeforeTheStartAndUnavailableOnesAreNullAndNotCached) {
    state->unavailable = {"aa_2"};
    EngineIAP& iap = Make();
    ASSERT_NE(iap.GetProduct("aa_1"), nullptr);
    EXPECT_EQ(iap.GetProduct("aa_1")->Price(), "$4.99");
    EXPECT_EQ(iap.GetProduct("aa_1")->Currency(), "USD");
    iap.StartInitialize();
    ASSERT_NE(iap.GetProduct("aa_1"), nullptr);
    EXPECT_EQ(iap.GetProduct("aa_1")->Price(), "$0.99");
    EXPECT_EQ(iap.GetProduct("aa_1"), iap.GetProduct("aa_1")) << "cached";
    // Asked once while unavailable, so that the later lookup would return null again if the miss
    // had been cached.
    EXPECT_EQ(iap.GetProduct("aa_2"), nullptr);
    state->products.at("aa_2").available_to_purchase = true;
    EXPECT_NE(iap.GetProduct("aa_2"), nullptr) << "a missing product is not cached";
}

TEST_F(StorePurchasesTest, AFailedPurchaseClosesItsTransactionAndIsLogged) {
    // Keeps the bought item pending, so the test decides when and how the purchase ends.
    state->hold_purchases = true;
    EngineIAP& iap = Make();
    iap.StartInitialize();
    iap.MakePurchase(1, "aa_1");
    Pump();
    sdk->Fail("aa_1", engine::sdk::StorePurchaseFailure::UserCancelled);
    Pump();
    // The confirm closes the failed transaction without a grant: no bank_payment goes out, just
    // the log entry with the reason.
    EXPECT_EQ(Count("confirm aa_1"), 1);
    EXPECT_TRUE(Entries("bank_payment").empty());
    const std::vector<Json> logs_sent = Entries("fllogs");
    ASSERT_EQ(logs_sent.size(), 1u);
    EXPECT_EQ(logs_sent[0].value("act", ""), "pay_error");
    EXPECT_EQ(logs_sent[0]["data"].value("val", ""), "UserCancelled; last orderId = aa_1");
}

TEST_F(StorePurchasesTest, ARejectedRefreshStopsPurchasesUntilTheNextLoad) {
    state->unavailable = {"aa_2"};
    // Only the first fetch is rejected; the purchase that follows must not reach the store.
    state->fetch_failures = 1;
    state->hold_purchases = true;
    EngineIAP& iap = Make();
    iap.OnGameLoad();
    iap.MakePurchase(1, "aa_1");
    Pump();
    EXPECT_EQ(Count("buy aa_1"), 0);
    EXPECT_TRUE(AnyLogContains("[EngineIAP]: FetchAdditionalProducts fail NoProductsAvailable"));
    // The next refresh keeps asking every second while a bank product is missing; a purchase waits for it.
    iap.OnGameLoad();
    iap.MakePurchase(1, "aa_1");
    Advance(21);
    // One rejected fetch from the first load, then one at once and two retries within 2.1 s: four
    // in all.
    EXPECT_EQ(Count("fetch aa_2"), 4);
    EXPECT_EQ(Count("buy aa_1"), 0);
    state->products.at("aa_2").available_to_purchase = true;
    // A little over a second lets the next retry see the product, after which the waiting purchase
    // goes through.
    Advance(11);
    EXPECT_EQ(Count("buy aa_1"), 1);
}

TEST_F(StorePurchasesTest, ASecondRefreshWhileOneRunsIsResolvedByTheFirstAndBothSettle) {
    state->unavailable = {"aa_2"};
    EngineIAP& iap = Make();
    engine::Promise<void> first = iap.RefreshProducts();
    Pump();
    // Taken before the second call, so the difference below counts what the two refreshes ask for
    // together.
    const int fetches = Count("fetch aa_2");
    engine::Promise<void> second = iap.RefreshProducts();
    // 1.1 s holds one retry of a single loop; a second loop would raise the count by two.
    Advance(11);
    EXPECT_EQ(Count("fetch aa_2"), fetches + 1) << "one retry loop, not two";
    EXPECT_TRUE(first.IsPending());
    EXPECT_TRUE(second.IsPending());
    state->products.at("aa_2").available_to_purchase = true;
    Advance(11);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_TRUE(first.IsResolved()) << "a caller of the first refresh is not left waiting";
}

} // namespace
