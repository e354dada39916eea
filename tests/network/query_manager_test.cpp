#include "engine/hash.h"
#include "engine/json.h"
#include "network/game_network.h"
#include "network/no_internet_exception.h"
#include "network/operations/log_operation.h"
#include "network/operations/payment_operation.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network/operations/update_static_data_operation.h"
#include "network/server_logic_exception.h"
#include "network_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace network::testing {
namespace {

using engine::HttpResultKind;
using Answer = std::shared_ptr<const BaseApiResponse>;

// Records how a request's promise settled.
struct Outcome {
    bool resolved = false;
    std::optional<engine::Error> error;
    Answer answer;

    bool Rejected() const { return error.has_value(); }
};

template <class Promise> std::shared_ptr<Outcome> Track(const Promise& promise) {
    auto outcome = std::make_shared<Outcome>();
    promise.Done(
        [outcome](const auto& answer) {
            outcome->resolved = true;
            outcome->answer = std::static_pointer_cast<const BaseApiResponse>(answer);
        },
        [outcome](const engine::Error& error) { outcome->error = error; });
    return outcome;
}

class QueryManagerTest : public NetworkFixture {
protected:
    QueryManagerTest() : m_manager(MakeManager()) {}

    std::shared_ptr<Outcome> Upgrade(int unit_id, bool need_lock = true) {
        return Track(m_manager->RequestPromise(std::make_shared<UnitUpgradeOperation>(unit_id), need_lock));
    }
    long RequestLocks() const { return HeldCount(QueryManager::REQUEST_LOCK_KEY); }

