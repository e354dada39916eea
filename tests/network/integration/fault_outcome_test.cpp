/*
 * Sends real requests to a loopback server that is told to spoil its answer to one action, then
 * checks the promise, the windows, the player's money, the request lock and the loader. SetUp
 * starts the server and signs the player in. A test then injects a fault before sending the
 * request, because the server has to know of it when the request arrives. Nothing moves until
 * frames are driven, so a test waits either for a window or for the promise to settle.
 */
#include "foundation/utils_versions.h"
#include "loopback_fixture.h"
#include "network/no_internet_exception.h"
#include "network/operations/bank_refresh_operation.h"
#include "network/server_logic_exception.h"

#include <optional>

namespace network::integration {
namespace {

using server::Fault;
using server::FaultKind;

class FaultOutcomeTest : public LoopbackFixture {
protected:
    void SetUp() override {
        m_server = &StartServer();
        // A failed ASSERT inside StartPlayer only returns from StartPlayer; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(StartPlayer(*m_server));
    }
    // The call is static, so what it clears belongs to the whole process and would outlive this
    // fixture.
    void TearDown() override { foundation::Utils::ForgetValidVersion(); }

    // Only queues the request: the promise stays pending until the caller drives frames.
    engine::Promise<std::shared_ptr<const BaseApiResponse>> AddMoney(int32_t count) {
        return Queries().RequestPromise(std::make_shared<TestAddItemOperation>(MONEY1, count));
    }

