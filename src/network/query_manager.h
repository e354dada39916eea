#pragma once

#include "core/log_uploader.h"
#include "engine/disposable.h"
#include "engine/error.h"
#include "engine/http_client.h"
#include "engine/promise.h"
#include "engine/random.h"
#include "engine/reactive_property.h"
#include "network/base_response.h"
#include "network/query_error_type.h"
#include "network/request_bundle.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {
class Locker;
}

namespace engine {
class Engine;
}

namespace network {

class IBusyIndicator;
class IErrorWindows;
class IOperation;
class IRequestContext;
class IServerDataUpdater;

// Name-value pairs of a request URL's query, in order of first insertion.
using QueryParameters = std::vector<std::pair<std::string, std::string>>;
// Replaces the value of an existing key in place, or appends the pair.
void SetQueryParameter(QueryParameters& parameters, const std::string& key, std::string value);

struct QueryManagerSettings {
    // Appended to the JSON text for the signature only; 16 ASCII letters and digits, known to the server. Never
    // sent, never logged.
    std::string salt;
    // URL prefix the request file is appended to.
    std::string server;
    // Seconds; kept within the service's bounds like SetDefaultRequestTimeout.
    int default_request_timeout = 15;
    int attempts = 3;
    int bad_internet_timeout = 5;
    bool show_uid_in_get = true;
    // Seed of the "rnd" query values; drawn from the system when absent.
    std::optional<uint64_t> rnd_seed;
};

// The only road from the game to its server: one first-in-first-out queue with at most one request in flight,
// signed JSON requests, answers parsed into the operation's record and settled on the main thread, error windows
// with a byte-identical re-send, and a batch for fire-and-forget actions.
//
// Every request that takes the input lock and the loader gives exactly that back, once, when it finally
// settles; a request kept for a re-send gives nothing back yet. While an error window is open the locks are
// lifted; closing it puts back the other holders' keys and one hold for each request still waiting.
class QueryManager : public core::ILogUploader {
public:
    enum class LogType { COMMON = 0, CRASH = 1 };

    static constexpr const char* TAG = "[QueryManager] ";
    static constexpr const char* REQUEST_LOCK_KEY = "REQUEST_LOCK_KEY";
    static constexpr const char* SERVER_NOT_AVAILABLE = "server_not_available";
    static constexpr const char* SECOND_COPY_KEY = "second_game_copy";
    static constexpr const char* GAME_LOGIC_KEY = "game_logic_error";
    static constexpr const char* ERROR_SEQUENCE = "Err seq";
    static constexpr const char* ERROR_WINDOW_LOCK = "OpenConnectionErrorWindow";
    static constexpr const char* CANT_SEND = "Can't send";
    static constexpr const char* INVALID_PARAMETERS = "[QueryManager] Invalid parameters";
    static constexpr const char* OPERATION_IS_NULL = "[QueryManager] Operation is null";
    static constexpr const char* NO_REQUEST_OBJECT = "[QueryManager] Hasn't RequestObject";
    static constexpr const char* TOO_LONG_RESPONSE = "[Too Long Response String]";
    static constexpr std::size_t MAX_LOGGED_CHARACTERS = 8096;
    static constexpr std::size_t SALT_LENGTH = 16;
    static constexpr int MIN_REQUEST_TIMEOUT = 1;
    static constexpr int MAX_REQUEST_TIMEOUT = 300;
    // The kind of the general errors the service rejects with.
    static constexpr const char* ERROR_KIND = "QueryError";

    // The engine supplies the HTTP client, the frame clock for the bad-internet timer and outlives the service.
    QueryManager(engine::Engine& engine, IRequestContext& context, QueryManagerSettings settings);
    ~QueryManager() override;
    QueryManager(const QueryManager&) = delete;
    QueryManager& operator=(const QueryManager&) = delete;

    // Collaborators of higher layers; each may be absent (null), and is then skipped.
    void SetLocker(core::Locker* locker) { m_locker = locker; }
    void SetLoader(IBusyIndicator* loader) { m_loader = loader; }
    void SetErrorWindows(IErrorWindows* windows) { m_windows = windows; }
    void SetServerDataUpdater(IServerDataUpdater* updater) { m_data_updater = updater; }
    // The settings flag "need_show_loader_when_query_locks_screen", read at each request; true when unset.
    void SetShowLoaderWhenLocked(std::function<bool()> flag) { m_show_loader_flag = std::move(flag); }

    // Queues the operation; the promise resolves with its answer when "error" is empty, and rejects with
    // ServerLogicException, NoInternetException or a general error otherwise.
    template <class Op>
    engine::Promise<std::shared_ptr<const typename Op::ResponseType>> RequestPromise(std::shared_ptr<Op> operation,
                                                                                     bool need_lock = true) {
        using Response = typename Op::ResponseType;
        return RequestPromiseBase(std::move(operation), need_lock)
            .Then([](const std::shared_ptr<const BaseResponse>& response) {
                return std::static_pointer_cast<const Response>(response);
            });
    }
    engine::Promise<std::shared_ptr<const BaseResponse>> RequestPromiseBase(std::shared_ptr<IOperation> operation,
                                                                            bool need_lock = true);

    // Queues a fire-and-forget operation for the next batch; its own events are never raised.
    void MultiRequest(std::shared_ptr<IOperation> operation);

    // Resolves once no numbered request of the current run is waiting for its answer (at once when none is),
    // or at the next reset.
    engine::Promise<void> WaitForLastAnswers();
    void LockNewRequestsQueue() { m_can_add_new_request = false; }
    void UnlockNewRequestsQueue() { m_can_add_new_request = true; }
    // Stops all sending until ResetManager.
    void Invalidate() { m_is_valid = false; }
    // Keeps only the queue's head, numbers from 1 again, accepts requests, ends any wait.
    void ResetManager();
    bool IsLastSequenceGot() const { return m_sequence == m_last_got_sequence + 1; }