    std::unique_ptr<QueryManager> m_manager;
};

TEST_F(QueryManagerTest, BackToBackRequestsAreNumberedAndSentOneAfterTheOther) {
    auto first = Upgrade(11);
    std::size_t sent_when_second_settled = 0;
    m_manager->RequestPromise(std::make_shared<UnitUpgradeOperation>(12)).Done([&](const auto&) {
        sent_when_second_settled = SentCount();
    });
    auto third = Upgrade(13);
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_EQ(SentJson(0)["seq"], 1);

    Answer("{}");
    EXPECT_TRUE(first->resolved);
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(SentJson(1)["seq"], 2);
    EXPECT_EQ(SentJson(1)["id"], 12);
    Answer("{}");
    EXPECT_EQ(sent_when_second_settled, 2u) << "an answer is handled before the next request goes out";
    ASSERT_EQ(SentCount(), 3u);
    EXPECT_EQ(SentJson(2)["seq"], 3);
    Answer("{}");
    EXPECT_TRUE(third->resolved);
    EXPECT_EQ(m_manager->LastGotSequence(), 3u);
    EXPECT_TRUE(m_manager->IsLastSequenceGot());
}

TEST_F(QueryManagerTest, RequestOnTheWireIsSignatureThenJsonPostedToTheActionFile) {
    auto outcome = Upgrade(7);
    ASSERT_EQ(SentCount(), 1u);
    const engine::HttpRequest& request = Sent(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.content_type, "application/json");
    const std::string json = JsonOf(request);
    EXPECT_EQ(request.body.substr(0, 32), engine::Md5Hex(json + SALT));
    EXPECT_EQ(request.url.rfind(std::string(SERVER) + "api.php?rnd=", 0), 0u) << request.url;
    EXPECT_NE(request.url.find("&uid=u1"), std::string::npos) << request.url;
    EXPECT_EQ(request.timeout_ms, 15000);
    EXPECT_EQ(request.max_response_bytes, IOperation::DEFAULT_MAX_RESPONSE_BYTES);
    EXPECT_EQ(json.find(SALT), std::string::npos);
    for (const auto& entry : m_logs) {
        EXPECT_EQ(entry.message.find(SALT), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find(request.body.substr(0, 32)), std::string::npos) << "signature logged";
    }
}

TEST_F(QueryManagerTest, BatchGoesOutAheadOfTheNextRequestWithStrippedEntries) {
    auto first = Upgrade(1);
    m_manager->MultiRequest(std::make_shared<LogOperation>("ldpr", engine::json::Json{{"action", "x"}}));
    auto second = Upgrade(2);
    Answer("{}");

    ASSERT_EQ(SentCount(), 2u);
    const engine::json::Json batch = SentJson(1);
    EXPECT_EQ(batch["action"], "requests");
    EXPECT_EQ(batch["seq"], 2);
    ASSERT_EQ(batch["requests"].size(), 1u);
    const engine::json::Json& entry = batch["requests"][0];
    EXPECT_EQ(entry["action"], "fllogs");
    EXPECT_EQ(entry["muid"], "mu1");
    for (const char* key : {"seq", "ver", "uid", "auth_key", "sn"}) {
        EXPECT_FALSE(entry.contains(key)) << key;
    }
    EXPECT_TRUE(batch.contains("ver"));

    Answer(R"({"responses":[{"user":{"info":{"uid":"u1"}}},null,{"message":"m"}]})");
    EXPECT_EQ(m_updater.updates.size(), 2u) << "null entries are skipped";
    EXPECT_FALSE(m_manager->IsMultiRequestProcessing());
    ASSERT_EQ(SentCount(), 3u);
    EXPECT_EQ(SentJson(2)["id"], 2);
    EXPECT_EQ(SentJson(2)["seq"], 3);
}

TEST_F(QueryManagerTest, FailedBatchStillLetsLaterActionsGoOut) {
    m_manager->MultiRequest(std::make_shared<LogOperation>("a"));
    ASSERT_EQ(SentCount(), 1u);
    EXPECT_TRUE(m_manager->IsMultiRequestProcessing());
    Answer(R"({"error":"bad batch"})");
    EXPECT_FALSE(m_manager->IsMultiRequestProcessing());

    m_manager->MultiRequest(std::make_shared<LogOperation>("b"));
    ASSERT_EQ(SentCount(), 2u) << "the next action goes out without waiting for a requested operation";
    EXPECT_EQ(SentJson(1)["requests"][0]["act"], "b");
}

TEST_F(QueryManagerTest, ResendAfterTheNoConnectionWindowIsByteIdentical) {
    m_locker->Lock(std::string("other"));
    auto outcome = Upgrade(5);
    EXPECT_EQ(RequestLocks(), 1);
    Fail(HttpResultKind::ConnectionError);

    ASSERT_EQ(m_windows.shown.size(), 1u);
    EXPECT_TRUE(m_windows.shown[0].no_connection);
    EXPECT_EQ(m_windows.shown[0].log_params["actions"], "unit_upgrade");
    EXPECT_EQ(m_windows.shown[0].log_params["responseCode"], 0);
    EXPECT_FALSE(outcome->resolved || outcome->Rejected());
    EXPECT_TRUE(m_locker->GetAllLocks().empty()) << "the window must stay usable";
    EXPECT_EQ(m_loader.hides, 1) << "the busy overlay must not cover the window either";
    EXPECT_EQ(m_manager->QueueSize(), 1u);
    EXPECT_TRUE(LoggedWith("[QueryManager] InternetReachability NotReachable", engine::LogType::Warning));

    m_windows.CloseLatest();
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(Sent(1).url, Sent(0).url);
    EXPECT_EQ(Sent(1).body, Sent(0).body);
    EXPECT_EQ(m_windows.removed_locks, std::vector<std::string>{QueryManager::ERROR_WINDOW_LOCK});
    EXPECT_EQ(m_windows.base_orders, 1);
    EXPECT_EQ(HeldCount("other"), 1);
    EXPECT_EQ(RequestLocks(), 1);

    Answer("{}");
    EXPECT_TRUE(outcome->resolved);
    EXPECT_EQ(RequestLocks(), 0);
    EXPECT_EQ(HeldCount("other"), 1);
    EXPECT_EQ(m_loader.shows, 1);
    EXPECT_EQ(m_loader.hides, 1);
}

TEST_F(QueryManagerTest, TheErrorWindowsCloseTakesBackOnlyTheHoldsNotReleasedMeanwhile) {
    struct Case {
        const char* name;
        std::function<void(core::Locker&)> meanwhile;
        long one, two, three;
    };
    const Case cases[] = {
        {"nothing released", [](core::Locker&) {}, 2, 1, 1},
        {"one hold of a twice-held key", [](core::Locker& l) { l.Unlock(std::string("one")); }, 1, 1, 1},
        {"every hold of a key", [](core::Locker& l) { l.UnlockAll(std::string("one")); }, 0, 1, 1},
        {"two keys, and one never held",
         [](core::Locker& l) {
             l.Unlock(std::string("two"));
             l.Unlock(std::string("three"));
             l.Unlock(std::string("absent"));
         },
         2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_locker->ClearAllLocks();
        for (const char* key : {"one", "one", "two", "three"}) {
            m_locker->Lock(std::string(key));
        }
        auto outcome = Upgrade(5);
        Fail(HttpResultKind::ConnectionError);
        ASSERT_FALSE(m_windows.shown.empty());
        ASSERT_TRUE(m_locker->GetAllLocks().empty());
        c.meanwhile(*m_locker);

        m_windows.CloseLatest();
        EXPECT_EQ(HeldCount("one"), c.one);
        EXPECT_EQ(HeldCount("two"), c.two);
        EXPECT_EQ(HeldCount("three"), c.three);
        EXPECT_EQ(HeldCount("absent"), 0);
        EXPECT_EQ(RequestLocks(), 1);
        Answer("{}");
        EXPECT_TRUE(outcome->resolved);
    }
}

TEST_F(QueryManagerTest, WindowComesBackWhileTheNetworkStaysUnreachable) {
    auto outcome = Upgrade(5);
    Fail(HttpResultKind::Timeout);
    m_context->Reachable = false;
    m_windows.CloseLatest();
    EXPECT_EQ(SentCount(), 1u) << "nothing is sent while unreachable";
    ASSERT_EQ(m_windows.shown.size(), 2u);
    EXPECT_TRUE(m_windows.shown[1].no_connection);
    EXPECT_EQ(m_windows.shown[1].log_params["responseCode"], -1);

    m_context->Reachable = true;
    m_windows.CloseLatest();
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(Sent(1).body, Sent(0).body);
    Answer("{}");
    EXPECT_TRUE(outcome->resolved);
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, ServerErrorTextChoosesTheKindAndTheWindow) {
    struct Case {
        const char* error;
        QueryErrorType type;
        const char* window_key;
        engine::LogType level;
    };
    const Case cases[] = {
        {"Err seq 12 expected 11", QueryErrorType::SecondCopy, QueryManager::SECOND_COPY_KEY, engine::LogType::Warning},
        {"err seq 12 expected 11", QueryErrorType::GameLogic, QueryManager::GAME_LOGIC_KEY, engine::LogType::Error},
        {"not enough money", QueryErrorType::GameLogic, QueryManager::GAME_LOGIC_KEY, engine::LogType::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        m_windows.shown.clear();
        m_logs.clear();
        auto failing = Upgrade(1);
        auto waiting = Upgrade(2);
        Answer(engine::json::Dump(engine::json::Json{{"error", c.error}}));

        ASSERT_TRUE(failing->Rejected());
        const ServerLogicException* detail = ServerLogicException::From(*failing->error);
        ASSERT_NE(detail, nullptr);
        EXPECT_EQ(detail->Type(), c.type);
        EXPECT_EQ(failing->error->Message(), c.error);
        EXPECT_FALSE(NoInternetException::Is(*failing->error));
        ASSERT_EQ(m_windows.shown.size(), 1u) << "the request waiting behind shows the window";
        EXPECT_EQ(m_windows.shown[0].key, c.window_key);
        EXPECT_EQ(m_windows.shown[0].message, c.error);
        EXPECT_EQ(m_windows.shown[0].log_params["responseCode"], 200);
        const std::string line =
            std::string("[QueryManager] Query Error [") + QueryErrorTypeName(c.type) + "]: " + c.error;
        EXPECT_TRUE(LoggedWith(line, c.level)) << line;

        m_windows.CloseLatest();
        Answer("{}");
        EXPECT_TRUE(waiting->resolved);
        EXPECT_EQ(RequestLocks(), 0);
    }
}

TEST_F(QueryManagerTest, ErrorAnswerOfTheOnlyRequestRejectsAndShowsNoWindow) {
    auto outcome = Upgrade(3);
    EXPECT_EQ(RequestLocks(), 1);
    Answer(R"({"error":"no such unit"})");
    ASSERT_TRUE(outcome->Rejected());
    EXPECT_EQ(outcome->error->Kind(), ServerLogicException::KIND);
    EXPECT_TRUE(m_windows.shown.empty());
    EXPECT_EQ(RequestLocks(), 0);
    EXPECT_EQ(m_loader.hides, 1);
}

// {"responses":[ ... {} ... ]} with `levels` answers inside each other: 2 * levels + 1 levels of nesting.
std::string NestedAnswers(std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) {
        text += R"({"responses":[)";
    }
    text += "{}";
    for (std::size_t i = 0; i < levels; ++i) {
        text += "]}";
    }
    return text;
}

TEST_F(QueryManagerTest, AnswersNestedPastTheBoundAreRejectedWithoutACrash) {
    const struct {
        std::size_t levels;
        bool accepted;
    } cases[] = {{127, true}, {128, false}, {30000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        const std::string body = NestedAnswers(c.levels);
        m_updater.updates.clear();

        auto plain = Upgrade(1);
        Answer(body);
        EXPECT_EQ(plain->resolved, c.accepted);
        m_manager->MultiRequest(std::make_shared<LogOperation>("a"));
        ASSERT_TRUE(m_manager->IsMultiRequestProcessing());
        Answer(body);
        EXPECT_FALSE(m_manager->IsMultiRequestProcessing());
        EXPECT_EQ(m_updater.updates.size(), c.accepted ? 1u : 0u) << "the batch's entries are applied";
        if (c.accepted) {
            continue;
        }
        ASSERT_TRUE(plain->Rejected());
        const ServerLogicException* detail = ServerLogicException::From(*plain->error);
        ASSERT_NE(detail, nullptr);
        EXPECT_NE(detail->Message().find("nesting deeper than 256 levels"), std::string::npos) << detail->Message();
        EXPECT_TRUE(LoggedWith("Batch request failed", engine::LogType::Warning));
    }
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, BodiesFromTheLogLimitOnAreReplacedByAMarker) {
    for (std::size_t length : {std::size_t{8095}, std::size_t{8096}}) {
        SCOPED_TRACE(length);
        m_logs.clear();
        const std::string prefix = R"({"message":")";
        const std::string suffix = R"("})";
        const std::string body = prefix + std::string(length - prefix.size() - suffix.size(), 'x') + suffix;
        ASSERT_EQ(body.size(), length);
        auto outcome = Upgrade(1);
        Answer(body);
        EXPECT_TRUE(outcome->resolved);
        const bool full = Logged("<-- Response [UnitUpgradeOperation]") && Logged("\r\n" + body);
        const bool marker = Logged(std::string("\r\n") + QueryManager::TOO_LONG_RESPONSE);
        EXPECT_EQ(full, length < 8096);
        EXPECT_EQ(marker, length >= 8096);
    }
}

