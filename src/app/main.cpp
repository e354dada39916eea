// brantholm: the game client, headless. With no arguments it starts the stand-in server on a loopback port, runs
// the real start-up against it, then plays one battle with a bot on each side as fast as the machine allows, until
// the loss or a cap on game time, ends it with the server and prints a summary.
#include "app/auto_pilot.h"
#include "app/player_bot.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/game.h"
#include "game/headless_runner.h"
#include "game/lobby_wiring.h"
#include "game/playfield_battle_starter.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "engine/input.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "match/bot_battle_runner.h"
#include "network/abstract_socket_controller.h"
#include "player/push_service.h"
#include "player/user_data.h"
#include "server/game_server.h"
#include "server/server_options.h"
#include "static_data/player_level.h"
#include "static_data/static_data.h"
#include "ui/windows_controller.h"
#include "windows/no_connection_window.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/core.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Covers a failed set-up or start-up, a battle that did not start, a stop by the auto pilot, a
// broken invariant and a replay log that cannot be written.
constexpr int EXIT_FAILED = 1;
// A bad command line, as command-line tools do.
constexpr int EXIT_USAGE = 2;
// The frames allowed ran out before the start-up or the level end completed.
constexpr int EXIT_NOT_DONE = 3;
// Environment variable that replaces the built-in test salt.
constexpr const char* SALT_VARIABLE = "BRANTHOLM_REQUEST_SALT";
// WritableFolderProblem truncates and then deletes a file of this name in the player's folder, so
// nothing else may be stored under it.
constexpr const char* WRITE_PROBE = ".brantholm-write-probe";

// The request service's no-connection window, when it is open.
const windows::NoConnectionWindow* NoConnectionWindow() {
    // Null means either that the controller does not exist yet or that the window is not open;
    // callers treat both as "no connection problem".
    const ui::WindowsController* service = game::Game::Windows();
    return service != nullptr ? service->GetOpenWindow<windows::NoConnectionWindow>() : nullptr;
}

fs::path ExecutableFolder(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running binary whatever the current directory is. If it cannot
    // be read, argv[0] is made absolute against the current directory instead.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::absolute(argv0, ec);
    }
    return self.parent_path();
}

bool IsDataFolder(const fs::path& folder) {
    std::error_code ec;
    // One known file stands for the whole folder. The error_code overload turns a path that cannot
    // be examined into false instead of an exception.
    return fs::exists(folder / "grp_0" / "items.json", ec);
}

// --data, then a data/ folder near the program, then the source tree's.
std::optional<fs::path> FindDataFolder(const std::string& given, const fs::path& exe_dir) {
    // An explicit folder has no fallback: if it does not hold the data the result is empty, so a
    // mistyped --data ends the program rather than quietly running on other data.
    if (!given.empty()) {
        return IsDataFolder(given) ? std::optional<fs::path>(fs::absolute(given)) : std::nullopt;
    }
    // For a program in /a/b/c the order is /a/b/c/data, /a/b/data, /a/data, then the source folder
    // fixed at build time. The first match wins.
    const std::vector<fs::path> candidates = {exe_dir / "data", exe_dir.parent_path() / "data",
                                              exe_dir.parent_path().parent_path() / "data",
                                              fs::path(BRANTHOLM_SOURCE_DATA_DIR)};
    for (const fs::path& candidate : candidates) {
        if (IsDataFolder(candidate)) {
            return fs::absolute(candidate);
        }
    }
    return std::nullopt;
}

// A whole number written in decimal digits only (no sign), within T's range.
template <class T> std::optional<T> ParseDigits(const std::string& text) {
    // from_chars alone would accept a minus sign for a signed T and stop silently at trailing
    // text, so the digits are checked first. The lambda takes unsigned char because isdigit is
    // undefined for negative values.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reached with digits only, so what fails here is size: for uint64_t, 18446744073709551615
    // passes and 18446744073709551616 is out of range.
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A finite number above 0.
std::optional<double> ParsePositiveSeconds(const std::string& text) {
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an older value would
    // make a good number look bad.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "10s" is refused. strtod also reads "inf"
    // and "nan", which isfinite turns down, and "1e999" is caught as ERANGE.
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value) || value <= 0.0) {
        return std::nullopt;
    }
    return value;
}