    // Server + request file + "?" + the escaped pairs, with a fresh "rnd" and the player's uid.
    std::string GetRequest(std::string_view request_file, QueryParameters parameters = {});

    // One gzip-compressed, unsigned upload outside the queue; nothing for an empty text.
    void SendLog(LogType type, std::string_view log_text, std::string_view name = {});
    // The logger's upload interface.
    void SendLog(core::LogUploadKind kind, const std::string& text, const std::optional<std::string>& name) override;
    static std::string Zip(std::string_view text);

    const std::string& Server() const { return m_server; }
    void SetServer(std::string server) { m_server = std::move(server); }
    bool IsValid() const { return m_is_valid; }
    engine::Promise<void> OnConnect() const { return m_on_connect; }
    const engine::ReadOnlyReactiveProperty<bool>& IsGoodInternet() const { return m_is_good_internet; }
    int DefaultRequestTimeout() const { return m_default_request_timeout; }
    // Kept within MIN_REQUEST_TIMEOUT..MAX_REQUEST_TIMEOUT seconds, with a warning naming both values when it is not:
    // a transfer without a time-out would hold the queue for ever.
    void SetDefaultRequestTimeout(int seconds);
    int Attempts() const { return m_attempts; }
    void SetAttempts(int attempts) { m_attempts = attempts; }
    int BadInternetTimeout() const { return m_bad_internet_timeout; }
    void SetBadInternetTimeout(int seconds) { m_bad_internet_timeout = seconds; }
    bool ShowUidInGet() const { return m_show_uid_in_get; }
    void SetShowUidInGet(bool show) { m_show_uid_in_get = show; }

    // State for the reload path and diagnostics.
    std::size_t QueueSize() const { return m_queue.size(); }
    std::size_t PendingMultiCount() const { return m_queue_multi.size(); }
    bool IsMultiRequestProcessing() const { return m_multi_in_flight; }
    bool IsInProcess() const { return m_in_process; }
    bool CanAddNewRequests() const { return m_can_add_new_request; }
    uint32_t NextSequence() const { return m_sequence; }
    uint32_t LastGotSequence() const { return m_last_got_sequence; }
    std::size_t OutstandingNumberedRequests() const { return m_outstanding_numbered; }

private:
    using BundlePtr = std::shared_ptr<RequestBundle>;

    static engine::Error GeneralError(std::string message);

    BundlePtr BuildBundle(const std::shared_ptr<IOperation>& operation);
    uint32_t GetSequence(bool log_line);
    void Process();
    void StartTransfer(const BundlePtr& bundle);
    void OnTransferComplete(const BundlePtr& bundle, const engine::HttpResponse& response);
    void HandleAnswer(const BundlePtr& bundle, const std::string& body);
    bool HandleConnectionFailure(const engine::HttpResponse* transfer);
    void ErrorPath(const engine::HttpResponse* transfer, QueryErrorType type, const std::string& message,
                   bool log_line);
    void ShowWindow(QueryErrorType type, const std::string& message, int64_t response_code);
    void OnErrorWindowClosed(uint64_t generation);
    void RestoreLocks();
    void CheckMultiQuery(bool force);

    void TakeLock(RequestBundle& bundle, bool need_lock);
    void Release(RequestBundle& bundle);
    // Gives back what the request holds and takes it off the outstanding count; only the first call counts.
    void Settle(RequestBundle& bundle);
    void Reject(const BundlePtr& bundle, const engine::Error& error);
    void RemoveFromQueue(const BundlePtr& bundle);
    void CheckWait();
    bool AnyQueued(bool (*test)(const OperationOptions&)) const;
    bool CanShowWindows() const { return m_windows != nullptr; }
    void OnFrame();

    engine::Engine& m_engine;
    IRequestContext& m_context;
    std::string m_salt;
    std::string m_server;
    int m_default_request_timeout;
    int m_attempts;
    int m_bad_internet_timeout;
    bool m_show_uid_in_get;
    engine::Random m_rnd;

    core::Locker* m_locker = nullptr;
    IBusyIndicator* m_loader = nullptr;
    IErrorWindows* m_windows = nullptr;
    IServerDataUpdater* m_data_updater = nullptr;
    std::function<bool()> m_show_loader_flag;

    std::deque<BundlePtr> m_queue;
    bool m_in_process = false;
    engine::HttpRequestId m_transfer_id = 0;
    double m_transfer_started_at = 0.0;
    uint32_t m_sequence = 1;
    uint32_t m_last_got_sequence = 0;
    uint64_t m_epoch = 0;
    std::size_t m_outstanding_numbered = 0;
    bool m_can_add_new_request = true;
    bool m_is_waiting_for_last_answer = false;
    std::optional<engine::Promise<void>> m_wait_for_last_answer;
    std::vector<std::shared_ptr<IOperation>> m_queue_multi;
    bool m_multi_in_flight = false;
    bool m_is_valid = true;
    engine::Promise<void> m_on_connect = engine::Promise<void>::Resolved();
    engine::ReactiveProperty<bool> m_is_good_internet{true};

    bool m_locks_lifted = false;
    std::vector<std::string> m_saved_locks;
    // While the locks are lifted: a holder's release drops its stashed hold, so the close does not take it again.
    engine::Disposable m_release_watch;
    uint64_t m_window_generation = 0;

    int m_frame_callback = 0;
    // Completions check it, so a transfer that outlives the service does nothing.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace network