TEST_F(QueryManagerTest, BodyThatIsNotJsonRejectsWithTheParsersMessage) {
    std::string parser_message;
    try {
        engine::json::Parse("this is not json");
    } catch (const engine::json::JsonError& e) {
        parser_message = e.what();
    }
    ASSERT_FALSE(parser_message.empty());
    for (const char* body : {"this is not json", "", "[1,2]"}) {
        SCOPED_TRACE(body);
        auto outcome = Upgrade(1);
        Answer(body);
        ASSERT_TRUE(outcome->Rejected());
        EXPECT_NE(ServerLogicException::From(*outcome->error), nullptr);
        EXPECT_EQ(RequestLocks(), 0);
    }
    auto outcome = Upgrade(1);
    Answer("this is not json");
    EXPECT_EQ(outcome->error->Message(), parser_message);
    EXPECT_TRUE(LoggedWith(parser_message, engine::LogType::Error));
}

TEST_F(QueryManagerTest, InvalidatedServiceSendsNothingUntilResetWhichKeepsOnlyTheHead) {
    auto first = Upgrade(1);
    m_manager->Invalidate();
    auto kept = Upgrade(2);
    auto dropped = Upgrade(3);
    EXPECT_EQ(RequestLocks(), 3);
    Answer("{}");
    EXPECT_TRUE(first->resolved) << "the transfer already in flight still completes";
    EXPECT_EQ(SentCount(), 1u);
    Frame();
    EXPECT_EQ(SentCount(), 1u);

    m_manager->ResetManager();
    EXPECT_TRUE(m_manager->IsValid());
    EXPECT_EQ(m_manager->QueueSize(), 1u);
    EXPECT_EQ(RequestLocks(), 1) << "the dropped request gives its hold back";
    EXPECT_EQ(SentCount(), 1u) << "the kept head waits until the queue runs";

    auto fresh = Upgrade(4);
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(SentJson(1)["id"], 2);
    EXPECT_EQ(SentJson(1)["seq"], 2) << "the kept head keeps its old number";
    Answer("{}");
    EXPECT_TRUE(kept->resolved);
    EXPECT_EQ(m_manager->LastGotSequence(), 0u) << "the old number does not count in the new run";
    ASSERT_EQ(SentCount(), 3u);
    EXPECT_EQ(SentJson(2)["seq"], 1) << "numbering restarts after the reset";
    Answer("{}");
    EXPECT_TRUE(fresh->resolved);
    EXPECT_TRUE(m_manager->IsLastSequenceGot());
    EXPECT_FALSE(dropped->resolved || dropped->Rejected());
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, LockHoldsEndAtZeroWhenSeveralQueuedRequestsAreRejectedAtOnce) {
    m_manager->SetErrorWindows(nullptr);
    auto a = Upgrade(1);
    auto b = Upgrade(2);
    auto c = Upgrade(3);
    EXPECT_EQ(RequestLocks(), 3);
    Fail(HttpResultKind::ConnectionError);
    for (const auto& outcome : {a, b, c}) {
        ASSERT_TRUE(outcome->Rejected());
        EXPECT_TRUE(NoInternetException::Is(*outcome->error));
        EXPECT_EQ(outcome->error->Message(), "InternetReachability NotReachable");
    }
    EXPECT_EQ(RequestLocks(), 0);
    EXPECT_EQ(m_loader.shows, m_loader.hides);
    EXPECT_EQ(m_manager->QueueSize(), 0u);
}

