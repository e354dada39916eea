/*
 * Sends game requests to the server one at a time and delivers their answers through promises.
 * RequestPromiseBase fills a request, BuildBundle numbers, serialises and signs it, and Process
 * sends the head of the queue. OnTransferComplete then settles the bundle or keeps the queue for a
 * resend after an error window. Input locks and the loader follow the bundles, and an epoch
 * counter separates requests numbered before and after ResetManager. Fire-and-forget actions are
 * gathered into batches, while log uploads bypass the queue.
 */
#include "network/query_manager.h"

#include "core/game_logger.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/gzip.h"
#include "engine/hash.h"
#include "engine/json.h"
#include "network/base_api_multi_request.h"
#include "network/base_api_request.h"
#include "network/base_api_response.h"
#include "network/busy_indicator.h"
#include "network/error_windows.h"
#include "network/log_redaction.h"
#include "network/no_internet_exception.h"
#include "network/operations/multi_request_operation.h"
#include "network/request_context.h"
#include "network/server_data_updater.h"
#include "network/server_logic_exception.h"
#include "network/url_escape.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <random>
#include <stdexcept>

namespace network {

namespace {

using core::GameLogger;

// One below the largest 32-bit int, so the MAX_RND + 1 that GetRequest computes still fits an int.
constexpr int MAX_RND = 2147483646;

uint64_t SeedFromSystem() {
    std::random_device device;
    // Joins two draws into one 64-bit seed. The cast comes before the shift, because shifting a
    // 32-bit value by 32 is undefined.
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

bool IsValidSalt(const std::string& salt) {
    // The cast to unsigned char is needed: std::isalnum has undefined behaviour for a negative
    // char.
    return salt.size() == QueryManager::SALT_LENGTH &&
           std::all_of(salt.begin(), salt.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The result names the service logs and reports; time-outs and TLS failures are connection errors, an answer over
// the size limit is a data-processing error.
std::string ResultName(engine::HttpResultKind kind) {
    switch (kind) {
    case engine::HttpResultKind::Timeout:
    case engine::HttpResultKind::TlsError:
        return "ConnectionError";
    case engine::HttpResultKind::TooLarge:
        return "DataProcessingError";
    default:
        return engine::HttpResultKindName(kind);
    }
}

// The operation's text for log lines, taken on first use: it no longer changes once the request is numbered.
const std::string& TextOf(RequestBundle& bundle) {
    if (bundle.Text.empty()) {
        bundle.Text = bundle.Operation->ToString();
    }
    return bundle.Text;
}

// An out-of-range value is not refused: it is replaced by the nearer limit and reported, so
// callers can go on with the result.
int ClampedTimeout(int seconds) {
    const int clamped = std::clamp(seconds, QueryManager::MIN_REQUEST_TIMEOUT, QueryManager::MAX_REQUEST_TIMEOUT);
    if (clamped != seconds) {
        GameLogger::warning(std::string(QueryManager::TAG) + "request time-out " + std::to_string(seconds) +
                            " s is outside " + std::to_string(QueryManager::MIN_REQUEST_TIMEOUT) + "-" +
                            std::to_string(QueryManager::MAX_REQUEST_TIMEOUT) + " s; using " +
                            std::to_string(clamped) + " s");
    }
    return clamped;
}

// Decides which results take the connection-failure path in OnTransferComplete. A completed
// transfer with a status other than 200 is not one of them and is rejected on its own.
bool IsConnectionFailure(engine::HttpResultKind kind) {
    switch (kind) {
    case engine::HttpResultKind::ConnectionError:
    case engine::HttpResultKind::ProtocolError:
    case engine::HttpResultKind::Timeout:
    case engine::HttpResultKind::TlsError:
    case engine::HttpResultKind::TooLarge:
        return true;
    default:
        return false;
    }
}

} // namespace

// Keeps a key unique: an existing entry gets the new value and stays in its place, a new key goes
// to the end. GetRequest relies on this when SendLog has already set "uid".
void SetQueryParameter(QueryParameters& parameters, const std::string& key, std::string value) {
    for (auto& [name, current] : parameters) {
        if (name == key) {
            current = std::move(value);
            return;
        }
    }
    parameters.emplace_back(key, std::move(value));
}

QueryManager::QueryManager(engine::Engine& engine, IRequestContext& context, QueryManagerSettings settings)
    : m_engine(engine), m_context(context), m_salt(std::move(settings.salt)), m_server(std::move(settings.server)),
      m_default_request_timeout(ClampedTimeout(settings.default_request_timeout)), m_attempts(settings.attempts),
      m_bad_internet_timeout(settings.bad_internet_timeout), m_show_uid_in_get(settings.show_uid_in_get),
      m_rnd(settings.rnd_seed ? *settings.rnd_seed : SeedFromSystem()) {
    // Checked before the frame callback is registered. The destructor does not run when a
    // constructor throws, so a callback registered earlier would be left pointing at a dead
    // object.
    if (!IsValidSalt(m_salt)) {
        throw std::invalid_argument("QueryManager: the signing salt must be 16 ASCII letters and digits");
    }
    m_frame_callback = m_engine.AddStageCallback(engine::FrameStage::AfterUpdate, [this] { OnFrame(); });
}

// The order matters. m_life is reset before the transfer is cancelled, so a completion that still
// runs finds its token expired and does not touch this object. Removing the frame callback
// likewise ends the calls to OnFrame.
QueryManager::~QueryManager() {
    m_release_watch.Dispose();
    m_engine.RemoveStageCallback(m_frame_callback);
    m_life.reset();
    if (m_in_process) {
        m_engine.Http().Cancel(m_transfer_id);
    }
}

// Read when a transfer starts, so a transfer already running keeps its old limit.
void QueryManager::SetDefaultRequestTimeout(int seconds) {
    m_default_request_timeout = ClampedTimeout(seconds);
}

engine::Error QueryManager::GeneralError(std::string message) {
    return engine::Error(ERROR_KIND, std::move(message));
}

// Problems come back as a rejected promise, not as an exception. The checks are ordered so that a
// refused request has taken no lock, no sequence number and no place in the queue.
engine::Promise<std::shared_ptr<const BaseResponse>>
QueryManager::RequestPromiseBase(std::shared_ptr<IOperation> operation, bool need_lock) {
    using Result = engine::Promise<std::shared_ptr<const BaseResponse>>;
    if (!m_can_add_new_request) {
        return Result::Rejected(GeneralError(CANT_SEND));
    }
    // Parameter errors are found before anything is locked.
    if (m_server.empty()) {
        return Result::Rejected(GeneralError(INVALID_PARAMETERS));
    }
    if (!operation) {
        return Result::Rejected(GeneralError(OPERATION_IS_NULL));
    }
    const std::shared_ptr<BaseRequest> request = operation->RequestRecord();
    if (!request) {
        return Result::Rejected(GeneralError(NO_REQUEST_OBJECT));
    }
    request->FillFromContext(m_context);

    // Gathered actions are flushed first, even while another batch is in flight, so they go out
    // ahead of this request. During a wait for the last answers they stay where they are.
    CheckMultiQuery(true);

    BundlePtr bundle;
    // Building comes before TakeLock, so a request that cannot be serialised leaves no lock held
    // and no loader on screen.
    try {
        bundle = BuildBundle(operation);
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + "Request not built " + operation->ToString() + ": " + e.what());
        return Result::Rejected(GeneralError(e.what()));
    }
    TakeLock(*bundle, need_lock);
    Result result = bundle->Result;
    m_queue.push_back(bundle);
    // May reject at once when the network is unreachable, so the promise returned below can
    // already be settled.
    Process();
    return result;
}

void QueryManager::TakeLock(RequestBundle& bundle, bool need_lock) {
    if (!need_lock || m_locker == nullptr) {
        return;
    }
    // Noted even while an error window has the locks lifted. The real lock is then not taken here;
    // RestoreLocks takes it when the window closes, once for every queued bundle with this mark.
    bundle.HoldsLock = true;
    if (!m_locks_lifted) {
        m_locker->Lock(std::string(REQUEST_LOCK_KEY));
    }
    // Reached only when a lock was asked for and a locker is set. Without a flag function the
    // loader is shown.
    if (m_loader != nullptr && (!m_show_loader_flag || m_show_loader_flag())) {
        bundle.ShowsLoader = true;
        m_loader->Show();
    }
}

// Gives back just what TakeLock marked on this bundle. The marks are cleared before the calls, so
// a second Release does nothing and the counted holds stay balanced.
void QueryManager::Release(RequestBundle& bundle) {
    if (bundle.HoldsLock) {
        bundle.HoldsLock = false;
        // While the locks are lifted ClearAllLocks has already dropped this hold; clearing the
        // mark is enough to keep RestoreLocks from taking it again.
        if (!m_locks_lifted && m_locker != nullptr) {
            m_locker->Unlock(std::string(REQUEST_LOCK_KEY));
        }
    }
    if (bundle.ShowsLoader) {
        bundle.ShowsLoader = false;
        if (m_loader != nullptr) {
            m_loader->Hide(false);
        }
    }
}

// Ends a bundle's part in the bookkeeping, once: later calls return at the Settled test.
void QueryManager::Settle(RequestBundle& bundle) {
    if (bundle.Settled) {
        return;
    }
    bundle.Settled = true;
    Release(bundle);
    // Only numbered requests of the current epoch count. ResetManager sets the counter to 0, so if
    // a bundle of epoch 3 settles in epoch 4, it must not reduce the count of the new requests.
    if (bundle.SequenceNumber != 0 && bundle.Epoch == m_epoch && m_outstanding_numbered > 0) {
        --m_outstanding_numbered;
    }
    CheckWait();
}

void QueryManager::CheckWait() {
    if (m_is_waiting_for_last_answer && m_wait_for_last_answer && m_outstanding_numbered == 0) {
        // Works on a copy of the promise handle, because a callback run by Resolve may call
        // ResetManager, which empties the member.
        const engine::Promise<void> wait = *m_wait_for_last_answer;
        if (wait.IsPending()) {
            wait.Resolve();
        }
    }
}

// Settles first, so the lock and the loader are gone before the operation and the caller react;
// either may send a new request from its callback.
void QueryManager::Reject(const BundlePtr& bundle, const engine::Error& error) {
    Settle(*bundle);
    bundle->Operation->OnError(error);
    bundle->Result.Reject(error);
}

// Prepares everything the transfer needs. The steps depend on each other: the number must be in
// the record before it is serialised, and the signature is made from the finished text. An
// exception leaves the bundle uncounted and goes to RequestPromiseBase.
QueryManager::BundlePtr QueryManager::BuildBundle(const std::shared_ptr<IOperation>& operation) {
    const bool debug = GameLogger::DebugWanted();
    auto bundle = std::make_shared<RequestBundle>();
    bundle->Operation = operation;
    bundle->Options = operation->Options();
    bundle->MaxResponseBytes = operation->MaxResponseBytes();
    bundle->Epoch = m_epoch;
    bundle->Uri = GetRequest(operation->GetRequestFile());

    const std::shared_ptr<BaseRequest> request = operation->RequestRecord();
    request->PrepareToSend(m_context);
    // Requests of another kind get no sequence number. Their SequenceNumber of 0 tells Settle that
    // they were not counted as outstanding.
    auto* api = dynamic_cast<BaseApiRequest*>(request.get());
    if (api != nullptr) {
        bundle->Action = api->Action;
        bundle->SequenceNumber = GetSequence(debug);
        api->Sequence = bundle->SequenceNumber;
    }
    // TextOf caches its result, so it must not be called before the sequence number is set in the
    // record.
    if (api != nullptr && debug) {
        GameLogger::debug(std::string(TAG) + "--> Operation ready " + TextOf(*bundle));
    }
    engine::json::Json json;
    try {
        json = request->ToJson();
        bundle->JsonRequestString = engine::json::Dump(json);
    } catch (...) {
        // A number the server never sees would break its sequence check: give it back.
        if (api != nullptr && m_sequence == bundle->SequenceNumber + 1) {
            // Possible only while no later number was handed out: after taking 7 the counter is 8,
            // which equals 7 + 1, so it goes back to 7.
            m_sequence = bundle->SequenceNumber;
        }
        throw;
    }
    if (api != nullptr) {
        // Counted only once serialising has succeeded; the matching decrement is in Settle.
        ++m_outstanding_numbered;
    }
    std::string signed_text;
    signed_text.reserve(bundle->JsonRequestString.size() + m_salt.size());
    signed_text.append(bundle->JsonRequestString).append(m_salt);
    // The signature covers the JSON text followed by the salt. StartTransfer sends the same
    // string, so any change to JsonRequestString after this point would make the two disagree.
    bundle->Signature = engine::Md5Hex(signed_text);
    if (!debug) {
        return bundle;
    }
    // The record's own JSON, so the log line does not parse the text just written.
    std::string logged_request = LogRedaction::RedactedDump(std::move(json));
    if (LogRedaction::CharacterCount(logged_request) > MAX_LOGGED_CHARACTERS) {
        logged_request = LogRedaction::Truncate(logged_request, MAX_LOGGED_CHARACTERS);
    }
    const std::string& text = TextOf(*bundle);
    std::string line;
    line.reserve(64 + bundle->Uri.size() + text.size() + logged_request.size());
    line.append(TAG).append("--> Request ").append(bundle->Uri).append(" ").append(text).append("\r\n");
    line.append(logged_request);
    GameLogger::debug(line);
    return bundle;
}

uint32_t QueryManager::GetSequence(bool log_line) {
    // Returns the value before the increment, so the first number after ResetManager is 1.
    const uint32_t number = m_sequence++;
    if (log_line) {
        GameLogger::debug(std::string(TAG) + "--> Got sequence [" + std::to_string(number) + "]");
    }
    return number;
}

// Builds the full address from the server, the file and the parameters, for example a file
// followed by "?rnd=5&uid=12". Only values are escaped, so keys must be plain URL text. The uid is
// added only when the setting asks for it and the player has one.
std::string QueryManager::GetRequest(std::string_view request_file, QueryParameters parameters) {
    SetQueryParameter(parameters, "rnd", std::to_string(m_rnd.Range(1, MAX_RND + 1)));
    if (m_show_uid_in_get) {
        if (const std::optional<PlayerIdentity> player = m_context.Player(); player && !player->Uid.empty()) {
            SetQueryParameter(parameters, "uid", player->Uid);
        }
    }
    std::size_t length = m_server.size() + request_file.size();
    for (const auto& [key, value] : parameters) {
        // The extra 2 stands for the "?" or "&" before the key and the "=" after it.
        length += key.size() + value.size() + 2;
    }
    std::string url;
    // Escaping may lengthen a value; the room for a few escapes saves growing the text for most addresses.
    url.reserve(length + 16);
    url.append(m_server).append(request_file);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        url.append(i == 0 ? "?" : "&").append(parameters[i].first).append("=");
        url.append(EscapeDataString(parameters[i].second));
    }
    return url;
}

// Can be called at any time: it does nothing while a transfer runs or the queue is empty. The head
// stays in the queue during its transfer and is removed when the outcome is known, which is what
// makes a resend possible.
void QueryManager::Process() {
    if (!m_is_valid || m_in_process || m_queue.empty()) {
        return;
    }
    const BundlePtr head = m_queue.front();
    // With no network the queue is handled without a transfer. When no queued request wants the
    // internet check, the call returns false and the transfer is tried anyway.
    if (!m_context.NetworkReachable() && HandleConnectionFailure(nullptr)) {
        return;
    }
    StartTransfer(head);
}

void QueryManager::StartTransfer(const BundlePtr& bundle) {
    engine::HttpRequest request;
    request.method = "POST";
    request.url = bundle->Uri;
    // The signature comes directly before the JSON, with no separator; an MD5 in hex is 32
    // characters long, so the text starts after those.
    request.body = bundle->Signature + bundle->JsonRequestString;
    request.content_type = "application/json";
    request.timeout_ms = m_default_request_timeout * 1000;
    request.max_response_bytes = bundle->MaxResponseBytes;

    // Raised before Send, so another call to Process cannot start a second transfer.
    m_in_process = true;
    m_transfer_started_at = m_engine.Time().unscaled_time;
    if (GameLogger::DebugWanted()) {
        GameLogger::debug(std::string(TAG) + "--> SendWebRequest " + bundle->Uri);
    }
    // The completion holds only a weak token of this object and tests it before using the captured
    // pointer. It also holds the bundle, which therefore outlives its place in the queue.
    std::weak_ptr<int> life = m_life;
    m_transfer_id = m_engine.Http().Send(std::move(request), [this, life, bundle](const engine::HttpResponse& r) {
        if (!life.expired()) {
            OnTransferComplete(bundle, r);
        }
    });
}

// Reports a slow connection without ending the transfer. With a limit of 5 seconds and a start at
// 100.0, the flag falls on the first frame at 105.0 or later. Unscaled time keeps this independent
// of the game's time scale, and testing the flag first makes it fall once per transfer.
void QueryManager::OnFrame() {
    if (m_in_process && m_is_good_internet.Value() &&
        m_engine.Time().unscaled_time - m_transfer_started_at >= static_cast<double>(m_bad_internet_timeout)) {
        m_is_good_internet.SetValue(false);
    }
}

void QueryManager::RemoveFromQueue(const BundlePtr& bundle) {
    auto it = std::find(m_queue.begin(), m_queue.end(), bundle);
    if (it != m_queue.end()) {
        m_queue.erase(it);
    }
}

void QueryManager::OnTransferComplete(const BundlePtr& bundle, const engine::HttpResponse& response) {
    if (GameLogger::DebugWanted()) {
        GameLogger::debug(std::string(TAG) + "SendRequest Completed. Result=" + ResultName(response.kind) +
                          "; code=" + std::to_string(response.status));
    }
    // Cleared before any callback runs, since those may queue a request and call Process
    // themselves.
    m_in_process = false;
    m_transfer_id = 0;
    // Any completion, a failed one too, ends the slow state that OnFrame may have set.
    m_is_good_internet.SetValue(true);

    if (response.kind == engine::HttpResultKind::Success && response.status == 200) {
        RemoveFromQueue(bundle);
        HandleAnswer(bundle, response.body);
    } else if (IsConnectionFailure(response.kind)) {
        // The failed bundle is still queued here, so it is kept or rejected together with the
        // others. On true the queue has been dealt with, and a kept one waits for the error window
        // to close, so Process is not called.
        if (HandleConnectionFailure(&response)) {
            return;
        }
        RemoveFromQueue(bundle);
        Reject(bundle, NoInternetException::Make(NoInternetException::OutcomeOf(response, m_default_request_timeout)));
    } else {
        // Covers what is left, such as a finished transfer with status 500; only this request
        // fails and the queue goes on.
        RemoveFromQueue(bundle);
        Reject(bundle, GeneralError(ResultName(response.kind) + " code=" + std::to_string(response.status)));
    }
    // Moves on to the next request. If a callback has already started one, this call returns at
    // once.
    Process();
}

// Turns the body into a response record and settles the request. The bundle has left the queue by
// now. An error text inside the answer counts as a failure although the transfer itself succeeded.
void QueryManager::HandleAnswer(const BundlePtr& bundle, const std::string& body) {
    const std::shared_ptr<IOperation>& operation = bundle->Operation;
    // Parsed once, for the log line and the answer record both.
    std::optional<engine::json::Json> parsed;
    std::string parse_error;
    if (!operation->TakesRawText()) {
        parsed = engine::json::TryParse(body, &parse_error);
    }
    if (GameLogger::DebugWanted()) {
        const bool too_long = LogRedaction::CharacterCount(body) >= MAX_LOGGED_CHARACTERS;
        const std::string& text = TextOf(*bundle);
        std::string line;
        line.reserve(64 + text.size() + (too_long ? 0 : body.size()));
        line.append(TAG).append("<-- Response ").append(text).append("\r\n");
        // The branches decide how much of the body reaches the log: a fixed text when it is too
        // long, the body when it holds no secrets, otherwise a redacted form. Raw-text operations
        // have no parsed JSON, so theirs is redacted as text.
        if (too_long) {
            line.append(TOO_LONG_RESPONSE);
        } else if (!LogRedaction::MayHoldSecrets(body)) {
            line.append(body);
        } else if (parsed) {
            line.append(LogRedaction::RedactedDump(*parsed));
        } else {
            line.append(LogRedaction::Redact(body));
        }
        GameLogger::debug(line);
    }
    // An answer to a request numbered before the last reset says nothing about the new numbering.
    if (bundle->Epoch == m_epoch) {
        m_last_got_sequence = std::max(m_last_got_sequence, bundle->SequenceNumber);
    }

    std::shared_ptr<BaseResponse> response;
    try {
        if (operation->TakesRawText()) {
            response = operation->ParseResponse(body, m_context);
        } else if (parsed) {
            response = operation->ReadResponse(*parsed, body, m_context);
        } else {
            throw engine::json::JsonError(parse_error);
        }
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + "Response parse error " + TextOf(*bundle) + ": " + e.what());
        // An unreadable answer becomes an error response, so it takes the same path below as an
        // error reported by the server.
        response = operation->MakeErrorResponse(e.what());
    }

