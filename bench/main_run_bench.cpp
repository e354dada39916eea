// The main run's battle as the program plays it: the root object against the embedded stand-in server, the lobby's
// Play pressed, a bot on the player's side, the game's windows (partner search, introduction, ribbons) answered by
// the auto-pilot. Reported in game seconds per wall second, beside the bare bot battle of match_bench. The same
// seeds run once with the battle's windows shown and once with every window refused by a creation lock once the
// battle has started (the ribbons then settle at once): the windows' cost is the difference of the two rows' wall
// time per game second. Each row also gives the auto-pilot's own share and the frames a window was current.
#include "app/auto_pilot.h"
#include "support/source_dir.h"
#include "app/player_bot.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/pointer_press.h"
#include "engine/widgets/canvas.h"
#include "game/game.h"
#include "game/headless_runner.h"
#include "game/playfield_battle_starter.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "match/bot_battle_runner.h"
#include "server/game_server.h"
#include "server/server_options.h"
#include "ui/windows_controller.h"
#include "ui_views/price_buttons.h"
#include "root_process_state.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Caps each of the two waits, for the lobby and then for the battle, so a run that gets stuck ends
// with a failure instead of hanging.
constexpr long long START_FRAMES = 20000;
// Compared with the playfield's own clock, not with wall time.
constexpr double BATTLE_GAME_SECONDS = 300.0;

using bench::ResetProcessState;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

// What one run measured, also used to add up several runs. The frame times leave out the
// auto-pilot's share, while wall covers the whole battle loop including it. When failure is set
// the caller discards the numbers.
struct RunTimes {
    std::optional<std::string> failure;
    double game_seconds = 0;
    double wall = 0;
    double window_frames_wall = 0;
    double plain_frames_wall = 0;
    long long window_frames = 0;
    long long plain_frames = 0;
    double pilot_wall = 0;
};

// One main run on a fresh device: start-up, Play, the battle to the loss or BATTLE_GAME_SECONDS.
RunTimes MainRun(const server::GameServer& stand_in, const fs::path& data_dir, const fs::path& persistent,
                 std::uint64_t seed, bool with_windows) {
    RunTimes times;
    std::error_code ec;
    fs::create_directories(persistent, ec);
    engine::Engine engine;
    // The same seed feeds the engine, the queries and the battle starter, so the rows with and
    // without windows start from equal conditions.
    engine.GetRandom().Seed(seed);
    engine.Log().SetEcho(false);
    engine.SetFileRoot(persistent);
    engine.GetResources().AddTextFolder(data_dir, "Static/");
    game::GameOptions options;
    options.server = stand_in.BaseUrl();
    options.queries.salt = server::TEST_SALT;
    options.queries.rnd_seed = seed;
    options.push.ca_pem = stand_in.PushAuthorityPem();
    auto starter_owned = std::make_unique<game::PlayfieldBattleStarter>(seed);
    // Taken before the pointer is moved away. The object itself stays where it is, so the
    // reference holds as long as the new owner keeps it.
    game::PlayfieldBattleStarter& starter = *starter_owned;
    game::GameServices services;
    services.battle = std::move(starter_owned);
    engine::GameObject& root = engine.CreateObject("Game");
    game::Game& the_game = root.AddComponent<game::Game>(std::move(options), std::move(services));
    game::HeadlessRunner runner(engine);
    // Each return from here on goes through this. Destruction is deferred, so a tick of zero
    // seconds carries it out without advancing game time, and the process state is reset only
    // after that.
    auto end = [&] {
        engine.Destroy(root);
        engine.Tick(0.0);
        ResetProcessState();
        return times;
    };
    // Failed also ends the wait, so a broken start-up does not use up all the frames.
    runner.RunUntil([&] { return the_game.State() == game::LoadState::FirstScreen ||
                                 the_game.State() == game::LoadState::Failed; },
                    START_FRAMES);
    hud::MainScreen* lobby = hud::CurrentMainScreen();
    hud::HomeScreen* home = lobby != nullptr ? lobby->HomeScreen() : nullptr;
    ui_views::ButtonTextIcon* play = home != nullptr ? home->PlayButton() : nullptr;
    // The wait may have ended on a failure or on the frame limit, so the state is checked again
    // before Play is used.
    if (the_game.State() != game::LoadState::FirstScreen || play == nullptr) {
        times.failure = "the start-up did not reach the lobby";
        return end();
    }
    // Brings the layout up to date first; the button's centre on screen is computed from it.
    engine::Canvas::ForceUpdateCanvases(engine);
    const std::optional<engine::Vector2> center = engine::PointerPress::ScreenCenter(play->GetGameObject());
    engine::PointerPress press(engine.GetInput());
    // Press and release each get a frame of their own, so the input is seen going down and then
    // up, which makes a click.
    press.PressAt(*center);
    runner.Step();
    press.ReleaseAt(*center);
    runner.Step();

    app::AutoPilot pilot(engine, game::Game::Windows());
    battle::PlayfieldHolder& holder = the_game.Playfiled();
    // The condition also does work: each check lets the auto-pilot act, and that is what moves the
    // windows before the battle along.
    runner.RunUntil(
        [&] {
            pilot.AfterFrame();
            return holder.Get() != nullptr || pilot.Stop();
        },
        START_FRAMES);
    battle::PlayfieldView* playfield = holder.Get();
    if (playfield == nullptr) {
        // The auto-pilot's own reason is preferred; the fixed text covers running out of frames.
        times.failure = pilot.Stop() ? *pilot.Stop() : std::string("the battle did not start");
        return end();
    }
    // The bot is added and initialised before the runner below is handed its pointer.
    engine::Handle<app::PlayerBot> player_bot(&playfield->Player().GetGameObject().AddComponent<app::PlayerBot>());
    player_bot->Init(playfield->Player());
    match::BotBattleRunner bots(*playfield, &starter.EventLog(), nullptr, player_bot.Get());
    ui::WindowsController* windows = game::Game::Windows();
    constexpr const char* REFUSE_ALL = "main_run_bench";
    // Locked only now, since the windows leading up to the battle were still needed. The removal
    // after the loop must use the same key.
    if (!with_windows && windows != nullptr) {
        windows->AddNewWindowsCreationAvailableLock(REFUSE_ALL);
    }
    const Clock::time_point started = Clock::now();
    while (true) {
        // Sampled before the step, so a frame is classed by what was current when it began, even
        // if the window closes during it.
        const bool window_shown = windows != nullptr && windows->CurrentScreen().Value().Get() != nullptr;
        const Clock::time_point frame_start = Clock::now();
        runner.Step();
        const Clock::time_point pilot_start = Clock::now();
        pilot.AfterFrame();
        const Clock::time_point pilot_end = Clock::now();
        const bool running = bots.AfterFrame();
        // The auto-pilot sits between the engine step and the runner's check, so its time is
        // subtracted: 900 us in total with 100 us of auto-pilot counts as an 800 us frame.
        const double frame = Seconds(Clock::now() - frame_start) - Seconds(pilot_end - pilot_start);
        times.pilot_wall += Seconds(pilot_end - pilot_start);
        if (window_shown) {
            times.window_frames_wall += frame;
            ++times.window_frames;
        } else {
            times.plain_frames_wall += frame;
            ++times.plain_frames;
        }
        // Three ways out: the runner reports the end, the auto-pilot gives up, or the time limit
        // is reached.
        if (!running || pilot.Stop() || playfield->Now() >= BATTLE_GAME_SECONDS) {
            break;
        }
    }
    times.wall = Seconds(Clock::now() - started);
    // Read while the runner is still attached and the battle still exists.
    times.game_seconds = bots.GetSummary().game_seconds;
    // A stop by the auto-pilot makes the run a failure even though its times were taken.
    if (pilot.Stop()) {
        times.failure = *pilot.Stop();
    }
    // The runner is detached before the game ends, so it is no longer tied to a battle being torn
    // down. The step afterwards lets the end of the game take effect before the root is destroyed.
    bots.Detach();
    if (!with_windows && windows != nullptr) {
        windows->RemoveAllNewWindowsCreationAvailableLocks(REFUSE_ALL);
    }
    the_game.EndGame();
    runner.Step();
    return end();
}