TEST_F(QueryManagerTest, CompleteTransferWithAnotherStatusRejectsWithAGeneralError) {
    auto outcome = Upgrade(1);
    auto next = Upgrade(2);
    Answer("{}", 204);
    ASSERT_TRUE(outcome->Rejected());
    EXPECT_EQ(outcome->error->Message(), "Success code=204");
    EXPECT_EQ(outcome->error->Kind(), QueryManager::ERROR_KIND);
    EXPECT_TRUE(m_windows.shown.empty());
    EXPECT_EQ(RequestLocks(), 1) << "only the failed request's hold is given back";
    ASSERT_EQ(SentCount(), 2u);
    Answer("{}");
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, FailedRequestWithoutLockReleasesNoOtherHold) {
    auto locked = Upgrade(1);
    m_manager->MultiRequest(std::make_shared<LogOperation>("a"));
    Answer("{}");
    ASSERT_TRUE(locked->resolved);
    auto waiting = Upgrade(2);
    EXPECT_EQ(RequestLocks(), 1);
    Answer(R"({"error":"batch refused"})");
    ASSERT_EQ(m_windows.shown.size(), 1u) << "the locked request waiting behind shows the window";
    EXPECT_TRUE(m_locker->GetAllLocks().empty());
    m_windows.CloseLatest();
    EXPECT_EQ(RequestLocks(), 1) << "the batch took no hold, so the waiting request's hold is still there";
    Answer("{}");
    EXPECT_TRUE(waiting->resolved);
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, RequestSettlingWhileTheWindowIsOpenIsNotLockedAgainOnClose) {
    auto failing = Upgrade(1);
    auto behind = Upgrade(2);
    Answer(R"({"error":"refused"})");
    ASSERT_EQ(m_windows.shown.size(), 1u);
    EXPECT_TRUE(m_locker->GetAllLocks().empty());
    ASSERT_EQ(SentCount(), 2u) << "the queue goes on behind the error window";
    Answer("{}");
    EXPECT_TRUE(behind->resolved);
    m_windows.CloseLatest();
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, NetworkUnreachableBeforeSendingShowsTheWindowAndSendsNothing) {
    m_context->Reachable = false;
    auto outcome = Upgrade(1);
    EXPECT_EQ(SentCount(), 0u);
    ASSERT_EQ(m_windows.shown.size(), 1u);
    EXPECT_TRUE(m_windows.shown[0].no_connection);
    m_context->Reachable = true;
    m_windows.CloseLatest();
    ASSERT_EQ(SentCount(), 1u);
    Answer("{}");
    EXPECT_TRUE(outcome->resolved);
    EXPECT_EQ(RequestLocks(), 0);
}