    if (!response->WarningText().empty()) {
        GameLogger::warning(std::string(TAG) + " <-- Response Warning " + response->WarningText() + " " +
                            TextOf(*bundle));
    }
    const std::string error = response->ErrorText();
    if (error.empty()) {
        // Settled before the callbacks, so the lock is free when they run. The operation sees the
        // response before the code waiting on the promise does.
        Settle(*bundle);
        operation->OnResponse(response);
        bundle->Result.Resolve(response);
        return;
    }
    const QueryErrorType type =
        error.find(ERROR_SEQUENCE) != std::string::npos ? QueryErrorType::SecondCopy : QueryErrorType::GameLogic;
    // The failed request gives its lock back before any window takes the locks over.
    Settle(*bundle);
    engine::HttpResponse transfer;
    // ErrorPath needs only the status, so a fresh response record with the known 200 stands in for
    // the real transfer.
    transfer.status = 200;
    ErrorPath(&transfer, type, error, true);
    const engine::Error failure = ServerLogicException::Make(error, type, response);
    operation->OnError(failure);
    bundle->Result.Reject(failure);
}

// Takes a plain function pointer, so the tests passed in cannot capture anything. For an empty
// queue the result is false.
bool QueryManager::AnyQueued(bool (*test)(const OperationOptions&)) const {
    return std::any_of(m_queue.begin(), m_queue.end(), [test](const BundlePtr& b) { return test(b->Options); });
}

// Handles a lost connection for the whole queue. False means no queued request wants the internet
// check and the caller must go on by itself; true means the queue was kept or rejected here. A
// null transfer says that none was started.
bool QueryManager::HandleConnectionFailure(const engine::HttpResponse* transfer) {
    if (!AnyQueued([](const OperationOptions& o) { return o.NeedCheckInternet; })) {
        return false;
    }
    const std::string text = std::string(TAG) + NoInternetException::MESSAGE;
    GameLogger::warning(text);
    ErrorPath(transfer, QueryErrorType::Network, text, false);
    // One queued request that wants both the window and a resend keeps the whole queue, including
    // requests that asked for neither. They stay pending until OnErrorWindowClosed calls Process.
    const bool keep = CanShowWindows() && AnyQueued([](const OperationOptions& o) {
                          return o.NeedShowWindowError && o.NeedSendRequestOnErrorClose;
                      });
    if (keep) {
        return true;
    }
    // The queue is emptied before the loop, because a callback run by Reject may add a new
    // request, which must not be rejected with the old ones or disturb the loop. The clear gives
    // the moved-from deque a known state.
    std::deque<BundlePtr> rejected = std::move(m_queue);
    m_queue.clear();
    const std::string outcome =
        transfer != nullptr ? NoInternetException::OutcomeOf(*transfer, m_default_request_timeout) : std::string();
    for (const BundlePtr& bundle : rejected) {
        Reject(bundle, NoInternetException::Make(outcome));
    }
    return true;
}

void QueryManager::ErrorPath(const engine::HttpResponse* transfer, QueryErrorType type, const std::string& message,
                             bool log_line) {
    // The busy overlay goes also for requests kept for a resend, or it would cover the window that answers them.
    for (const BundlePtr& queued : m_queue) {
        if (queued->ShowsLoader) {
            // Clearing the mark keeps Release from hiding the loader a second time for this
            // bundle.
            queued->ShowsLoader = false;
            if (m_loader != nullptr) {
                m_loader->Hide(false);
            }
        }
    }
    // -1 tells the window's log parameters that there was no transfer.
    const int64_t response_code = transfer != nullptr ? transfer->status : -1;
    // HandleConnectionFailure has already logged its warning and passes false; HandleAnswer passes
    // true.
    if (log_line) {
        const std::string line = std::string(TAG) + "Query Error [" + QueryErrorTypeName(type) + "]: " + message;
        if (type == QueryErrorType::GameLogic) {
            GameLogger::error(line);
        } else {
            GameLogger::warning(line);
        }
    }
    if (CanShowWindows() && AnyQueued([](const OperationOptions& o) { return o.NeedShowWindowError; })) {
        m_windows->HolderSetTopOrder();
        ShowWindow(type, message, response_code);
    }
}

// Lifts the input locks so that the player can use the window, then shows the one that fits the
// error type. Closing it leads to OnErrorWindowClosed, which puts the locks back.
void QueryManager::ShowWindow(QueryErrorType type, const std::string& message, int64_t response_code) {
    if (m_locker != nullptr) {
        // Our own holds are counted per request; only the other holders' keys are kept for the close.
        for (const std::string& key : m_locker->GetAllLocks()) {
            if (key != REQUEST_LOCK_KEY) {
                m_saved_locks.push_back(key);
            }
        }
        // From here on TakeLock and Release only change the marks on their bundles, until
        // RestoreLocks clears this flag.
        m_locks_lifted = true;
        if (m_release_watch.IsDisposed()) {
            // Other holders may give up their locks while the window is open, and those must not
            // be taken again on closing. With "a", "a" and "b" saved, one release of "a" leaves
            // "a" and "b", while a release of all of "a" leaves "b".
            m_release_watch = m_locker->OnRelease().Subscribe([this](const core::Locker::Release& release) {
                if (release.all) {
                    std::erase(m_saved_locks, release.key);
                } else if (auto found = std::find(m_saved_locks.begin(), m_saved_locks.end(), release.key);
                           found != m_saved_locks.end()) {
                    m_saved_locks.erase(found);
                }
            });
        }
        m_locker->ClearAllLocks();
    }

    // Both lists follow the queue order, so the entries at the same position belong to the same
    // request: for two requests, "info,uname" goes with their two rnd values.
    std::string actions;
    std::string rnds;
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        if (i > 0) {
            actions += ",";
            rnds += ",";
        }
        actions += m_queue[i]->Action;
        rnds += m_queue[i]->GetRnd();
    }
    engine::json::Json log_params = engine::json::Json::object();
    log_params["actions"] = actions;
    log_params["rnds"] = rnds;
    log_params["responseCode"] = response_code;