// "http://host..." or "https://host...", with a host.
bool IsHttpAddress(const std::string& text) {
    for (const std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
        // The strict size comparison guarantees a character after the scheme, which the next line
        // reads. The match is case-sensitive.
        if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0) {
            const char first = text[scheme.size()];
            return first != '/' && first != ':' && first != '?' && first != '#' &&
                   text.find_first_of(" \t\r\n") == std::string::npos;
        }
    }
    return false;
}

// Creates the folder and writes and removes a file in it; the reason when that fails.
std::optional<std::string> WritableFolderProblem(const fs::path& folder) {
    std::error_code ec;
    // A folder that already exists is not an error here.
    fs::create_directories(folder, ec);
    if (ec) {
        return ec.message();
    }
    if (!fs::is_directory(folder, ec)) {
        return "it is not a folder";
    }
    const fs::path probe = folder / WRITE_PROBE;
    {
        // The inner block closes the stream before the probe is removed below.
        std::ofstream out(probe, std::ios::out | std::ios::trunc);
        // The flush pushes the text out of the stream's buffer, so a full disk is noticed here and
        // not lost in the destructor.
        if (!out || !(out << "probe") || !out.flush()) {
            return "a file cannot be written in it";
        }
    }
    // remove can return false without an error when the file is already gone, so the system's
    // message is added only if there is one.
    if (!fs::remove(probe, ec) || ec) {
        return "a file cannot be removed from it" + (ec ? ": " + ec.message() : std::string());
    }
    return std::nullopt;
}

const char* LevelName(engine::LogType type) {
    switch (type) {
    case engine::LogType::Error:
    case engine::LogType::Exception:
        return "error";
    case engine::LogType::Assert:
        return "assert";
    case engine::LogType::Warning:
        return "warning";
    default:
        return "log";
    }
}

// Frames the battle's start may take: the partner search and the co-op introduction run on game time.
constexpr long long BATTLE_START_FRAMES = 60LL * 60;
// Frames the level end may take after the battle: the request and the level-end window.
constexpr long long BATTLE_END_FRAMES = 60LL * 60;

// Presses the lobby's Play button as a person would: down at its centre for a frame, then up. False, with the reason
// printed, when the lobby shows no Play button.
bool PressPlay(engine::Engine& engine, game::HeadlessRunner& runner) {
    // Each link of this chain may be null; the nulls carry through to rect, so the one test below
    // covers a missing lobby, home screen, button or rectangle.
    hud::MainScreen* lobby = hud::CurrentMainScreen();
    hud::HomeScreen* home = lobby != nullptr ? lobby->HomeScreen() : nullptr;
    ui_views::ButtonTextIcon* play = home != nullptr ? home->PlayButton() : nullptr;
    const engine::RectTransform* rect = play != nullptr ? play->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr || !play->GetGameObject().ActiveInHierarchy()) {
        fmt::print("brantholm: the lobby shows no Play button\n");
        return false;
    }
    // Layout is brought up to date first, because the centre is computed from the button's
    // rectangle right after.
    engine::Canvas::ForceUpdateCanvases(engine);
    const engine::Vector2 center =
        engine::UiGeometry::ScreenCenter(*rect, engine::UiGeometry::CanvasOf(play->GetGameObject()));
    // The first Step runs a frame with the pointer down, the second one with it released. By the
    // return the click has been handled, which RunBattle relies on when it reads LastStart()
    // straight away.
    engine.GetInput().PressPointer(center);
    runner.Step();
    engine.GetInput().MovePointer(center);
    engine.GetInput().ReleasePointer();
    runner.Step();
    return true;
}

// What a battle leaves for main: the exit code and the lines to print. Some early failures are
// printed on the spot instead and leave the lines empty.
struct BattleRun {
    int code = 0;
    std::vector<std::string> lines;
};

