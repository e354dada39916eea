// A whole battle with a bot on each side on the sample data, stepped at 1/60 s: how many game seconds run per wall
// second and how many frames per second, the heap allocations per frame over the whole battles, and those of a frame
// once the battle is under way (the target is none; frames in which a bot acts create units and may allocate).
#include "alloc_counter.h"
#include "support/source_dir.h"
#include "battle/battle_context.h"
#include "battle/battle_templates.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "match/bot_battle_runner.h"
#include "match/match_rules.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/file_resources_loader.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double FRAME = 1.0 / 60.0;

// One engine with the sample data and a fresh bot-vs-bot battle.
class BotBattleBench {
public:
    explicit BotBattleBench(std::uint64_t seed)
        : m_root(std::filesystem::temp_directory_path() /
                 ("match_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          m_random(seed) {
        m_engine.Log().SetEcho(false);
        m_engine.SetFileRoot(m_root);
        m_engine.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        m_loader = std::make_unique<static_data::FileResourcesLoader>(*m_engine.Files(), m_engine.GetResources());
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), m_loader->NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        m_loaded = m_data.GetStaticData(parser).IsResolved();
        if (!m_loaded) {
            return;
        }
        m_players = std::make_unique<player::PlayerContext>(m_engine);
        m_players->SetStaticData(&m_data);
        m_user = std::make_unique<player::UserData>(*m_players, "1");
        m_user->Init();
        m_partner = std::make_unique<player::UserData>(*m_players, "2");
        m_partner->Init();
        battle::RegisterBattleTemplates(m_engine, battle::BattlePrefabPaths{}, m_data);
        battle::BattleContext context(m_engine, m_data, *m_data.Settings());
        context.random = &m_random;
        context.players = m_players.get();
        context.user = m_user.get();
        m_rules.Install(context.hooks);
        m_playfield =
            m_engine.Instantiate(battle::BattlePrefabPaths{}.playfield)->GetComponent<battle::PlayfieldView>();
        m_playfield->Init(context, *m_partner);
        m_runner = std::make_unique<match::BotBattleRunner>(*m_playfield, nullptr);
    }
    ~BotBattleBench() {
        m_runner.reset();
        m_engine.UnloadScene();
        m_engine.RunFrames(1);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }

    bool Loaded() const { return m_loaded; }
    // One frame; false once the battle is lost.
    bool Frame() {
        m_engine.Tick(FRAME);
        return m_runner->AfterFrame();
    }
    const match::BotBattleRunner& Runner() const { return *m_runner; }

private:
    std::filesystem::path m_root;
    engine::Engine m_engine;
    engine::Random m_random;
    std::unique_ptr<static_data::FileResourcesLoader> m_loader;
    static_data::StaticData m_data;
    bool m_loaded = false;
    std::unique_ptr<player::PlayerContext> m_players;
    std::unique_ptr<player::UserData> m_user;
    std::unique_ptr<player::UserData> m_partner;
    match::MatchRules m_rules;
    battle::PlayfieldView* m_playfield = nullptr;
    std::unique_ptr<match::BotBattleRunner> m_runner;
};

// Whole battles, to the loss or 30 game minutes.
void BM_WholeBotBattle(benchmark::State& state) {
    double game_seconds = 0.0;
    double frames = 0.0;
    double wall = 0.0;
    long long allocations = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        BotBattleBench battle(seed++);
        if (!battle.Loaded()) {
            state.SkipWithError("the sample data did not load");
            return;
        }
        const long long allocations_before = bench::AllocationCount();
        const auto started = std::chrono::steady_clock::now();
        while (battle.Frame() && battle.Runner().GetSummary().game_seconds < 30.0 * 60.0) {
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        allocations += bench::AllocationCount() - allocations_before;
        game_seconds += battle.Runner().GetSummary().game_seconds;
        frames += static_cast<double>(battle.Runner().GetSummary().frames);
    }
    state.counters["game_seconds_per_wall_second"] = wall > 0.0 ? game_seconds / wall : 0.0;
    state.counters["frames_per_second"] = wall > 0.0 ? frames / wall : 0.0;
    state.counters["game_seconds_per_battle"] = game_seconds / static_cast<double>(state.iterations());
    // Every frame of the battles, spawns, deaths, attacks, sounds and the bots' actions included.
    state.counters["allocations_per_frame"] = frames > 0.0 ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(BM_WholeBotBattle)->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of a battle two game minutes in; a frame in which a bot acts is counted too.
void BM_BotBattleFrame(benchmark::State& state) {
    BotBattleBench battle(7);
    if (!battle.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    for (int i = 0; i < 60 * 120; ++i) {
        battle.Frame();
    }
    long long frames = 0;
    const long long allocations_before = bench::AllocationCount();
    for (auto _ : state) {
        if (!battle.Frame()) {
            state.SkipWithError("the battle ended during the measurement");
            break;
        }
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames)
                   : 0.0;
}
BENCHMARK(BM_BotBattleFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

} // namespace