TEST_F(QueryManagerTest, BatchMeetingAConnectionFailureIsKeptForTheResend) {
    m_manager->MultiRequest(std::make_shared<LogOperation>("a"));
    Fail(HttpResultKind::ConnectionError);
    ASSERT_EQ(m_windows.shown.size(), 1u) << "the batch has the default flags, whatever its entries have";
    EXPECT_EQ(m_manager->QueueSize(), 1u);
    m_windows.CloseLatest();
    ASSERT_EQ(SentCount(), 2u);
    EXPECT_EQ(Sent(1).body, Sent(0).body);
}

TEST_F(QueryManagerTest, GoodInternetTurnsFalseFiveSecondsIntoATransferAndBackOnCompletion) {
    auto outcome = Upgrade(1);
    EXPECT_TRUE(m_manager->IsGoodInternet().Value());
    m_engine.Tick(4.9);
    EXPECT_TRUE(m_manager->IsGoodInternet().Value());
    m_engine.Tick(0.1);
    EXPECT_FALSE(m_manager->IsGoodInternet().Value());
    Fail(HttpResultKind::ProtocolError);
    EXPECT_TRUE(m_manager->IsGoodInternet().Value()) << "any completion restores it";
    m_windows.CloseLatest();
    Answer("{}");
    EXPECT_TRUE(outcome->resolved);
}