    // Gives this window its own number. If window 4 is replaced by window 5, the close of 4 finds
    // 5 in the counter and is ignored.
    const uint64_t generation = ++m_window_generation;
    std::weak_ptr<int> life = m_life;
    auto on_close = [this, life, generation] {
        if (!life.expired()) {
            OnErrorWindowClosed(generation);
        }
    };
    switch (type) {
    case QueryErrorType::Network:
        m_windows->ShowNoConnection(on_close, log_params);
        break;
    case QueryErrorType::Server:
        m_windows->ShowError(SERVER_NOT_AVAILABLE, message, on_close, log_params);
        break;
    case QueryErrorType::SecondCopy:
        m_windows->ShowError(SECOND_COPY_KEY, message, on_close, log_params);
        break;
    case QueryErrorType::Version:
    case QueryErrorType::GameLogic:
        m_windows->ShowError(GAME_LOGIC_KEY, message, on_close, log_params);
        break;
    }
}

void QueryManager::OnErrorWindowClosed(uint64_t generation) {
    // A window that a later one replaced hands its close over to that one.
    if (generation != m_window_generation) {
        return;
    }
    // Locks come back before the resend, so the bundles that are still queued hold theirs while
    // Process works on them.
    RestoreLocks();
    if (m_windows != nullptr) {
        m_windows->RemoveAllNewWindowsCreationAvailableLocks(ERROR_WINDOW_LOCK);
        m_windows->HolderSetBaseOrder();
    }
    // Process starts with the head of the queue, whichever request asked for the resend.
    if (AnyQueued([](const OperationOptions& o) { return o.NeedSendRequestOnErrorClose; })) {
        Process();
    }
}

