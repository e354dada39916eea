// Battles on the sample data: the cost of one frame with a steady number of living monsters walking both paths,
// first without units, then with plain melee and ranged units, then with the game's own unit templates of every
// weapon model attacking them, and the heap allocations such a frame makes (the target is none); each beside the
// bare loop of the same work where there is one.
#include "alloc_counter.h"
#include "support/source_dir.h"
#include "sample_data.h"
#include "battle/battle_context.h"
#include "battle/battle_templates.h"
#include "battle/monster_view.h"
#include "battle/monsters_path.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_templates.h"
#include "battle/unit_view.h"
#include "battle/wave_controller.h"
#include "battle/weapon_registry.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// One battle on the sample data with one endless wave that spawns half the monsters on each path, one step a frame;
// `monsters` replaces the monsters table when given. Owns the engine and every record the playfield borrows.
class BenchBattle {
public:
    BenchBattle(const char* name, int living, const char* monsters = nullptr)
        : m_root(std::filesystem::temp_directory_path() /
                 (std::string(name) + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))),
          m_living(living) {
        e.Log().SetEcho(false);
        e.SetFileRoot(m_root);
        e.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        e.GetResources().RegisterText("Static/grp_0/waves", R"({"1":{"id":1,"lvl":5,"mnstr":1,"cnt":)" +
                                                                std::to_string(living / 2) +
                                                                R"(,"int":0,"delay":1000000,"stpnts":1}})");
        if (monsters != nullptr) {
            e.GetResources().RegisterText("Static/grp_0/monsters", monsters);
        }
        m_loaded = bench::LoadStaticData(e, data);
        if (!m_loaded) {
            return;
        }
        players.SetStaticData(&data);
        user.Init();
        partner.Init();
        m_context = std::make_unique<battle::BattleContext>(e, data, *data.Settings());
        m_context->random = &random;
        m_context->players = &players;
        m_context->user = &user;
        battle::RegisterBattleTemplates(e, battle::BattlePrefabPaths{}, data);
    }
    ~BenchBattle() {
        e.UnloadScene();
        e.RunFrames(1);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    BenchBattle(const BenchBattle&) = delete;
    BenchBattle& operator=(const BenchBattle&) = delete;

    bool Loaded() const { return m_loaded; }

    battle::PlayfieldView& StartPlayfield() {
        m_playfield = e.Instantiate(battle::BattlePrefabPaths{}.playfield)->GetComponent<battle::PlayfieldView>();
        m_playfield->Init(*m_context, partner);
        m_playfield->SetMonstersMaxCount(1000000);
        return *m_playfield;
    }

    // Steps until the wave has spawned its monsters; an odd count gets its last monster at once.
    void FillMonsters() {
        while (m_playfield->Wave().SpawnedCount() < m_living / 2) {
            e.Tick(1.0 / 60.0);
        }
        if (m_living % 2 != 0) {
            m_playfield->Wave().SpawnMonster(*m_playfield->Player().Path(), *data.Monsters().Get(1));
        }
    }

    // One frame under manual timing: adds its wall time and allocations, and gives the moment it ended, from which a
    // floor beside it is timed.
    std::chrono::steady_clock::time_point TimedFrame(benchmark::State& state, double& frame_ns, long long& allocations) {
        const long long allocations_before = bench::AllocationCount();
        const auto started = std::chrono::steady_clock::now();
        e.Tick(1.0 / 60.0);
        const auto ticked = std::chrono::steady_clock::now();
        allocations += bench::AllocationCount() - allocations_before;
        const double frame = std::chrono::duration<double, std::nano>(ticked - started).count();
        frame_ns += frame;
        state.SetIterationTime(frame * 1e-9);
        return ticked;
    }

    // Runs the timed frames; records allocations per frame and gives the number of frames.
    long long TimedFrames(benchmark::State& state) {
        const long long allocations_before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            e.Tick(1.0 / 60.0);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
        state.counters["living"] = static_cast<double>(m_playfield->Wave().MonstersCount());
        return frames;
    }

    engine::Engine e;
    static_data::StaticData data;
    player::PlayerContext players{e};
    player::UserData user{players, "1"};
    player::UserData partner{players, "2"};
    engine::Random random{3};

private:
    std::filesystem::path m_root;
    int m_living;
    bool m_loaded = false;
    std::unique_ptr<battle::BattleContext> m_context;
    battle::PlayfieldView* m_playfield = nullptr;
};