TEST_F(QueryManagerTest, WaitForLastAnswersEndsWhenNoNumberedRequestIsLeft) {
    auto idle = m_manager->WaitForLastAnswers();
    EXPECT_TRUE(idle.IsResolved()) << "nothing outstanding";

    m_manager->SetErrorWindows(nullptr);
    auto outcome = Upgrade(1);
    m_manager->LockNewRequestsQueue();
    auto wait = m_manager->WaitForLastAnswers();
    EXPECT_TRUE(wait.IsPending());
    Fail(HttpResultKind::ConnectionError);
    ASSERT_TRUE(outcome->Rejected());
    EXPECT_TRUE(wait.IsResolved()) << "a rejected numbered request is settled too";
    EXPECT_FALSE(m_manager->IsLastSequenceGot());

    m_manager->ResetManager();
    m_manager->SetErrorWindows(&m_windows);
    auto again = Upgrade(2);
    auto after_reset = m_manager->WaitForLastAnswers();
    EXPECT_TRUE(after_reset.IsPending());
    m_manager->ResetManager();
    EXPECT_TRUE(after_reset.IsResolved()) << "a reset ends the wait";
    EXPECT_FALSE(again->resolved);
    Answer("{}");
    EXPECT_TRUE(again->resolved);
    EXPECT_TRUE(m_manager->WaitForLastAnswers().IsResolved()) << "the old run's request counts for nothing";
}