// Runs one battle in stages: open the replay log, get a playfield (pressing Play if there is
// none), attach the bots, loop frame by frame, then end the level and collect the report. The
// starter belongs to the game and is used here for its event log.
BattleRun RunBattle(game::HeadlessRunner& runner, game::Game& root, game::PlayfieldBattleStarter& starter,
                    double max_game_seconds, const std::string& replay_path) {
    BattleRun run;
    // The replay log opens before the battle starts: a file that cannot be written starts none.
    std::ofstream replay;
    if (!replay_path.empty()) {
        // Cleared so that an older error is not reported as the reason. The stream need not set
        // errno, hence the fallback text.
        errno = 0;
        replay.open(replay_path, std::ios::out | std::ios::trunc);
        if (!replay) {
            fmt::print("brantholm: cannot write the replay log {}: {}\n", replay_path,
                       errno != 0 ? std::strerror(errno) : "it cannot be opened");
            run.code = EXIT_FAILED;
            return run;
        }
    }
    bool failed = false;
    battle::PlayfieldHolder& holder = root.Playfiled();
    // The game's windows are answered as a player would; a window it cannot answer stops the run.
    app::AutoPilot pilot(root.GetEngine(), game::Game::Windows());
    // Reports a pilot stop for the time before the battle loop; after the loop the same lines are
    // added at the end of the report.
    auto stopped = [&pilot, &run] {
        if (!pilot.Stop()) {
            return false;
        }
        run.lines.push_back(pilot.AnsweredLine());
        run.lines.push_back("brantholm: " + *pilot.Stop());
        run.code = EXIT_FAILED;
        return true;
    };
    // If the start-up has already put a battle in the holder, as the tutorial may, there is no
    // Play button to press and the wait below ends at once.
    if (holder.Get() == nullptr) {
        if (!PressPlay(root.GetEngine(), runner)) {
            run.code = EXIT_FAILED;
            return run;
        }
        const game::LobbyBattle* play = game::Game::PlayStarter();
        // A press that landed but began nothing shows up here, instead of as a wait of 3600
        // frames.
        if (play == nullptr || !play->LastStart()) {
            fmt::print("brantholm: the Play button started no battle\n");
            run.code = EXIT_FAILED;
            return run;
        }
        // The callback sets a flag that the wait below checks, so a failed start ends the wait
        // early. It captures a local of this function by reference.
        play->LastStart()->Catch([&failed](const engine::Error& error) {
            failed = true;
            fmt::print("brantholm: the battle did not start: {}\n", error.IsEmpty() ? "cancelled" : error.ToString());
        });
    }
    // The pilot takes its turn inside the condition, so windows that open before the battle are
    // answered too. The wait ends on a playfield, a failed start, a pilot stop or the frame limit,
    // and the checks after it tell these apart.
    runner.RunUntil(
        [&] {
            pilot.AfterFrame();
            return failed || holder.Get() != nullptr || pilot.Stop();
        },
        BATTLE_START_FRAMES);
    if (stopped()) {
        return run;
    }
    battle::PlayfieldView* playfield = holder.Get();
    if (playfield == nullptr) {
        // A failed start has already printed its own reason in the callback above.
        if (!failed) {
            fmt::print("brantholm: the battle did not start within {} frames\n", BATTLE_START_FRAMES);
        }
        run.code = EXIT_FAILED;
        return run;
    }
    // The player's side is played by a bot standing in for a person; the partner's bot comes with the match rules.
    engine::Handle<app::PlayerBot> player_bot(&playfield->Player().GetGameObject().AddComponent<app::PlayerBot>());
    player_bot->Init(playfield->Player());
    // The runner gets pointers to the replay stream and the player's bot. The stream is declared
    // earlier in this function, so it is destroyed after the runner; without a replay path the
    // pointer is null.
    match::BotBattleRunner bots(*playfield, &starter.EventLog(), replay.is_open() ? &replay : nullptr,
                                player_bot.Get());
    std::string broken;
    std::string replay_problem;
    bool capped = false;
    const auto started = std::chrono::steady_clock::now();
    // The reason of the replay log's first failed write, taken when it happens.
    auto check_replay = [&] {
        // A stream stays failed after its first bad write, so the empty test keeps the first
        // reason from being overwritten on later frames.
        if (replay.is_open() && !replay && replay_problem.empty()) {
            replay_problem = errno != 0 ? std::strerror(errno) : "the write failed";
        }
    };
    errno = 0;
    while (true) {
        // The order within a pass: the game advances a frame, the pilot answers windows, the bots
        // follow, and only then is the result judged. A finished battle or a pilot stop leaves
        // before the invariant and cap checks.
        runner.Step();
        pilot.AfterFrame();
        const bool running = bots.AfterFrame();
        check_replay();
        if (!running || pilot.Stop()) {
            break;
        }
        // Only the first violation is kept. The battle plays on regardless, and the run is
        // reported as failed at the end.
        if (broken.empty()) {
            broken = bots.CheckInvariants();
        }
        // The cap is measured on the playfield's clock, not in frames or wall time.
        if (playfield->Now() >= max_game_seconds) {
            capped = true;
            break;
        }
    }
    const double wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Summary and lines are taken while the runner is still attached, and Detach comes before the
    // level end, during which the holder lets go of the playfield.
    const match::BotBattleRunner::Summary summary = bots.GetSummary();
    run.lines = bots.SummaryLines();
    bots.Detach();
    // Stays true for a capped run, which sends no level end and so must not return EXIT_NOT_DONE.
    bool ended = true;
    if (capped) {
        // A battle has no won end: at the cap the run leaves it as the pause window's home button does, without a
        // level end.
        root.EndGame();
        // The battle's objects go at the end of the next frame.
        runner.Step();
        run.lines.push_back("level end: not sent (stopped at the cap)");
    } else {
        // A pilot that has already stopped skips the wait. The condition inside also turns true on
        // a pilot stop, so the last test is needed to tell that from a battle that really went
        // away.
        ended = !pilot.Stop() &&
                runner.RunUntil(
                    [&] {
                        pilot.AfterFrame();
                        return holder.Get() == nullptr || pilot.Stop();
                    },
                    BATTLE_END_FRAMES) &&
                !pilot.Stop();
        run.lines.push_back(fmt::format("level end: {}", ended ? "sent and applied" : "not finished"));
        if (!ended && holder.Get() != nullptr) {
            // The battle is left as the pause window's home button leaves it, so that nothing of it outlives the run.
            root.EndGame();
            runner.Step();
        }
    }
    run.lines.push_back(pilot.AnsweredLine());
    // The rates divide by the wall time of the battle loop alone, without start-up or level end; a
    // measured time of zero gives 0 instead of a division by zero.
    run.lines.push_back(
        fmt::format("frames per second: {:.0f}", wall_seconds > 0.0 ? summary.frames / wall_seconds : 0.0));
    run.lines.push_back(fmt::format("game seconds per wall second: {:.0f}",
                                    wall_seconds > 0.0 ? summary.game_seconds / wall_seconds : 0.0));
    if (replay.is_open()) {
        // Text may still sit in the stream's buffer, so a write error can appear for the first
        // time at this flush. errno is cleared so that the reason belongs to it.
        errno = 0;
        replay.flush();
        check_replay();
        if (!replay_problem.empty()) {
            run.lines.push_back(
                fmt::format("brantholm: cannot write the replay log {}: {}", replay_path, replay_problem));
            run.code = EXIT_FAILED;
        }
    }
    // The causes are ranked: pilot stop, broken invariant, then an unfinished level end. The last
    // applies only while the code is still 0, so a run with both a failed replay log and an
    // unfinished level end returns 1, not 3.
    if (pilot.Stop()) {
        run.lines.push_back("brantholm: " + *pilot.Stop());
        run.code = EXIT_FAILED;
    } else if (!broken.empty()) {
        run.lines.push_back("broken invariant: " + broken);
        run.code = EXIT_FAILED;
    } else if (run.code == 0 && !ended) {
        run.code = EXIT_NOT_DONE;
    }
    return run;
}

} // namespace