// Monsters walking both paths and nothing else. Floor: the same number of points moved along the same path in a bare
// loop (length forward, wrap, the position at that length), timed in the same iteration. `per_monster_ns` and
// `floor_ns` are per living monster and frame, `ratio` the one over the other.
void BM_MonstersOnlyFrame(benchmark::State& state) {
    BenchBattle battle("battle_bench_", static_cast<int>(state.range(0)));
    if (!battle.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    battle::PlayfieldView& playfield = battle.StartPlayfield();
    battle.FillMonsters();
    battle.e.RunFrames(120);
    battle::MonsterView& watched = *playfield.Wave().Monsters().front();
    const float walked_before = watched.CurrentPathLength();
    const battle::MonstersPath& path = *playfield.Player().Path();
    std::vector<float> lengths;
    for (const battle::MonsterView* monster : playfield.Wave().Monsters()) {
        lengths.push_back(monster->CurrentPathLength());
    }
    std::vector<engine::Vector3> points(lengths.size());
    const float step = 1.0f / 60.0f;
    double frame_ns = 0.0;
    double floor_ns = 0.0;
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const auto ticked = battle.TimedFrame(state, frame_ns, allocations);
        const float total = path.TotalLength();
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            lengths[i] += step;
            if (lengths[i] > total) {
                lengths[i] -= total;
            }
            points[i] = path.GetPosition(lengths[i]);
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
        const auto bare_done = std::chrono::steady_clock::now();
        floor_ns += std::chrono::duration<double, std::nano>(bare_done - ticked).count();
        ++frames;
    }
    // A frame that stepped nothing would look cheap: the monsters must have walked.
    if (watched.CurrentPathLength() == walked_before || playfield.IsFinished()) {
        state.SkipWithError("the monsters did not walk");
        return;
    }
    const double per = static_cast<double>(std::max(frames, 1LL)) * static_cast<double>(std::max<std::size_t>(lengths.size(), 1));
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(std::max(frames, 1LL));
    state.counters["living"] = static_cast<double>(playfield.Wave().MonstersCount());
    state.counters["per_monster_ns"] = frame_ns / per;
    state.counters["floor_ns"] = floor_ns / per;
    state.counters["ratio"] = floor_ns > 0.0 ? frame_ns / floor_ns : 0.0;
}
BENCHMARK(BM_MonstersOnlyFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Units of the plain weapons, three to a cell, split over both sides (melee on the front row), against monsters that
// never die. Counters: allocations per frame, and the frame's cost per unit and per monster.
// A monsters table of one monster that never dies.
constexpr const char* UNDYING_MONSTERS =
    R"({"1":{"id":1,"#id":"mnstr_bench","hp":1e15,"php":0,"ms":1.0,"prefab":"slime_green"}})";

void BM_UnitsAttackFrame(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    const auto living = static_cast<int>(state.range(1));
    BenchBattle battle("battle_bench_units_", living,
                       UNDYING_MONSTERS);
    if (!battle.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    for (const char* code : {"unit_11", "unit_13"}) {
        battle::UnitTemplate row;
        row.code = code;
        const bool melee = std::string(code) == "unit_13";
        row.weapon = std::string(melee ? battle::WeaponRegistry::PLAIN_MELEE : battle::WeaponRegistry::PLAIN_RANGED);
        if (!melee) {
            row.bullets.push_back(battle::BulletTemplate{"bullet"});
        }
        battle::UnitTemplates::RegisterUnit(battle.e, row, row.TemplatePath());
    }
    battle::PlayfieldView& playfield = battle.StartPlayfield();
    int placed = 0;
    for (battle::PlayerComponent* side : {&playfield.Player(), &playfield.Bot()}) {
        const int share = side == &playfield.Player() ? (units + 1) / 2 : units / 2;
        for (int i = 0; i < share; ++i) {
            battle::UnitPositionView* cell = side->Positions()->All()[static_cast<std::size_t>(i / 3)];
            const char* code = cell->Id() <= 5 ? "unit_13" : "unit_11";
            if (side->Positions()->PlaceUnitOn(*cell, *battle.data.Units().GetByCode(code)) != nullptr) {
                ++placed;
            }
        }
    }
    battle.FillMonsters();
    // Warm-up: every pool, timer heap and scratch list reaches its steady size.
    battle.e.RunFrames(600);
    const long long frames = battle.TimedFrames(state);
    state.counters["units"] = static_cast<double>(placed);
    state.counters["per_unit"] = benchmark::Counter(static_cast<double>(frames) * placed,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["per_monster"] = benchmark::Counter(static_cast<double>(frames) * living,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnitsAttackFrame)
    ->ArgsProduct({{10, 20, 40}, {25, 50, 100, 200}})
    ->ArgNames({"units", "monsters"})
    ->Unit(benchmark::kMicrosecond);

// Every weapon model of the game's unit table, one model a cell (table order, the two sides taking turns), then a
// second unit on the first cells until `units` are placed, against monsters that never die. Floor: each unit's
// distance test to every living monster, in a bare loop over positions read beforehand, timed in the same iteration.
// `frame_us` and `floor_us` are per frame, `ratio` the one over the other.
void BM_RealUnitsAttackFrame(benchmark::State& state) {
    const auto units = static_cast<std::size_t>(state.range(0));
    BenchBattle battle("battle_bench_real_", static_cast<int>(state.range(1)), UNDYING_MONSTERS);
    if (!battle.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    std::vector<const static_data::Unit*> models;
    for (const battle::UnitTemplate& row : battle::UnitTemplates::Default().All()) {
        if (const static_data::Unit* unit = battle.data.Units().GetByCode(row.code)) {
            models.push_back(unit);
        }
    }
    if (models.empty()) {
        state.SkipWithError("no unit of the template table is in the sample data");
        return;
    }
    battle::PlayfieldView& playfield = battle.StartPlayfield();
    struct Slot {
        battle::PlayerComponent* side;
        battle::UnitPositionView* cell;
        const static_data::Unit* unit;
    };
    std::vector<Slot> slots;
    const std::size_t cells = playfield.Player().Positions()->All().size();
    for (std::size_t c = 0; c < cells; ++c) {
        for (battle::PlayerComponent* side : {&playfield.Player(), &playfield.Bot()}) {
            slots.push_back({side, side->Positions()->All()[c], models[slots.size() % models.size()]});
        }
    }
    std::vector<battle::UnitView*> placed;
    std::set<const static_data::Unit*> placed_models;
    for (std::size_t k = 0; placed.size() < units && k < 3 * slots.size(); ++k) {
        const Slot& slot = slots[k % slots.size()];
        if (battle::UnitView* view = slot.side->Positions()->PlaceUnitOn(*slot.cell, *slot.unit)) {
            placed.push_back(view);
            placed_models.insert(slot.unit);
        }
    }
    battle.FillMonsters();
    // Warm-up: every pool, timer heap and scratch list reaches its steady size.
    battle.e.RunFrames(600);
    const battle::WaveController& wave = playfield.Wave();
    const engine::Transform& field = playfield.GetTransform();
    std::vector<engine::Vector3> unit_points;
    std::vector<float> ranges;
    std::vector<engine::Vector3> monster_points;
    double frame_ns = 0.0;
    double floor_ns = 0.0;
    long long in_range = 0;
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        battle.TimedFrame(state, frame_ns, allocations);
        unit_points.clear();
        ranges.clear();
        for (battle::UnitView* unit : placed) {
            unit_points.push_back(field.InverseTransformPoint(unit->GetTransform().Position()));
            ranges.push_back(unit->StaticUnit() != nullptr ? unit->StaticUnit()->AttackRange : 0.0f);
        }
        monster_points.clear();
        for (const battle::MonsterView* monster : wave.Monsters()) {
            monster_points.push_back(field.InverseTransformPoint(monster->GetTransform().Position()));
        }
        const auto bare = std::chrono::steady_clock::now();
        for (std::size_t u = 0; u < unit_points.size(); ++u) {
            for (const engine::Vector3& at : monster_points) {
                in_range += engine::Vector3::Distance(at, unit_points[u]) <= ranges[u] ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(in_range);
        const auto bare_done = std::chrono::steady_clock::now();
        floor_ns += std::chrono::duration<double, std::nano>(bare_done - bare).count();
        ++frames;
    }
    const double n = static_cast<double>(std::max(frames, 1LL));
    state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["units"] = static_cast<double>(placed.size());
    state.counters["models"] = static_cast<double>(placed_models.size());
    state.counters["living"] = static_cast<double>(wave.MonstersCount());
    state.counters["frame_us"] = frame_ns / n / 1000.0;
    state.counters["floor_us"] = floor_ns / n / 1000.0;
    state.counters["ratio"] = floor_ns > 0.0 ? frame_ns / floor_ns : 0.0;
}
BENCHMARK(BM_RealUnitsAttackFrame)
    ->Args({40, 100})
    ->ArgNames({"units", "monsters"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
