/*
 * Serves the game client's POST requests over HTTP. Handle picks the path by the last part of the
 * URL: log uploads go to HandleLogUpload, while the signed files are verified, parsed and passed
 * to Dispatch, which locks the player store for them or leaves that to HandleApi. HandleApi checks
 * the user, key and sequence number, runs the action and records the answer under that number, so
 * a repeated request gets the same answer without being applied twice. Injected faults can replace
 * the handling or alter its answer. Start must succeed before anything is served, and Stop ends
 * the listening thread.
 */
#include "server/game_server.h"

#include "engine/gzip.h"
#include "engine/hash.h"
#include "server/deadline_http_server.h"
#include "server/growing_thread_pool.h"
#include "server/push_endpoint.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <httplib.h>
#include <limits>
#include <sys/socket.h>
#include <utility>

namespace server {

using engine::json::Json;

namespace {

constexpr const char* API_FILE = "api.php";
constexpr const char* REGISTER_FILE = "reg_guest.php";
constexpr const char* PROFILE_FILE = "get_profile.php";
constexpr const char* AUTH_FILE = "auth.php";
constexpr const char* UPDATE_LINK_FILE = "update_link.php";
constexpr const char* CRASH_LOG_FILE = "crash_log.php";
constexpr const char* GAME_LOG_FILE = "gamelog.php";
constexpr const char* TAG = "[GameServer] ";
// A batch of 100 entries runs; one of 101 is refused as a whole before any entry is applied.
constexpr size_t MAX_BATCH = 100;
// Sent as "fv" by the NewerVersion fault when the fault carries no text of its own.
constexpr const char* NEWER_VERSION = "999.0.0";
constexpr size_t KEEP_ALIVE_REQUESTS = 1000;
constexpr const char* NO_SEQ = "Malformed request: no seq";
constexpr int LISTEN_BACKLOG = 128;

// The library's default sets SO_REUSEPORT, with which a second server binds a port in use and the kernel splits
// the connections between them. SO_REUSEADDR alone lets a restart bind at once and refuses a busy port.
void ReuseAddressOnly(socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

// A missing field and one that is not a string both come back empty, so callers test for empty and
// need no type check.
std::string StringField(const Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The Host header and the path come from the client and are echoed into answers: keep them to address characters.
bool IsAddressText(const std::string& text) {
    for (char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == ':' || c == '/' || c == '[' || c == ']';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Actions a batch may not contain. The first three are handled by HandleApi itself and are unknown
// to RunAction's caller inside a batch; refusing "requests" also keeps batches from nesting.
// "info" does go through RunAction, but just as a top-level request.
bool IsSpecialAction(const std::string& action) {
    return action == "server" || action == "getrawfiles" || action == "requests" || action == "info";
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// m_options has to come before everything built from it, m_data before m_catalogue, and
// m_catalogue before m_actions, which keeps a reference to it, and m_store.
GameServer::GameServer(ServerOptions options)
    : m_options(std::move(options)), m_clock(m_options.clock ? *m_options.clock : m_system_clock),
      m_signature(m_options.salt), m_data(m_options.data_dir), m_catalogue(m_data), m_actions(m_catalogue),
      m_store(m_catalogue, m_options.new_player_tutor) {
    m_store.SetNewPlayerSeed(m_options.seed_new_player);
    // Bad or missing data does not stop the server: the catalogue goes on with built-in values,
    // and these warnings are where that shows.
    for (const auto& problem : m_data.Problems()) {
        Log(ServerLogLevel::Warning, problem);
    }
    for (const auto& problem : m_catalogue.Problems()) {
        Log(ServerLogLevel::Warning, problem);
    }
}

// A std::thread that is still joinable when destroyed ends the process, so the listening thread is
// joined first.
GameServer::~GameServer() {
    Stop();
}

bool GameServer::Start() {
    // The flag stays set even when Start fails further down, so each object gets one attempt; a
    // retry needs a new GameServer.
    if (m_started.exchange(true)) {
        m_error = "the server was started before";
        return false;
    }
    auto http = std::make_unique<DeadlineHttpServer>();
    // A zero or negative option becomes one second here; the keep-alive time and the thread count
    // below get the same lower bound of 1.
    http->SetRequestDeadline(std::chrono::seconds(std::max(m_options.request_deadline_seconds, 1)));
    // SetBacklog is called after the server has been moved into m_http. Moving a unique_ptr leaves
    // the object where it is, so this reference stays valid.
    DeadlineHttpServer& deadline_server = *http;
    m_http = std::move(http);
    const size_t threads = static_cast<size_t>(m_options.threads > 0 ? m_options.threads : 1);
    // The library takes ownership of the queue it is handed.
    m_http->new_task_queue = [threads] { return new GrowingThreadPool(threads); };
    m_http->set_socket_options(ReuseAddressOnly);
    m_http->set_read_timeout(m_options.read_timeout_seconds, 0);
    m_http->set_write_timeout(m_options.write_timeout_seconds, 0);
    m_http->set_keep_alive_timeout(std::max(m_options.keep_alive_seconds, 1));
    // A client sends its requests one after another over one connection; the library's default of five
    // requests per connection would make every fifth one pay for a new connection.
    m_http->set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    // An answer goes out as a header write and a body write; with Nagle's algorithm the body waits for the
    // client's delayed acknowledgement of the header, some 40 ms on every round trip.
    m_http->set_tcp_nodelay(true);
    m_http->set_payload_max_length(m_options.max_body_bytes);
    // The pattern takes every POST, and Handle sorts them out by file name. Other methods find no
    // handler, become a 404 in the library and end in the error handler below.
    m_http->Post(".*",
                 [this](const httplib::Request& request, httplib::Response& response) { Handle(request, response); });
    m_http->set_error_handler([this](const httplib::Request& request, httplib::Response& response) {
        // A body is already there when Handle built the answer itself, such as its 404 for an
        // unknown file or an injected 500. Those go out unchanged; this handler fills in errors
        // raised by the library, like a body over the size limit.
        if (!response.body.empty()) {
            return;
        }
        std::string text = "HTTP " + std::to_string(response.status);
        if (response.status == 413) {
            text = "Request too large";
        } else if (response.status == 404) {
            text = "Unknown request " + request.path;
        }
        Log(ServerLogLevel::Warning, TAG + text);
        response.set_content(engine::json::Dump(Json{{"error", text}, {"tm", Now()}}), "application/json");
    });
    // The exception's text goes to the log, while the client is told just "Internal error".
    // Something thrown that is not a std::exception leaves the text at "unknown failure".
    m_http->set_exception_handler([this](const httplib::Request&, httplib::Response& response, std::exception_ptr ep) {
        std::string text = "unknown failure";
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            text = e.what();
        } catch (...) {
        }
        Log(ServerLogLevel::Error, TAG + std::string("request failed: ") + text);
        response.status = 500;
        response.set_content(engine::json::Dump(Json{{"error", "Internal error"}, {"tm", Now()}}), "application/json");
    });

    int port = -1;
    // Cleared so that a value found after a failed bind comes from this attempt and not from an
    // earlier call.
    errno = 0;
    // Port 0 lets the system choose a free port; the chosen one is kept in m_port, which BaseUrl
    // uses.
    if (m_options.port == 0) {
        port = m_http->bind_to_any_port(m_options.host);
    } else if (m_http->bind_to_port(m_options.host, m_options.port)) {
        port = m_options.port;
    }
    if (port <= 0) {
        // Saved at once, because building the message below may itself change errno.
        const int bind_errno = errno;
        m_error = "cannot listen on " + m_options.host + ":" + std::to_string(m_options.port);
        if (bind_errno == EADDRINUSE) {
            m_error += ": the address is in use";
        } else if (bind_errno != 0) {
            m_error += std::string(": ") + std::strerror(bind_errno);
        }
        // Without the object, IsRunning reports false and a later Stop has nothing to shut down.
        m_http.reset();
        return false;
    }
    // Set before the thread starts, as Handle reads it on request threads when the Host header is
    // unusable.
    m_port = port;
    deadline_server.SetBacklog(LISTEN_BACKLOG);
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // The library has no readiness signal of its own; the socket is bound already, so this is brief.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_http->is_running()) {
        // Gives up after ten seconds, so a listening loop that ends at once does not leave Start
        // waiting forever.
        if (std::chrono::steady_clock::now() > deadline) {
            m_error = "the listening thread did not start";
            Stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log(ServerLogLevel::Info, TAG + std::string("listening on ") + BaseUrl());
    if (m_options.push_channels) {
        PushEndpointOptions push;
        push.host = m_options.host;
        push.logger = m_options.logger;
        m_push = std::make_unique<PushEndpoint>(std::move(push));
        // Requests are served without it: the client then hears of no push server and goes on.
        if (!m_push->Start()) {
            Log(ServerLogLevel::Warning, TAG + std::string("no push channels: ") + m_push->Error());
            m_push.reset();
        }
    }
    return true;
}

// Each step tests what it needs, so this can run after a failed Start and again from the
// destructor. Faults are shut down first because a HoldAnswer fault has a request waiting in
// m_faults.Hold(), and the join at the end waits for the listening loop to finish.
void GameServer::Stop() {
    m_faults.Shutdown();
    if (m_push) {
        m_push->Stop();
    }
    if (m_http) {
        m_http->stop();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

PushEndpoint* GameServer::Push() const {
    return m_push.get();
}

// 0 means there are no push channels; ServerSettings passes it on to the client together with an
// empty host.
int GameServer::PushPort() const {
    return m_push ? m_push->Port() : 0;
}

std::string GameServer::PushAuthorityPem() const {
    return m_push ? m_push->AuthorityPem() : std::string();
}

// For uid "42" the channel is named "ch:42:user".
Json GameServer::PushChannelsOf(const std::string& uid) {
    const std::string name = "ch:" + uid + ":user";
    return Json{{"user", {{"name", name}, {"db", "wss"}, {"pool", "main"}}}};
}

bool GameServer::IsRunning() const {
    return m_http && m_http->is_running();
}

std::string GameServer::BaseUrl() const {
    return "http://" + m_options.host + ":" + std::to_string(m_port) + "/";
}

int64_t GameServer::Now() const {
    // The clock counts milliseconds and the answers carry whole seconds: 1999 ms becomes 1.
    return m_clock.UtcNowMs() / 1000;
}

void GameServer::Log(ServerLogLevel level, const std::string& line) const {
    if (m_options.logger) {
        m_options.logger(level, line);
    }
}

void GameServer::Handle(const httplib::Request& request, httplib::Response& response) {
    // The path is split at its last slash: "/a/b/api.php" gives the file "api.php" and the prefix
    // "/a/b/". The server thus works under any directory, and the entry point it names leads back
    // to the same one.
    const auto slash = request.path.rfind('/');
    const std::string file = slash == std::string::npos ? request.path : request.path.substr(slash + 1);
    std::string prefix = slash == std::string::npos ? "/" : request.path.substr(0, slash + 1);
    if (!IsAddressText(prefix) || prefix.size() > 128) {
        prefix = "/";
    }
    // A missing, overlong or oddly written Host header is replaced by the configured host and the
    // bound port, so the entry point can always be formed.
    std::string host = request.get_header_value("Host");
    if (host.empty() || host.size() > 255 || !IsAddressText(host)) {
        host = m_options.host + ":" + std::to_string(m_port);
    }
    const std::string entry_point = "http://" + host + prefix;

    Answer answer;
    std::string action;
    // Log uploads are gzip bodies without a signature, so they are split off before Verify. The
    // fault taken after handling applies here even if an earlier one replaced the handling; for
    // the signed files below it is not asked for in that case.
    if (file == CRASH_LOG_FILE || file == GAME_LOG_FILE) {
        if (auto fault = m_faults.Take(file, "", true)) {
            answer = ApplyFaultBefore(*fault, entry_point);
        } else {
            answer = HandleLogUpload(file, request);
        }
        if (auto fault = m_faults.Take(file, "", false)) {
            ApplyFaultAfter(*fault, answer);
        }
    } else if (file == API_FILE || file == REGISTER_FILE || file == PROFILE_FILE || file == AUTH_FILE ||
               file == UPDATE_LINK_FILE) {
        auto json_text = m_signature.Verify(request.body);
        std::string parse_error;
        std::optional<Json> parsed;
        if (json_text) {
            // Runs on the text Verify returned, not on the raw body. When the signature fails,
            // `parsed` stays empty, which is why the signature is tested first below; otherwise a
            // wrong signature would be reported as malformed JSON.
            parsed = engine::json::TryParse(*json_text, &parse_error);
        }
        if (!json_text) {
            Log(ServerLogLevel::Warning, TAG + file + ": wrong signature from " + request.remote_addr);
            answer = ErrorAnswer("Wrong signature");
        } else if (!parsed || !parsed->is_object()) {
            Log(ServerLogLevel::Warning, TAG + file + ": malformed request from " + request.remote_addr);
            answer = ErrorAnswer("Malformed request: " + (parsed ? std::string("not a JSON object") : parse_error));
        } else {
            // Just api.php has actions; for the other files the faults are looked up with an empty
            // one.
            if (file == API_FILE) {
                action = StringField(*parsed, "action");
            }
            // A fault taken here answers in place of Dispatch, so neither the player's record nor
            // the sequence changes, and the same request can be sent again and applied.
            if (auto fault = m_faults.Take(file, action, true)) {
                answer = ApplyFaultBefore(*fault, entry_point);
            } else {
                // Path, "rnd" and a digest of the body identify the request. Sending the same
                // bytes again to the same address yields the same text, which HandleApi gives to
                // the sequence check together with the number.
                const std::string identity =
                    request.path + "?rnd=" + request.get_param_value("rnd") + "\n" + engine::Md5Hex(request.body);
                answer = Dispatch(file, entry_point, *parsed, identity);
                // By now the request has been applied and its answer recorded. The fault changes
                // what goes out this time, while the recorded answer stays as it was.
                if (auto after = m_faults.Take(file, action, false)) {
                    ApplyFaultAfter(*after, answer);
                }
            }
        }
    } else {
        // The name comes from the client, so at most 64 characters of it are repeated in the
        // answer.
        answer = ErrorAnswer("Unknown request file " + file.substr(0, 64));
        answer.status = 404;
    }

    Log(ServerLogLevel::Info, TAG + file + (action.empty() ? "" : " " + action) + " -> " +
                                  std::to_string(answer.status) + (answer.drop ? " (dropped)" : ""));
    response.status = answer.status;
    if (!answer.location.empty()) {
        response.set_header("Location", answer.location);
    }
    // Announcing one byte more than the body keeps the promised length above zero even when the
    // body is empty.
    if (answer.drop) {
        // A provider that fails makes the library close the connection mid-answer.
        response.set_content_provider(answer.body.size() + 1, answer.content_type,
                                      [](size_t, size_t, httplib::DataSink&) { return false; });
    } else if (!answer.body.empty()) {
        response.set_content(answer.body, answer.content_type);
    }
}

GameServer::Answer GameServer::Dispatch(const std::string& file, const std::string& entry_point, const Json& request,
                                        const std::string& identity) {
    // HandleApi takes the store lock itself, because it checks the form of the request before it
    // needs the store.
    if (file == API_FILE) {
        return HandleApi(request, entry_point, identity);
    }
    Json answer;
    {
        // Held for the whole handler: the pointers and references to devices and players that the
        // handlers get from the store are used under it. It is released before the answer is
        // turned into text.
        auto lock = m_store.Lock();
        if (file == REGISTER_FILE) {
            answer = RegisterGuest(request);
        } else if (file == PROFILE_FILE) {
            answer = GetProfile(request);
        } else if (file == AUTH_FILE) {
            answer = SocialAuth(request);
        } else {
            answer = UpdateLink(request);
        }
    }
    answer["tm"] = Now();
    // The minimum version goes with successful answers; an error carries just its text and the
    // time.
    if (!answer.contains("error") && !m_options.min_version.empty()) {
        answer["fv"] = m_options.min_version;
    }
    return Answer{200, engine::json::Dump(answer)};
}

// Checks run from cheap to costly: action, form of the number, user, key, sequence. A request
// refused by any of them is not recorded, so its number is not used up.
GameServer::Answer GameServer::HandleApi(const Json& request, const std::string& entry_point,
                                         const std::string& identity) {
    const std::string action = StringField(request, "action");
    if (action.empty()) {
        return ErrorAnswer("Missing action");
    }
    uint32_t seq = 0;
    if (auto it = request.find("seq"); it != request.end()) {
        // Negative numbers, fractions and strings are refused, and so is anything above
        // 4294967295, which the cast below would otherwise wrap round to a different number.
        if (!it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
            return ErrorAnswer("Malformed request: bad seq");
        }
        seq = static_cast<uint32_t>(it->get<uint64_t>());
    }
    // The client numbers every top-level request; one without a number could be applied twice unnoticed.
    if (seq == 0) {
        return ErrorAnswer(NO_SEQ);
    }
    const std::string uid = StringField(request, "uid");

    // Kept until the function returns. `player` points into the store, and checking, running and
    // recording must form one step: two copies of a request arriving together could otherwise both
    // pass the check and both be applied.
    auto lock = m_store.Lock();
    PlayerRecord* player = uid.empty() ? nullptr : m_store.FindPlayer(uid);
    if (player == nullptr) {
        // The backend settings are the same for everyone, and a backend the entry point sends the client to has
        // not met the player yet: it still names itself.
        if (action == "server") {
            Json answer = ServerSettings(entry_point);
            AddCommonKeys(answer, nullptr);
            return Answer{200, engine::json::Dump(answer)};
        }
        return ErrorAnswer("Unknown user");
    }
    // The key is compared before the sequence is looked at, so a caller without it neither gets a
    // recorded answer nor learns the last number.
    if (!ConstantTimeEquals(StringField(request, "auth_key"), player->auth_key)) {
        Log(ServerLogLevel::Warning, TAG + std::string("wrong auth key for ") + uid);
        return ErrorAnswer("Wrong auth key");
    }
    const auto check = player->sequence.Check(seq, identity);
    if (check.verdict == SequenceVerdict::Replay) {
        // Just the text of an answer is recorded, so its content type is worked out from the first
        // character: the JSON answers are objects and start with "{", anything else is taken for
        // the raw files text.
        const bool raw = check.cached_answer.empty() || check.cached_answer.front() != '{';
        return Answer{200, check.cached_answer, raw ? "text/plain; charset=utf-8" : "application/json"};
    }
    if (check.verdict == SequenceVerdict::Unnumbered) {
        return ErrorAnswer(NO_SEQ);
    }
    // The number is not a replay and lies behind what was already accepted; the last accepted
    // number goes into both the log and the answer.
    if (check.verdict == SequenceVerdict::Stale) {
        Log(ServerLogLevel::Warning, std::string(TAG) + "stale seq " + std::to_string(seq) + " for " + uid + " after " +
                                         std::to_string(player->sequence.LastSequence()));
        return ErrorAnswer("Err seq: " + std::to_string(seq) + " is not above " +
                           std::to_string(player->sequence.LastSequence()));
    }

    Answer answer;
    if (action == "server") {
        Json json = ServerSettings(entry_point);
        AddCommonKeys(json, player);
        answer.body = engine::json::Dump(json);
    } else if (action == "getrawfiles") {
        auto files = request.find("files");
        if (files == request.end() || !files->is_array()) {
            // Returns before Record, so unlike a refused batch this error is not kept and the
            // number stays free.
            return ErrorAnswer("Malformed request: no files");
        }
        std::vector<RequestedFile> requested;
        for (const auto& entry : *files) {
            // Entries that are not objects are passed over; one without an integer "ver" asks with
            // version 0.
            if (!entry.is_object()) {
                continue;
            }
            RequestedFile file{StringField(entry, "name"), 0};
            if (auto ver = entry.find("ver"); ver != entry.end() && ver->is_number_integer()) {
                file.version = ver->get<int64_t>();
            }
            requested.push_back(std::move(file));
        }
        answer.body = m_data.BuildRawAnswer(requested, m_options.raw_lengths_in_bytes);
        answer.content_type = "text/plain; charset=utf-8";
    } else if (action == "requests") {
        auto entries = request.find("requests");
        Json json;
        if (entries == request.end() || !entries->is_array()) {
            // A refused batch goes on to Record like any other answer, so repeating it brings the
            // same refusal.
            json = {{"error", "Malformed request: no requests"}};
        } else if (entries->size() > MAX_BATCH) {
            json = {{"error", "Too many requests in one batch"}};
        } else {
            Json responses = Json::array();
            // Each entry yields exactly one response in the same position, so the client can match
            // them by index. An entry that fails does not stop the ones after it or undo the ones
            // before it.
            for (const auto& entry : *entries) {
                const std::string sub_action = entry.is_object() ? StringField(entry, "action") : std::string();
                if (!entry.is_object() || sub_action.empty()) {
                    responses.push_back({{"error", "Malformed batch entry"}});
                } else if (IsSpecialAction(sub_action)) {
                    responses.push_back({{"error", "Not allowed in a batch: " + sub_action}});
                } else {
                    // The entry supplies the action's parameters, while the player is the one
                    // checked on the outer request; a "uid" or "seq" inside an entry is not looked
                    // at here.
                    responses.push_back(RunAction(sub_action, entry, *player));
                }
            }
            json = {{"responses", std::move(responses)}};
            AddCommonKeys(json, player);
        }
        // AddCommonKeys was skipped for a refused batch, so the time is added here.
        if (json.contains("error")) {
            json["tm"] = Now();
        }
        answer.body = engine::json::Dump(json);
    } else {
        answer.body = engine::json::Dump(RunAction(action, request, *player));
    }
    // Recorded while the lock is still held and before any fault touches the answer. Errors
    // returned by an action are recorded too, so a repeat gets the same refusal even if the action
    // would succeed by now.
    player->sequence.Record(seq, identity, answer.body);
    return answer;
}

// Runs one action for a single request or a batch entry and shapes its result. The caller must
// hold the store lock, as the record is both changed and read here.
Json GameServer::RunAction(const std::string& action, const Json& request, PlayerRecord& player) {
    const ActionResult result = m_actions.Run(action, request, player, m_store, Now());
    if (!result.error.empty()) {
        return Json{{"error", result.error}, {"tm", Now()}};
    }
    Json answer = result.extra;
    // An action that names no parts sends its extra keys without "user".
    if (result.parts != UserPart::None) {
        answer["user"] = player.ToServerUser(result.parts, m_catalogue);
        // The channels are given out with "info" alone, and just while the push endpoint is up.
        if (action == "info" && m_push) {
            answer["user"]["channels"] = PushChannelsOf(player.uid);
        }
    }
    AddCommonKeys(answer, &player);
    return answer;
}

// `player` may be null, for a caller the server does not know yet; the answer then has no session
// key.
void GameServer::AddCommonKeys(Json& answer, const PlayerRecord* player) const {
    answer["tm"] = Now();
    // An answer that already brings "fstssk" does not get "ssk" as well. The key is optional, and
    // a player without one gets neither from here.
    if (player && player->session_key && !answer.contains("fstssk")) {
        answer["ssk"] = *player->session_key;
    }
    if (!m_options.min_version.empty()) {
        answer["fv"] = m_options.min_version;
    }
}

Json GameServer::ServerSettings(const std::string& entry_point) const {
    const std::string redirect = m_faults.Redirect();
    // A redirect set through the faults sends the client to another backend; otherwise it is told
    // to stay at the address it used.
    const std::string server = !redirect.empty() && redirect != entry_point ? redirect : entry_point;
    return Json{
        {"server", server},
        {"timeout", 15},
        {"attempts", 3},
        {"crashlog_tm", 0},
        {"fps", 60},
        {"ping_int", 30},
        {"consent", false},
        {"is_test_suite", false},
        {"wss", {{"host", m_push ? m_options.host : std::string()}, {"port", PushPort()}, {"vhost", "push"}}},
        {"crash_url", entry_point},
        {"max_crash_for_session", 3},
        {"server_name", "brantholm-server"},
    };
}

Json GameServer::RegisterGuest(const Json& request) {
    // Creates just the device. The player belonging to it comes from PlayerOfDevice, when the
    // client calls GetProfile with the two values returned here.
    auto& device = m_store.RegisterDevice();
    (void)request;
    Log(ServerLogLevel::Info, TAG + std::string("registered device ") + device.muid);
    return Json{{"muid", device.muid}, {"mauth_key", device.mauth_key}, {"gdpr", false}};
}

Json GameServer::GetProfile(const Json& request) {
    const std::string muid = StringField(request, "muid");
    const std::string mauth_key = StringField(request, "mauth_key");
    if (muid.empty() || mauth_key.empty()) {
        return Json{{"error", "Missing device registration"}};
    }
    DeviceRegistration* device = m_store.FindDevice(muid);
    if (device == nullptr) {
        // With adoption switched off, a device the store does not know is turned away and has to
        // register anew.
        if (!m_options.adopt_unknown_devices) {
            return Json{{"error", "Unknown device"}};
        }
        // The device is taken over under the muid and key the client sent, and then passes through
        // the same key comparison as a known one.
        device = &m_store.AdoptDevice(muid, mauth_key);
        Log(ServerLogLevel::Info, TAG + std::string("adopted device ") + muid);
    }
    if (!ConstantTimeEquals(mauth_key, device->mauth_key)) {
        return Json{{"error", "Wrong device key"}};
    }
    auto& player = m_store.PlayerOfDevice(*device, Now(), StringField(request, "ver"));
    return Json{{"uid", player.uid}, {"auth_key", player.auth_key}};
}

// Finds the player for a social account in three steps: the one already linked, else the one whose
// uid and auth key the request proves, else a new one. An existing link wins over the uid in the
// request, so logging in on another device leads back to the linked player.
Json GameServer::SocialAuth(const Json& request) {
    const std::string token = StringField(request, "auth_token");
    std::string network = StringField(request, "auth_sn");
    // "auth_sn" takes precedence; "sn" is read when it is absent or empty.
    if (network.empty()) {
        network = StringField(request, "sn");
    }
    if (token.empty() || network.empty()) {
        return Json{{"error", "Missing social account"}};
    }
    PlayerRecord* player = m_store.FindLinked(network, token);
    if (player == nullptr) {
        PlayerRecord* current = m_store.FindPlayer(StringField(request, "uid"));
        if (current != nullptr && ConstantTimeEquals(StringField(request, "auth_key"), current->auth_key)) {
            player = current;
        } else {
            player = &m_store.CreatePlayer(Now(), "");
        }
        // Linking in both remaining cases makes the next login with this account find the same
        // player and not create another.
        m_store.Link(network, token, *player);
    }
    const int64_t exp = player->Count(m_catalogue.ItemId(EXP));
    const int64_t money = player->Count(m_catalogue.ItemId(MONEY1));
    Json answer = {{"uid", player->uid},
                   {"auth_key", player->auth_key},
                   {"fn", player->first_name},
                   {"level", player->level},
                   {"rt", player->last_online},
                   {"exp", exp},
                   {"avatar", player->avatar > 0 ? std::to_string(player->avatar) : std::string()}};
    // With "info" equal to the integer 1 the client gets a short summary with the money; any other
    // value, or none, brings the full profile.
    auto info = request.find("info");
    if (info != request.end() && info->is_number_integer() && info->get<int64_t>() == 1) {
        answer["money"] = money;
    } else {
        answer["files"] = Json::object();
        answer["profile"] = player->ToServerUser(UserPart::All, m_catalogue);
    }
    return answer;
}

Json GameServer::UpdateLink(const Json& request) {
    PlayerRecord* player = m_store.FindPlayer(StringField(request, "uid"));
    // An unknown uid and a wrong key give the same error, so the answer does not tell which it
    // was. The null test must stay first, as the comparison reads the record.
    if (player == nullptr || !ConstantTimeEquals(StringField(request, "auth_key"), player->auth_key)) {
        return Json{{"error", "Unknown user"}};
    }
    Json answer = Json::object();
    auto need = request.find("need_profile");
    // Just a JSON true counts; 1 or "true" leave the profile out, and the answer then holds what
    // Dispatch adds.
    if (need != request.end() && need->is_boolean() && need->get<bool>()) {
        answer["profile"] = player->ToServerUser(UserPart::All, m_catalogue);
    }
    return answer;
}

GameServer::Answer GameServer::HandleLogUpload(const std::string& file, const httplib::Request& request) {
    // The limit applies to the inflated text, as a small gzip body can expand to a very large one.
    auto text = engine::GzipDecompress(request.body, m_options.max_log_bytes);
    if (!text) {
        Log(ServerLogLevel::Warning, TAG + file + ": body is not gzip or inflates past the limit");
        Answer answer = ErrorAnswer("Bad log body");
        answer.status = 400;
        return answer;
    }
    LogUpload upload{file,
                     request.get_param_value("uid"),
                     request.get_param_value("sn"),
                     request.get_param_value("ver"),
                     request.get_param_value("name"),
                     std::move(*text)};
    Log(ServerLogLevel::Info, TAG + file + ": " + std::to_string(upload.text.size()) + " bytes of log");
    // Uploads are unsigned: anyone may send them, so what is kept must stay within its budget.
    upload.text.shrink_to_fit();
    {
        // Logs have a mutex of their own, so storing them does not hold up requests that work on
        // the player store.
        std::lock_guard lock(m_logs_mutex);
        // Counted before the move, since the text of a moved-from upload can no longer be relied
        // on. m_log_bytes must stay the sum of the sizes in the queue, which is why the eviction
        // below subtracts before it pops.
        m_log_bytes += upload.text.size();
        m_log_uploads.push_back(std::move(upload));
        // The oldest uploads go first until both limits hold, but the newest stays even if it
        // exceeds the byte limit alone. With a limit of 100 bytes, 60 and 30 stored and 50
        // arriving, the total is 140; dropping the 60 leaves 80 and the loop ends.
        while (m_log_uploads.size() > 1 && (m_log_uploads.size() > m_options.kept_log_uploads ||
                                            m_log_bytes > m_options.kept_log_bytes)) {
            m_log_bytes -= m_log_uploads.front().text.size();
            m_log_uploads.pop_front();
        }
    }
    return Answer{200, engine::json::Dump(Json{{"tm", Now()}})};
}

// Errors travel as status 200 with an "error" key; callers that want another status set it on the
// returned answer.
GameServer::Answer GameServer::ErrorAnswer(const std::string& text) const {
    return Answer{200, engine::json::Dump(Json{{"error", text}, {"tm", Now()}})};
}

// Builds the answer that stands in for normal handling. The fault's text, where its kind uses one,
// replaces the default wording or address, and kinds not listed end as a plain error answer.
GameServer::Answer GameServer::ApplyFaultBefore(const Fault& fault, const std::string& entry_point) const {
    switch (fault.kind) {
    case FaultKind::Status500:
        return Answer{500, "Internal Server Error", "text/plain"};
    case FaultKind::Status204:
        return Answer{204, "", "text/plain"};
    case FaultKind::Redirect302: {
        Answer answer{302, "", "text/plain"};
        answer.location = fault.text.empty() ? entry_point : fault.text;
        return answer;
    }
    case FaultKind::NonJsonBody:
        return Answer{200,
                      fault.text.empty() ? "<html><body>Service temporarily unavailable</body></html>" : fault.text,
                      "text/html"};
    case FaultKind::SequenceError:
        // Begins with the same "Err seq" as HandleApi's answer to a stale number, so the client
        // meets the same kind of message.
        return ErrorAnswer("Err seq" + (fault.text.empty() ? std::string() : ": " + fault.text));
    case FaultKind::ErrorText:
    default:
        return ErrorAnswer(fault.text.empty() ? "Server error" : fault.text);
    }
}

void GameServer::ApplyFaultAfter(const Fault& fault, Answer& answer) {
    switch (fault.kind) {
    case FaultKind::DropConnection:
        // Just marks the answer; Handle breaks off the connection when it writes the response.
        answer.drop = true;
        return;
    case FaultKind::HoldAnswer:
        // Waits on the request's own thread. Dispatch has returned and released the store lock by
        // now, so other requests can still be served.
        m_faults.Hold();
        return;
    case FaultKind::OtherSessionKey:
    case FaultKind::NewerVersion: {
        auto json = engine::json::TryParse(answer.body);
        // Answers that are not JSON objects, such as the raw files text, go out unchanged.
        if (!json || !json->is_object()) {
            return;
        }
        if (fault.kind == FaultKind::NewerVersion) {
            (*json)["fv"] = fault.text.empty() ? NEWER_VERSION : fault.text;
        } else {
            // Finds the key the answer carries, with "fstssk" winning if both are present, and
            // puts a different one in its place. 5 becomes 6, 2147483646 wraps to 1, and an answer
            // without a key gets 1, so the result stays within a positive 32-bit integer.
            int64_t current = 0;
            for (const char* key : {"ssk", "fstssk"}) {
                if (auto it = json->find(key); it != json->end() && it->is_number_integer()) {
                    current = it->get<int64_t>();
                }
            }
            // Removed so that the client sees the new key as an ordinary "ssk" and not next to the
            // old one.
            json->erase("fstssk");
            (*json)["ssk"] = current % 2147483646 + 1;
        }
        answer.body = engine::json::Dump(*json);
        return;
    }
    default:
        return;
    }
}

// Takes the store lock itself and returns a JSON snapshot, so the caller holds nothing that points
// into the store.
std::optional<Json> GameServer::PlayerState(const std::string& uid) {
    auto lock = m_store.Lock();
    const PlayerRecord* player = m_store.FindPlayer(uid);
    if (player == nullptr) {
        return std::nullopt;
    }
    return player->ToServerUser(UserPart::All, m_catalogue);
}

// An unknown player and one without a session key both give nullopt.
std::optional<int32_t> GameServer::SessionKey(const std::string& uid) {
    auto lock = m_store.Lock();
    const PlayerRecord* player = m_store.FindPlayer(uid);
    return player ? player->session_key : std::nullopt;
}

// Returns false and changes nothing when the uid is unknown.
bool GameServer::SetTester(const std::string& uid, bool tester) {
    auto lock = m_store.Lock();
    PlayerRecord* player = m_store.FindPlayer(uid);
    if (player == nullptr) {
        return false;
    }
    player->tester = tester;
    return true;
}

std::vector<LogUpload> GameServer::LogUploads() const {
    std::lock_guard lock(m_logs_mutex);
    // Copies the queue under the mutex, so later uploads pushing out old ones do not affect the
    // caller's list.
    return {m_log_uploads.begin(), m_log_uploads.end()};
}

} // namespace server