    // Borrowed: the fixture keeps the server in m_servers and destroys it in its destructor.
    server::GameServer* m_server = nullptr;
};

TEST_F(FaultOutcomeTest, DroppedAnswerIsSentAgainByteForByteFromTheWindowAndAppliedOnce) {
    const int64_t before = Money(*m_server);
    // The fault is used up by one request, so the re-send gets a normal answer.
    m_server->InjectFault(Fault{FaultKind::DropConnection, "test_get", "", 1});
    const auto added = AddMoney(7);

    // Waits for the window and not for the promise, which cannot settle before the window is
    // closed.
    ASSERT_TRUE(DriveUntil([&] { return !m_windows.shown.empty(); }));
    EXPECT_TRUE(m_windows.shown[0].no_connection);
    EXPECT_EQ(m_windows.shown[0].log_params["actions"], "test_get");
    EXPECT_TRUE(added.IsPending()) << "kept for the re-send";
    EXPECT_EQ(Money(*m_server), before + 7) << "the server applied it before the answer was lost";

    // Closing the window is what sends the kept request again.
    m_windows.CloseLatest();
    const auto answer = Resolved(added);
    ASSERT_TRUE(answer && answer->User && answer->User->Items);
    EXPECT_EQ(answer->User->Items->GetCount(MONEY1), static_cast<float>(before + 7))
        << "the re-send gets the answer of the one application";
    // Still 7 more and not 14: the server took the second request as a repeat of the first.
    EXPECT_EQ(Money(*m_server), before + 7);

    const std::vector<engine::HttpRequest> sent = SentActions("test_get");
    ASSERT_EQ(sent.size(), 2u);
    // Equal bytes mean the same sequence number and signature, so the re-send is the same action
    // and not a new one.
    EXPECT_EQ(sent[1].url, sent[0].url);
    EXPECT_EQ(sent[1].body, sent[0].body);
    EXPECT_EQ(HeldCount(QueryManager::REQUEST_LOCK_KEY), 0);
    EXPECT_EQ(m_loader.shows, m_loader.hides);
}

enum class Window { None, NoConnection, Error };

// One row of the table: the fault to inject and how the client is set up, followed by the outcome
// expected for the request it hits.
struct FaultCase {
    const char* name;
    FaultKind kind;
    std::string text;
    // The client gives up after one second, long before the held answer comes.
    bool short_timeout;
    Window window;
    // The error window's text key.
    std::string window_key;
    // The player presses the window's button, which sends the kept request again.
    bool retry;
    // Whether the first request ends resolved, counting a re-send where the row has one.
    bool resolves;
    // Error::Kind() of the rejection.
    std::string error_kind;
    // Empty when the rejection must not carry a ServerLogicException at all.
    std::optional<QueryErrorType> logic_type;
    std::string message_part;
    // Whether the server applied the action (exactly once).
    bool applied;
};

// Each fault hits the first of two queued requests; the second, waiting behind it, is what lets the error window
// show after an error answer, and it must go through whatever happened to the first.
TEST_F(FaultOutcomeTest, EveryFaultEndsInAClearOutcomeAndTheQueueMovesOn) {
    const std::string logic = ServerLogicException::KIND;
    const std::string general = QueryManager::ERROR_KIND;
    // The rows fall into groups. A time-out, a dropped connection and status 500 keep the request
    // for a re-send, which then resolves. Statuses 204 and 302 reject it without a window. An
    // unreadable body, an error text and a sequence error reject it and show the error window. A
    // newer version or another session key does not stop the answer from resolving. In each row
    // the action is applied exactly when the promise resolves.
    const FaultCase cases[] = {
        {"time-out", FaultKind::HoldAnswer, "", true, Window::NoConnection, "", true, true, "", {}, "", true},
        {"dropped connection",
         FaultKind::DropConnection,
         "",
         false,
         Window::NoConnection,
         "",
         true,
         true,
         "",
         {},
         "",
         true},
        {"status 500", FaultKind::Status500, "", false, Window::NoConnection, "", true, true, "", {}, "", true},
        {"status 204", FaultKind::Status204, "", false, Window::None, "", false, false, general, {}, "code=204", false},
        {"status 302",
         FaultKind::Redirect302,
         "",
         false,
         Window::None,
         "",
         false,
         false,
         general,
         {},
         "code=302",
         false},
        {"not JSON", FaultKind::NonJsonBody, "", false, Window::Error, QueryManager::GAME_LOGIC_KEY, false, false,
         logic, QueryErrorType::GameLogic, "", false},
        {"error text", FaultKind::ErrorText, "Maintenance", false, Window::Error, QueryManager::GAME_LOGIC_KEY, false,
         false, logic, QueryErrorType::GameLogic, "Maintenance", false},
        {"sequence error", FaultKind::SequenceError, "", false, Window::Error, QueryManager::SECOND_COPY_KEY, false,
         false, logic, QueryErrorType::SecondCopy, "Err seq", false},
        {"newer version", FaultKind::NewerVersion, "", false, Window::None, "", false, true, "", {}, "", true},
        {"other session key", FaultKind::OtherSessionKey, "", false, Window::None, "", false, true, "", {}, "", true},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The window checks below count exactly one or none, so windows of earlier rows have to
        // go.
        m_windows.shown.clear();
        Queries().SetDefaultRequestTimeout(c.short_timeout ? 1 : 15);
        const int64_t before = Money(*m_server);
        m_server->InjectFault(Fault{c.kind, "test_get", c.text, 1});

        const auto head = AddMoney(3);
        // Queued before any frame runs, so both requests are waiting when the fault strikes; that
        // is why the no-connection window lists "test_get,bank_show".
        const auto behind = Queries().RequestPromise(std::make_shared<BankRefreshOperation>());
        // These rows stay pending until the button is pressed, so settling the promise first would
        // only run into the frame cap.
        if (c.retry) {
            ASSERT_TRUE(DriveUntil([&] { return !m_windows.shown.empty(); }));
            EXPECT_TRUE(head.IsPending());
            m_windows.CloseLatest();
        }
        ASSERT_TRUE(Settle(head)) << "never a hang";
        ASSERT_TRUE(Settle(behind));
        EXPECT_TRUE(behind.IsResolved()) << behind.GetError().ToString();

        EXPECT_EQ(head.IsResolved(), c.resolves) << head.GetError().ToString();
        if (head.IsRejected()) {
            const engine::Error& error = head.GetError();
            EXPECT_EQ(error.Kind(), c.error_kind) << error.ToString();
            EXPECT_NE(error.Message().find(c.message_part), std::string::npos) << error.Message();
            EXPECT_FALSE(error.Message().empty());
            const auto* failure = ServerLogicException::From(error);
            // Checks both directions, and has to be an ASSERT because the comparison below
            // dereferences logic_type.
            ASSERT_EQ(failure != nullptr, c.logic_type.has_value());
            if (failure != nullptr) {
                EXPECT_EQ(failure->Type(), *c.logic_type);
            }
        }
        if (c.kind == FaultKind::OtherSessionKey) {
            const auto answer = head.Value();
            ASSERT_TRUE(answer->Ssk.has_value());
            EXPECT_NE(answer->Ssk, m_context->SessionKey()) << "the answer names another session";
            EXPECT_TRUE(m_context->SessionKey().has_value()) << "and leaves the game's own key alone";
        }
        if (c.kind == FaultKind::NewerVersion) {
            const auto answer = head.Value();
            ASSERT_TRUE(answer->Version.has_value());
            EXPECT_FALSE(foundation::Utils::CheckValidVersion(*answer->Version, m_context->AppVersion()))
                << "the answer asks for a version above the client's: " << *answer->Version;
        }

        switch (c.window) {
        case Window::None:
            EXPECT_TRUE(m_windows.shown.empty());
            break;
        case Window::NoConnection:
            ASSERT_EQ(m_windows.shown.size(), 1u);
            EXPECT_TRUE(m_windows.shown[0].no_connection);
            EXPECT_EQ(m_windows.shown[0].log_params["actions"], "test_get,bank_show");
            break;
        case Window::Error:
            ASSERT_EQ(m_windows.shown.size(), 1u);
            EXPECT_FALSE(m_windows.shown[0].no_connection);
            EXPECT_EQ(m_windows.shown[0].key, c.window_key);
            EXPECT_EQ(m_windows.shown[0].message, head.GetError().Message());
            // The request is already rejected here, so closing sends nothing again; it only
            // dismisses the window before the next row.
            m_windows.CloseLatest();
            break;
        }
        // In the rows with a re-send this also rules out a double application: the balance must
        // grow by 3, not by 6.
        EXPECT_EQ(Money(*m_server), c.applied ? before + 3 : before);
        EXPECT_EQ(HeldCount(QueryManager::REQUEST_LOCK_KEY), 0);
        EXPECT_EQ(m_loader.shows, m_loader.hides);
        // The time-out row leaves an answer held at the server. Releasing it and dropping leftover
        // faults keeps one row from affecting the next.
        m_server->ReleaseHeld();
        m_server->ClearFaults();
    }
}

// Without an error window nothing can send a failed request again: it is rejected at once.
TEST_F(FaultOutcomeTest, WithoutErrorWindowsATransferFailureRejectsWithNoInternet) {
    Queries().SetErrorWindows(nullptr);
    // The held answer does not come by itself, so this time-out decides how long that case takes:
    // one second.
    Queries().SetDefaultRequestTimeout(1);
    const struct {
        const char* name;
        FaultKind kind;
    } cases[] = {{"time-out", FaultKind::HoldAnswer}, {"status 500", FaultKind::Status500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server->InjectFault(Fault{c.kind, "test_get", "", 1});
        const auto failed = AddMoney(1);
        ASSERT_TRUE(Settle(failed));
        ASSERT_TRUE(failed.IsRejected());
        // A time-out and a status 500 end in the same kind of rejection, although the server did
        // answer in the second case.
        EXPECT_TRUE(NoInternetException::Is(failed.GetError())) << failed.GetError().ToString();
        EXPECT_EQ(HeldCount(QueryManager::REQUEST_LOCK_KEY), 0);
        m_server->ReleaseHeld();
    }
    // Both faults are used up by now, so this request shows that two rejections left the queue
    // able to go on.
    EXPECT_TRUE(Resolved(AddMoney(1))) << "the service still works";
}

} // namespace
} // namespace network::integration