TEST_F(QueryManagerTest, BlockedQueueAndParameterErrorsRejectBeforeLocking) {
    auto no_server = MakeManager();
    no_server->SetServer("");
    auto invalid = Track(no_server->RequestPromise(std::make_shared<UnitUpgradeOperation>(1)));
    ASSERT_TRUE(invalid->Rejected());
    EXPECT_EQ(invalid->error->Message(), QueryManager::INVALID_PARAMETERS);

    auto null_operation = Track(m_manager->RequestPromiseBase(nullptr));
    ASSERT_TRUE(null_operation->Rejected());
    EXPECT_EQ(null_operation->error->Message(), QueryManager::OPERATION_IS_NULL);

    class NoRequest : public BaseApiOperation<> {
    public:
        const char* ClassName() const override { return "NoRequest"; }
    };
    auto no_request = Track(m_manager->RequestPromise(std::make_shared<NoRequest>()));
    ASSERT_TRUE(no_request->Rejected());
    EXPECT_EQ(no_request->error->Message(), QueryManager::NO_REQUEST_OBJECT);

    m_manager->LockNewRequestsQueue();
    auto blocked = Upgrade(1);
    ASSERT_TRUE(blocked->Rejected());
    EXPECT_EQ(blocked->error->Message(), QueryManager::CANT_SEND);
    m_manager->MultiRequest(std::make_shared<LogOperation>("a"));
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_TRUE(m_locker->GetAllLocks().empty());
    EXPECT_EQ(m_loader.shows, 0);
    m_manager->UnlockNewRequestsQueue();
    auto unblocked = Upgrade(1);
    EXPECT_EQ(SentCount(), 1u) << "the gathered batch goes out first";
    EXPECT_EQ(SentJson(0)["action"], "requests");
}

// A game action whose record cannot be written: JSON has no infinite numbers.
class UnwritableRequest : public ApiRequest<UnwritableRequest> {
public:
    UnwritableRequest() : JsonRequest("test_get") {}
    double value = std::numeric_limits<double>::infinity();
    static const engine::json::Fields<UnwritableRequest>& JsonFields() {
        static const engine::json::Fields<UnwritableRequest> fields = [] {
            engine::json::Fields<UnwritableRequest> f;
            AddFields(f);
            f.Field("value", &UnwritableRequest::value);
            return f;
        }();
        return fields;
    }
};
class UnwritableOperation : public BaseApiOperation<UnwritableRequest> {
public:
    UnwritableOperation() { SetRequestObject(std::make_shared<UnwritableRequest>()); }
    const char* ClassName() const override { return "UnwritableOperation"; }
};

TEST_F(QueryManagerTest, RequestThatCannotBeWrittenIsRejectedWithoutUsingANumber) {
    auto broken = Track(m_manager->RequestPromise(std::make_shared<UnwritableOperation>()));
    ASSERT_TRUE(broken->Rejected());
    EXPECT_NE(broken->error->Message().find("non-finite"), std::string::npos) << broken->error->Message();
    EXPECT_TRUE(m_locker->GetAllLocks().empty());
    EXPECT_EQ(SentCount(), 0u);
    EXPECT_TRUE(m_manager->WaitForLastAnswers().IsResolved());
    auto next = Upgrade(1);
    EXPECT_EQ(SentJson(0)["seq"], 1) << "no gap in the numbering";
}