void QueryManager::RestoreLocks() {
    if (!m_locks_lifted) {
        return;
    }
    // The flag goes down before the locks are taken again, so a later Release really unlocks.
    m_locks_lifted = false;
    m_release_watch.Dispose();
    // Collects the other holders' saved keys and one request key for each marked bundle still
    // queued. One saved key and two such bundles give three keys, which keeps one hold per request
    // for Release to undo.
    std::vector<std::string> keys = std::move(m_saved_locks);
    m_saved_locks.clear();
    for (const BundlePtr& bundle : m_queue) {
        if (bundle->HoldsLock) {
            keys.emplace_back(REQUEST_LOCK_KEY);
        }
    }
    if (m_locker != nullptr && !keys.empty()) {
        m_locker->Lock(keys);
    }
}

// Queues an action whose outcome the caller does not follow, so there is no promise. The record is
// filled now and so carries the context as it was at this call, not at the time the batch leaves.
void QueryManager::MultiRequest(std::shared_ptr<IOperation> operation) {
    if (!operation) {
        return;
    }
    if (const std::shared_ptr<BaseRequest> request = operation->RequestRecord()) {
        request->FillFromContext(m_context);
    }
    m_queue_multi.push_back(std::move(operation));
    CheckMultiQuery(false);
}

// Packs the waiting actions into one request. The force flag only overrides the rule of one batch
// at a time; a closed manager, a wait for last answers or a missing server address still holds the
// actions back.
void QueryManager::CheckMultiQuery(bool force) {
    if ((m_multi_in_flight && !force) || !m_can_add_new_request || m_queue_multi.empty() ||
        m_is_waiting_for_last_answer || m_server.empty()) {
        return;
    }
    std::vector<std::shared_ptr<BaseApiRequest>> entries;
    for (const auto& operation : m_queue_multi) {
        // Only records that are a BaseApiRequest can go into a batch, so MultiRequest should be
        // given operations of that kind.
        if (auto api = std::dynamic_pointer_cast<BaseApiRequest>(operation->RequestRecord())) {
            entries.push_back(std::move(api));
        }
    }
    // Emptied before the batch is sent, so a nested call to this method finds nothing to send
    // twice.
    m_queue_multi.clear();
    if (entries.empty()) {
        return;
    }
    // Set before the request is made: a promise rejected at once could run the failure handler
    // immediately, and setting the flag afterwards would leave it up.
    m_multi_in_flight = true;
    std::weak_ptr<int> life = m_life;
    RequestPromise(std::make_shared<MultiRequestOperation>(std::move(entries)), false)
        .Done(
            [this, life](const std::shared_ptr<const BaseApiResponse>& answer) {
                if (life.expired()) {
                    return;
                }
                if (answer->Responses) {
                    for (const auto& entry : *answer->Responses) {
                        if (entry && m_data_updater != nullptr) {
                            m_data_updater->Update(*entry);
                        }
                    }
                }
                m_multi_in_flight = false;
                // Sends the actions that gathered while this batch was under way.
                if (!m_is_waiting_for_last_answer) {
                    CheckMultiQuery(false);
                }
            },
            [this, life](const engine::Error& error) {
                if (life.expired()) {
                    return;
                }
                // Cleared on failure too, or later fire-and-forget actions would wait for ever.
                m_multi_in_flight = false;
                GameLogger::warning(std::string(TAG) + "Batch request failed: " + error.ToString());
            });
}

