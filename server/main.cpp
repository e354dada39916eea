/*
 * Turns the command line into server options, starts the game server and keeps the main thread
 * waiting until SIGINT or SIGTERM arrives. The signal handler does no stopping itself: it writes
 * one byte to a pipe, and the main thread, blocked on the other end, wakes and calls Stop. The
 * exit status is 2 for an empty salt, 1 when the pipe or the server cannot be started, and 0 after
 * an ordinary stop.
 */
#include "server/game_server.h"
#include "server/server_options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fmt/core.h>
#include <unistd.h>

namespace {

int g_signal_pipe[2] = {-1, -1};

// A handler can interrupt code that holds a lock, so this one is limited to write(), which POSIX
// allows here; logging or stopping the server from it could deadlock.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = write(g_signal_pipe[1], &byte, 1);
}

const char* LevelName(server::ServerLogLevel level) {
    switch (level) {
    case server::ServerLogLevel::Info:
        return "info";
    case server::ServerLogLevel::Warning:
        return "warning";
    case server::ServerLogLevel::Error:
        return "error";
    }
    return "info";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"brantholm-server: the stand-in game server on loopback"};
    server::ServerOptions options;
    bool quiet = false;
    app.add_option("--port", options.port, "port to listen on (0 picks a free one)")->check(CLI::Range(0, 65535));
    app.add_option("--host", options.host, "address to listen on");
    app.add_option("--data", options.data_dir, "game data folder served by getrawfiles (the repository's data/)");
    // The environment keeps a real salt out of the process list.
    app.add_option("--salt", options.salt, "signing salt shared with the client (default: the test salt)")
        ->envname("BRANTHOLM_SALT");
    app.add_option("--min-version", options.min_version, "lowest client version accepted (\"fv\")");
    app.add_option("--tutor", options.new_player_tutor, "tutorial stage of new players (0-3)")->check(CLI::Range(0, 3));
    app.add_option("--threads", options.threads, "most request threads, started as connections need them")
        ->check(CLI::Range(1, 1024));
    app.add_flag("--adopt-unknown-devices", options.adopt_unknown_devices,
                 "accept profile requests of devices this server never registered");
    app.add_flag("--raw-lengths-in-bytes", options.raw_lengths_in_bytes,
                 "count getrawfiles content lengths in bytes instead of characters");
    app.add_flag("--quiet", quiet, "log warnings and errors only");
    // Returns from main with the parser's own status on a bad option or --help, so nothing below
    // runs then.
    CLI11_PARSE(app, argc, argv);

    if (options.salt.empty()) {
        fmt::print(stderr, "brantholm-server: the salt must not be empty\n");
        return 2;
    }
    if (options.salt == server::TEST_SALT) {
        fmt::print(stderr, "brantholm-server: signing with the test salt\n");
    }
    options.logger = [quiet](server::ServerLogLevel level, const std::string& line) {
        if (quiet && level == server::ServerLogLevel::Info) {
            return;
        }
        fmt::print(stderr, "{}: {}\n", LevelName(level), line);
    };

    // The pipe has to exist before the handlers are installed, or an early signal would write to
    // descriptor -1 and be lost.
    if (pipe(g_signal_pipe) != 0) {
        fmt::print(stderr, "brantholm-server: cannot create the signal pipe: {}\n", std::strerror(errno));
        return 1;
    }
    // A client that gives up before its answer is written must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    server::GameServer game_server(options);
    if (!game_server.Start()) {
        fmt::print(stderr, "brantholm-server: {}\n", game_server.Error());
        return 1;
    }
    fmt::print("brantholm-server: serving {}\n", game_server.BaseUrl());
    // Output to a file or pipe is normally buffered in full, so without the flush a script waiting
    // for this address might not see it while the server runs.
    std::fflush(stdout);

    char byte = 0;
    // A signal can cut the read short with EINTR; the second read then finds the handler's byte.
    while (read(g_signal_pipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    fmt::print(stderr, "brantholm-server: stopping\n");
    game_server.Stop();
    return 0;
}