TEST_F(QueryManagerTest, SecretsNeverReachTheLog) {
    auto payment = Track(
        m_manager->RequestPromise(std::make_shared<PaymentOperation>("pos1", 4, "SIGNATURE", "RECEIPT", "tx", "info")));
    Answer(R"({"uid":"u1","auth_key":"ANSWERKEY","mauth_key":"MOBILEKEY"})");
    ASSERT_TRUE(payment->resolved);
    for (const auto& entry : m_logs) {
        for (const char* secret : {"ak1", "SIGNATURE", "RECEIPT", "ANSWERKEY", "MOBILEKEY", SALT}) {
            EXPECT_EQ(entry.message.find(secret), std::string::npos) << secret << " in " << entry.message;
        }
    }
    EXPECT_TRUE(Logged(R"("auth_key":"***")"));
    EXPECT_TRUE(Logged(R"("transaction_id":"tx")"));
}

TEST_F(QueryManagerTest, AnswersPastTheSizeLimitAreADataProcessingError) {
    auto files = Track(m_manager->RequestPromise(
        std::make_shared<UpdateStaticDataOperation>(std::vector<FileWithVersion>{{"items", 3}}), false));
    EXPECT_EQ(Sent(0).max_response_bytes, UpdateStaticDataOperation::MAX_RESPONSE_BYTES);
    Fail(HttpResultKind::TooLarge);
    EXPECT_TRUE(Logged("SendRequest Completed. Result=DataProcessingError"));
    ASSERT_EQ(m_windows.shown.size(), 1u);
    EXPECT_TRUE(m_windows.shown[0].no_connection);

    auto plain = MakeManager();
    plain->SetErrorWindows(nullptr);
    auto upgrade = Track(plain->RequestPromise(std::make_shared<UnitUpgradeOperation>(1)));
    Fail(HttpResultKind::TooLarge);
    ASSERT_TRUE(upgrade->Rejected());
    EXPECT_TRUE(NoInternetException::Is(*upgrade->error));
}

TEST_F(QueryManagerTest, OnlyTheFirstSessionKeyIsAdopted) {
    m_context->Session = 5;
    auto with_first = Upgrade(1);
    Answer(R"({"ssk":9,"fstssk":7,"tm":1700000123})");
    EXPECT_EQ(m_context->Session, 7);
    EXPECT_EQ(m_context->LastServerTime, 1700000123);
    auto with_ssk = Upgrade(2);
    EXPECT_EQ(SentJson(1)["ssk"], 7);
    Answer(R"({"ssk":9})");
    EXPECT_EQ(m_context->Session, 7);
    EXPECT_TRUE(with_ssk->resolved);
}

TEST_F(QueryManagerTest, WarningOfAnAnswerIsLogged) {
    auto outcome = Upgrade(1);
    Answer(R"({"warn":"slow down"})");
    EXPECT_TRUE(outcome->resolved);
    EXPECT_TRUE(LoggedWith("[QueryManager]  <-- Response Warning slow down [UnitUpgradeOperation] [1] [unit_upgrade]",
                           engine::LogType::Warning));
}

TEST_F(QueryManagerTest, TransferOutlivingTheServiceIsIgnored) {
    auto outcome = Upgrade(1);
    m_manager.reset();
    Frame();
    EXPECT_FALSE(outcome->resolved);
}

} // namespace
} // namespace network::testing

namespace network::testing {
namespace {

class GameNetworkTest : public NetworkFixture {};

TEST_F(GameNetworkTest, InitCreatesTheRequestServiceOnce) {
    GameNetwork network(m_engine, *m_context, Settings());
    EXPECT_EQ(network.GetQueryManager(), nullptr);
    network.Init();
    QueryManager* first = network.GetQueryManager();
    ASSERT_NE(first, nullptr);
    network.Init();
    EXPECT_EQ(network.GetQueryManager(), first);
    m_context->Reachable = false;
    EXPECT_FALSE(network.NetworkReachable());
}

TEST_F(GameNetworkTest, SaltMustKeepItsSixteenCharacterShape) {
    for (const char* salt : {"", "short", "ThisSaltIsTooLong1", "Bad salt 0123456", "Bad-salt-0123456"}) {
        SCOPED_TRACE(salt);
        QueryManagerSettings settings = Settings();
        settings.salt = salt;
        EXPECT_THROW(QueryManager(m_engine, *m_context, settings), std::invalid_argument);
    }
}

} // namespace
} // namespace network::testing
