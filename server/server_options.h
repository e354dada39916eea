#pragma once

#include "engine/clock.h"

#include <cstddef>
#include <functional>
#include <string>

namespace server {

struct PlayerRecord;

// The salt the client's tests sign with. Never a production value: real deployments pass their own.
inline constexpr const char* TEST_SALT = "BrantholmTest016";

enum class ServerLogLevel { Info, Warning, Error };

using ServerLogger = std::function<void(ServerLogLevel level, const std::string& line)>;

struct ServerOptions {
    std::string host = "127.0.0.1";
    // 0 picks a free port at start.
    int port = 0;
    // Appended to the JSON text before hashing; enters the signature only and is never logged.
    std::string salt = TEST_SALT;
    // Folder holding the game data files served by "getrawfiles" (a "grp_0" sub-folder is used when present).
    std::string data_dir;
    // "getrawfiles" content lengths in bytes instead of characters (UTF-16 units).
    bool raw_lengths_in_bytes = false;
    // Lowest client version accepted ("fv"); empty sends none.
    std::string min_version;
    size_t max_body_bytes = size_t{4} * 1024 * 1024;
    // Largest log text a gzip upload may inflate to.
    size_t max_log_bytes = size_t{16} * 1024 * 1024;
    // Most request threads: one per open connection, started as connections need them.
    int threads = 64;
    // Longest wait for the next bytes of a request, and for the client to take the answer.
    int read_timeout_seconds = 5;
    int write_timeout_seconds = 5;
    // A whole request (line, headers and body) must arrive within this of its first byte, however it trickles in.
    int request_deadline_seconds = 15;
    // How long an idle connection is kept open for the client's next request.
    int keep_alive_seconds = 1;
    // A "get_profile.php" for a device the server never registered creates it, so a client whose stored
    // registration outlived a restart of this in-memory server can still start.
    bool adopt_unknown_devices = false;
    // Tutorial stage of a newly created player (0: none, 1-3: the scripted battle to play next).
    int new_player_tutor = 0;
    // Changes a newly created player once its defaults are set (a test's own starting state).
    std::function<void(PlayerRecord&)> seed_new_player;
    // Log upload texts are kept for inspection; the oldest are dropped beyond this count or once the kept texts
    // pass this many bytes together (the newest is always kept whole).
    size_t kept_log_uploads = 32;
    size_t kept_log_bytes = size_t{32} * 1024 * 1024;
    // Serve the push channels: a TLS web-socket endpoint on a loopback port of its own, named in the backend
    // settings' "wss", with "channels" in the answers to "info".
    bool push_channels = true;
    // Server time ("tm", energy, timers). Null uses the system clock; tests pass a manual clock.
    const engine::Clock* clock = nullptr;
    // Null logs nothing.
    ServerLogger logger;
};

} // namespace server