// Argument 1: the battle's windows shown; 0: refused.
void BM_MainRunBattle(benchmark::State& state) {
    const bool with_windows = state.range(0) != 0;
    const fs::path data_dir = fs::path(brantholm::SourceDir()) / "data";
    server::ServerOptions server_options;
    server_options.data_dir = data_dir.string();
    // One server serves all iterations, and its start is not part of any measured time.
    server::GameServer stand_in(server_options);
    if (!stand_in.Start()) {
        state.SkipWithError(stand_in.Error().c_str());
        return;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("main_run_bench_" + std::to_string(Clock::now().time_since_epoch().count()));
    // Clears what earlier code in the process may have left; after that each run resets the state
    // itself.
    ResetProcessState();
    RunTimes sum;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        // The seeds restart at 1 for each row, so three iterations play seeds 1, 2 and 3 in both.
        // Every seed has a folder of its own, so no run finds another's saved files.
        const RunTimes run = MainRun(stand_in, data_dir, folder / std::to_string(seed), seed, with_windows);
        ++seed;
        if (run.failure) {
            state.SkipWithError(run.failure->c_str());
            break;
        }
        sum.game_seconds += run.game_seconds;
        sum.wall += run.wall;
        sum.window_frames_wall += run.window_frames_wall;
        sum.plain_frames_wall += run.plain_frames_wall;
        sum.window_frames += run.window_frames;
        sum.plain_frames += run.plain_frames;
        sum.pilot_wall += run.pilot_wall;
        // Only the battle loop is reported; start-up, lobby and teardown are left out.
        state.SetIterationTime(run.wall);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    // Holds when no run succeeded, and keeps the divisions below away from zero.
    if (sum.wall <= 0.0 || sum.plain_frames == 0) {
        return;
    }
    const long long frames = sum.window_frames + sum.plain_frames;
    // Ratios of the sums, so longer battles weigh more than short ones. With 900 game seconds in 3
    // wall seconds this is 300, and the next counter is about 3333 us.
    state.counters["game_seconds_per_wall_second"] = sum.game_seconds / sum.wall;
    state.counters["wall_us_per_game_second"] = 1e6 * sum.wall / sum.game_seconds;
    state.counters["frame_us"] = 1e6 * (sum.window_frames_wall + sum.plain_frames_wall) / static_cast<double>(frames);
    state.counters["frames_with_window_percent"] =
        100.0 * static_cast<double>(sum.window_frames) / static_cast<double>(frames);
    state.counters["auto_pilot_percent_of_battle"] = 100.0 * sum.pilot_wall / sum.wall;
}
// Manual time is what makes the value given to SetIterationTime count.
BENCHMARK(BM_MainRunBattle)
    ->ArgName("windows")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
