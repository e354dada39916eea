#pragma once

#include "engine/clock.h"
#include "engine/json.h"
#include "server/data_folder.h"
#include "server/fault_injector.h"
#include "server/game_actions.h"
#include "server/game_catalogue.h"
#include "server/player_store.h"
#include "server/request_signature.h"
#include "server/server_options.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace server {

class PushEndpoint;

struct LogUpload {
    std::string file; // "crash_log.php" or "gamelog.php"
    std::string uid;
    std::string sn;
    std::string ver;
    std::string name;
    std::string text;
};

// The stand-in game server: the client's wire protocol over HTTP on loopback, with an in-memory player store.
// Run it embedded (Start, then Port or BaseUrl; Stop or the destructor end it) or through brantholm-server.
// Requests are served on a thread pool; a bad request gets an error answer and never stops the server.
// A server is started at most once.
class GameServer {
public:
    explicit GameServer(ServerOptions options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds (options.port, or a free port when 0) and serves on a thread of its own; returns once requests
    // are accepted. False, with Error() saying why, when the address cannot be bound.
    bool Start();
    // Releases held answers, stops accepting, and waits for the serving threads.
    void Stop();
    bool IsRunning() const;
    const std::string& Error() const { return m_error; }

    int Port() const { return m_port; }
    // "http://<host>:<port>/": the entry point the client's request files are appended to.
    std::string BaseUrl() const;
    // The push endpoint with its test hooks, while it runs; null without push channels.
    PushEndpoint* Push() const;
    // Its port (0 without one) and the authority its certificate comes from (empty without one).
    int PushPort() const;
    std::string PushAuthorityPem() const;
    // The channels a player is told to subscribe: "ch:{uid}:user" in the pool "main".
    static engine::json::Json PushChannelsOf(const std::string& uid);

    // Test controls.
    void InjectFault(Fault fault) { m_faults.Add(std::move(fault)); }
    void ClearFaults() { m_faults.Clear(); }
    void ReleaseHeld() { m_faults.ReleaseHeld(); }
    bool WaitForHeld(size_t count, std::chrono::milliseconds timeout) { return m_faults.WaitForHeld(count, timeout); }
    // "server" answers reached at any other entry point name this one; empty names the entry point itself.
    void SetServerRedirect(std::string entry_point) { m_faults.SetRedirect(std::move(entry_point)); }

    // Answers one request on the calling thread, as the HTTP handler does; for drivers that run the server's
    // request handling in process without a socket (the fuzz targets). Needs no Start.
    void Serve(const httplib::Request& request, httplib::Response& response) { Handle(request, response); }

    // Inspection for tests and the program's log.
    std::optional<engine::json::Json> PlayerState(const std::string& uid);
    std::optional<int32_t> SessionKey(const std::string& uid);
    bool SetTester(const std::string& uid, bool tester);
    std::vector<LogUpload> LogUploads() const;
    const DataFolder& Data() const { return m_data; }
    const GameCatalogue& Catalogue() const { return m_catalogue; }

private:
    struct Answer {
        Answer() = default;
        Answer(int status_code, std::string text, std::string type = "application/json")
            : status(status_code), body(std::move(text)), content_type(std::move(type)) {}

        int status = 200;
        std::string body;
        std::string content_type = "application/json";
        std::string location;
        bool drop = false;
    };

    void Handle(const httplib::Request& request, httplib::Response& response);
    Answer Dispatch(const std::string& file, const std::string& entry_point, const engine::json::Json& request,
                    const std::string& identity);
    Answer HandleLogUpload(const std::string& file, const httplib::Request& request);
    Answer HandleApi(const engine::json::Json& request, const std::string& entry_point, const std::string& identity);
    engine::json::Json RunAction(const std::string& action, const engine::json::Json& request, PlayerRecord& player);
    engine::json::Json ServerSettings(const std::string& entry_point) const;
    engine::json::Json RegisterGuest(const engine::json::Json& request);
    engine::json::Json GetProfile(const engine::json::Json& request);
    engine::json::Json SocialAuth(const engine::json::Json& request);
    engine::json::Json UpdateLink(const engine::json::Json& request);
    void AddCommonKeys(engine::json::Json& answer, const PlayerRecord* player) const;
    Answer ErrorAnswer(const std::string& text) const;
    Answer ApplyFaultBefore(const Fault& fault, const std::string& entry_point) const;
    void ApplyFaultAfter(const Fault& fault, Answer& answer);
    void Log(ServerLogLevel level, const std::string& line) const;
    int64_t Now() const;

    ServerOptions m_options;
    engine::SystemClock m_system_clock;
    const engine::Clock& m_clock;
    RequestSignature m_signature;
    DataFolder m_data;
    GameCatalogue m_catalogue;
    GameActions m_actions;
    PlayerStore m_store;
    FaultInjector m_faults;
    mutable std::mutex m_logs_mutex;
    std::deque<LogUpload> m_log_uploads;
    size_t m_log_bytes = 0;

    std::unique_ptr<PushEndpoint> m_push;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    std::atomic<bool> m_started{false};
    int m_port = 0;
    std::string m_error;
};

} // namespace server