// Gives a promise that resolves when no numbered request of this epoch is outstanding. Calls made
// while it is pending share it. New batches are held back from here until ResetManager clears the
// flag, even after the promise has resolved.
engine::Promise<void> QueryManager::WaitForLastAnswers() {
    if (m_is_waiting_for_last_answer && m_wait_for_last_answer && m_wait_for_last_answer->IsPending()) {
        return *m_wait_for_last_answer;
    }
    m_is_waiting_for_last_answer = true;
    m_wait_for_last_answer = engine::Promise<void>();
    const engine::Promise<void> wait = *m_wait_for_last_answer;
    // With nothing outstanding the wait ends at once, so the caller may get a promise that is
    // already resolved.
    CheckWait();
    return wait;
}

// Starts a new numbering. The head of the queue stays, since its transfer may be running, and the
// others are dropped. Raising the epoch keeps a late answer to the old head out of the new
// counters.
void QueryManager::ResetManager() {
    // The size test also protects std::next, which must not step past the end of an empty queue.
    if (m_queue.size() > 1) {
        std::deque<BundlePtr> dropped(std::next(m_queue.begin()), m_queue.end());
        m_queue.erase(std::next(m_queue.begin()), m_queue.end());
        // Dropped without an answer: their promises stay pending, but their holds go.
        for (const BundlePtr& bundle : dropped) {
            // Set directly and not through Settle, which would also change the outstanding count
            // and could resolve the wait in the middle of the reset.
            bundle->Settled = true;
            Release(*bundle);
        }
    }
    m_is_valid = true;
    m_sequence = 1;
    m_last_got_sequence = 0;
    ++m_epoch;
    m_outstanding_numbered = 0;
    m_can_add_new_request = true;
    m_is_waiting_for_last_answer = false;
    if (m_wait_for_last_answer) {
        // Resolved last, from a copy, so callbacks meet a manager that is fully reset and can
        // already begin a new wait.
        const engine::Promise<void> wait = *m_wait_for_last_answer;
        m_wait_for_last_answer.reset();
        if (wait.IsPending()) {
            wait.Resolve();
        }
    }
}