// Set-up goes from cheap checks to costly ones: command line, data folder, player folder, server,
// engine, game. Then come the start-up, the battle if the start-up went well, and a teardown whose
// order matters.
int main(int argc, char** argv) {
    CLI::App app{"brantholm: the game client, headless"};
    // The numeric options are taken as text so that the strict parsers above judge them, with one
    // style of message and EXIT_USAGE.
    std::string ticks_text = "7200";
    std::string seed_text = "1";
    std::string server_url;
    std::string data_folder;
    std::string data_dir;
    bool verbose = false;
    std::string max_game_seconds_text = "1800";
    std::string replay_log;
    app.add_option("--ticks", ticks_text,
                   "most frames to run (1/60 s of game time each) before giving up (at least 1)");
    app.add_option("--seed", seed_text, "seed of the random source (0 to 18446744073709551615)");
    app.add_option("--server", server_url,
                   "http or https entry point of another game server instead of the embedded stand-in");
    app.add_option("--data", data_folder, "the game data folder (default: the repository's data/)");
    app.add_option("--data-dir", data_dir, "the player's persistent folder (default: a fresh one in the build tree)");
    app.add_option("--max-game-seconds", max_game_seconds_text,
                   "cap on the battle's game time, a number above 0 (the battle has no won end)");
    app.add_option("--replay-log", replay_log, "write the battle's events as JSON lines to this file");
    app.add_flag("--verbose", verbose, "print the game's log lines (secrets masked)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "brantholm: {}; see --help\n", error.what());
        return EXIT_USAGE;
    }
    std::optional<long long> ticks_value = ParseDigits<long long>(ticks_text);
    // "0" parses as a number but would allow no frame, so it is dropped and reported like
    // unreadable text.
    if (ticks_value && *ticks_value < 1) {
        ticks_value.reset();
    }
    const std::optional<uint64_t> seed_value = ParseDigits<uint64_t>(seed_text);
    const std::optional<double> seconds_value = ParsePositiveSeconds(max_game_seconds_text);
    std::string usage;
    // Only the first bad option is reported. The dereferences further down rely on this chain
    // having covered all three parsed values.
    if (!ticks_value) {
        usage = "--ticks " + ticks_text + " is not a whole number of at least 1";
    } else if (!seed_value) {
        usage = "--seed " + seed_text + " is not a whole number from 0 to 18446744073709551615";
    } else if (!seconds_value) {
        usage = "--max-game-seconds " + max_game_seconds_text + " is not a finite number above 0";
    } else if (!server_url.empty() && !IsHttpAddress(server_url)) {
        usage = "--server " + server_url + " is not an http:// or https:// address";
    }
    if (!usage.empty()) {
        fmt::print(stderr, "brantholm: {}\n", usage);
        return EXIT_USAGE;
    }
    const long long ticks = *ticks_value;
    const uint64_t seed = *seed_value;
    const double max_game_seconds = *seconds_value;

    const fs::path exe_dir = ExecutableFolder(argv[0]);
    const std::optional<fs::path> data = FindDataFolder(data_folder, exe_dir);
    if (!data) {
        fmt::print(stderr, "brantholm: no game data folder found{}; pass --data\n",
                   data_folder.empty() ? "" : " at " + data_folder);
        return EXIT_FAILED;
    }

    // The default folder is emptied on each run, so the game starts as a new player. A folder
    // given with --data-dir is left as it is and carries the player over between runs.
    fs::path persistent = data_dir.empty() ? exe_dir / "brantholm-run" : fs::path(data_dir);
    std::error_code ec;
    if (data_dir.empty()) {
        fs::remove_all(persistent, ec);
    }
    // The engine keeps the player's files in this folder; a game that cannot save them would start as a new guest
    // every time and lose what it played.
    const fs::path player_folder = engine::FileSystem(persistent).FolderPathNoCreate(engine::Folder::Persistent);
    if (std::optional<std::string> problem = WritableFolderProblem(player_folder)) {
        fmt::print(stderr, "brantholm: the persistent folder {} cannot be used: {}\n", player_folder.string(),
                   *problem);
        return EXIT_FAILED;
    }

    const char* salt_value = std::getenv(SALT_VARIABLE);
    const std::string salt = salt_value != nullptr && *salt_value != '\0' ? salt_value : server::TEST_SALT;

    std::unique_ptr<server::GameServer> stand_in;
    std::string entry_point = server_url;
    // stand_in stays null when --server is given, and the later steps use that to decide on the
    // push certificate and the final Stop().
    if (entry_point.empty()) {
        server::ServerOptions options;
        options.data_dir = data->string();
        options.salt = salt;
        options.adopt_unknown_devices = true;
        stand_in = std::make_unique<server::GameServer>(options);
        if (!stand_in->Start()) {
            fmt::print(stderr, "brantholm: the stand-in server did not start: {}\n", stand_in->Error());
            return EXIT_FAILED;
        }
        entry_point = stand_in->BaseUrl();
        fmt::print("brantholm: stand-in server at {} serving {}\n", entry_point, data->string());
    } else {
        fmt::print("brantholm: server {}\n", entry_point);
    }

    engine::Engine engine;
    // The one seed is used in three places: the engine's random source here, and below the query
    // options and the battle starter.
    engine.GetRandom().Seed(seed);
    engine.Log().SetEcho(false);
    engine.SetFileRoot(persistent);
    engine.GetResources().AddTextFolder(*data, "Static/");
    if (verbose) {
        engine.Log().Subscribe([](const std::string& message, const std::string&, engine::LogType type) {
            // Messages pass through the redactor before they are printed.
            fmt::print("  [{}] {}\n", LevelName(type), core::GameLogger::Redactor().Redact(message));
        });
    }

    game::GameOptions options;
    options.server = entry_point;
    options.queries.salt = salt;
    options.queries.rnd_seed = seed;
    if (stand_in) {
        options.push.ca_pem = stand_in->PushAuthorityPem();
    }
    auto starter_owned = std::make_unique<game::PlayfieldBattleStarter>(seed);
    // Taken before the unique_ptr is moved away. The move does not relocate the starter, so the
    // reference stays good for as long as its new owner keeps it; it must not be used after the
    // game is destroyed below.
    game::PlayfieldBattleStarter& starter = *starter_owned;
    game::GameServices services;
    services.battle = std::move(starter_owned);
    engine::GameObject& root = engine.CreateObject("Game");
    game::Game& the_game = root.AddComponent<game::Game>(std::move(options), std::move(services));
    const auto started = std::chrono::steady_clock::now();
    engine::Disposable steps = the_game.LoadSteps().Subscribe(
        [](const game::LoadStep& step) { fmt::print("[{:3}%] {}\n", step.progress, step.name); });
    // One line when the push channel first opens, whenever in the run that is.
    bool printed_push = false;
    engine::Disposable push_opened;
    auto watch_push = [&printed_push, &push_opened] {
        // The push service may not exist yet, so this is called repeatedly during the start-up and
        // subscribes once. After that, the subscription prints the line even if the channel opens
        // during the battle.
        player::PushService* push = game::Game::PushService();
        if (push == nullptr || !push_opened.IsDisposed()) {
            return;
        }
        push_opened = push->Connected().Subscribe([&printed_push](const network::AbstractSocketController* const&) {
            if (!std::exchange(printed_push, true)) {
                fmt::print("push: channel open (verified TLS)\n");
            }
        });
    };

    game::HeadlessRunner runner(engine);
    bool printed_loaded = false;
    // The start-up is over at the first screen, on failure, on a quit request or when the
    // no-connection window opens. The branches below find out which one it was; the frame limit
    // comes from --ticks.
    const bool finished = runner.RunUntil(
        [&] {
            watch_push();
            const game::LoadState state = the_game.State();
            // FirstScreen is accepted as well, so the line is still printed if the state moves
            // past Loaded between two checks.
            if (!printed_loaded && (state == game::LoadState::Loaded || state == game::LoadState::FirstScreen)) {
                printed_loaded = true;
                const player::UserData* user = game::Game::User();
                const static_data::PlayerLevel* level = user != nullptr ? user->Level().Value() : nullptr;
                fmt::print("loaded: uid {} level {}\n", user != nullptr ? user->Uid() : std::string("-"),
                           level != nullptr ? std::to_string(level->Id) : std::string("-"));
            }
            return state == game::LoadState::FirstScreen || state == game::LoadState::Failed ||
                   game::Game::QuitRequested() || NoConnectionWindow() != nullptr;
        },
        ticks);
    steps.Dispose();
    const double elapsed_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();

    int code = 0;
    const game::LoadState state = the_game.State();
    // The order of the branches sets the priority: the game's final state first, then a quit, then
    // the open window. Running out of frames is blamed only when none of these explains the end.
    if (state == game::LoadState::FirstScreen) {
        const player::UserData* user = game::Game::User();
        fmt::print("first screen: {} (tutorial step {})\n",
                   user != nullptr && user->Tutor() >= 1 ? "tutorial battle" : "lobby",
                   user != nullptr ? user->Tutor() : 0);
    } else if (state == game::LoadState::Failed) {
        fmt::print("brantholm: start-up failed: {}\n", the_game.FailureReason());
        code = EXIT_FAILED;
    } else if (game::Game::QuitRequested()) {
        fmt::print("brantholm: the game quit during the start-up\n");
        code = EXIT_FAILED;
    } else if (const windows::NoConnectionWindow* window = NoConnectionWindow()) {
        // The request waits for a player to retry; nobody here will.
        const engine::json::Json params = window->LogParams();
        const std::string actions = params.value("actions", std::string());
        fmt::print("brantholm: start-up failed: no connection to the server: the no-connection window opened{} "
                   "(response code {})\n",
                   actions.empty() ? std::string() : " for \"" + actions + "\"",
                   params.value("responseCode", std::int64_t{-1}));
        code = EXIT_FAILED;
    } else if (!finished) {
        fmt::print("brantholm: the start-up did not complete within {} frames (state {})\n", ticks,
                   game::LoadStateName(state));
        code = EXIT_NOT_DONE;
    }
    fmt::print("brantholm: start-up in {} frames, {:.2f} s of game time, {:.0f} ms\n", engine.Time().frame_count,
               engine.Time().time, elapsed_ms);
    // The game itself runs on data with issues; a battle on them would prove nothing.
    if (const static_data::StaticData* loaded = game::Game::Static(); code == 0 && loaded != nullptr) {
        // All issues are printed before the run is refused, so one run shows the whole list.
        for (const static_data::StaticDataIssue& issue : loaded->Issues()) {
            fmt::print("brantholm: data issue: {}\n", issue.ToString());
        }
        if (!loaded->Issues().empty()) {
            fmt::print("brantholm: {} data issue(s); no battle is played\n", loaded->Issues().size());
            code = EXIT_FAILED;
        }
    }
    if (code == 0) {
        const BattleRun battle_run = RunBattle(runner, the_game, starter, max_game_seconds, replay_log);
        for (const std::string& line : battle_run.lines) {
            fmt::print("{}\n", line);
        }
        code = battle_run.code;
    }
    // The subscription's callback refers to locals of main, so it is ended before the teardown
    // starts.
    push_opened.Dispose();
    engine.Quit();
    engine.Destroy(root);
    // A tick of zero length lets the engine carry out the pending destruction of the game's
    // objects without advancing game time.
    engine.Tick(0.0);
    // The game's connection goes first, so the stand-in has no idle connection to wait out.
    engine.SetHttpClient(nullptr);
    if (stand_in) {
        stand_in->Stop();
    }
    return code;
}