std::string QueryManager::Zip(std::string_view text) {
    return engine::GzipCompress(text);
}

void QueryManager::SendLog(core::LogUploadKind kind, const std::string& text, const std::optional<std::string>& name) {
    // Any kind other than Crash is sent as a common log. A missing name becomes an empty view,
    // which leaves out the "name" parameter.
    SendLog(kind == core::LogUploadKind::Crash ? LogType::CRASH : LogType::COMMON, text,
            name ? std::string_view(*name) : std::string_view());
}

// Uploads compressed log text beside the request queue: it takes no sequence number, signature or
// lock and does not wait for a running transfer. An empty text is dropped silently, and a missing
// server address only gives a warning.
void QueryManager::SendLog(LogType type, std::string_view log_text, std::string_view name) {
    if (log_text.empty()) {
        return;
    }
    if (m_server.empty()) {
        GameLogger::warning(std::string(TAG) + "Send Log skipped: no server address");
        return;
    }
    const std::optional<PlayerIdentity> player = m_context.Player();
    QueryParameters parameters;
    // Set even without a player, as an empty value, so the key is present in the address of every
    // log upload.
    SetQueryParameter(parameters, "uid", player ? player->Uid : std::string());
    SetQueryParameter(parameters, "sn", m_context.SocialNetwork());
    SetQueryParameter(parameters, "ver", m_context.AppVersion());
    if (!name.empty()) {
        SetQueryParameter(parameters, "name", std::string(name));
    }
    // GetRequest works on its own copy, adds "rnd" and may write "uid" again in place, so neither
    // key appears twice.
    const std::string url = GetRequest(type == LogType::CRASH ? "crash_log.php" : "gamelog.php", parameters);

    engine::HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = Zip(log_text);
    request.content_type = "application/octet-stream";
    request.timeout_ms = m_default_request_timeout * 1000;

    if (GameLogger::DebugWanted()) {
        GameLogger::debug(std::string(TAG) + "Send Log" + (name.empty() ? " " : " " + std::string(name) + " ") +
                          "-> " + url);
    }
    // The completion touches nothing of the service, so an upload may outlive it.
    m_engine.Http().Send(std::move(request), [](const engine::HttpResponse& r) {
        if (GameLogger::DebugWanted()) {
            GameLogger::debug(std::string(TAG) + "SendLog Completed with: " +
                              (r.Ok() ? std::string("OK") : "Error " + (r.error.empty() ? ResultName(r.kind) : r.error)));
        }
    });
}

} // namespace network
