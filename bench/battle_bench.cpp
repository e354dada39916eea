// Battles on the sample data: the cost of one frame with a steady number of living monsters walking both paths,
// first without units, then with plain melee and ranged units attacking them, and the heap allocations such a frame
// makes (the target is none).
#include "alloc_counter.h"
#include "battle/battle_context.h"
#include "battle/battle_templates.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_templates.h"
#include "battle/wave_controller.h"
#include "battle/weapon_registry.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "static_data/file_resources_loader.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/unit.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_MonstersOnlyFrame(benchmark::State& state) {
    const auto living = static_cast<int>(state.range(0));
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("battle_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    {
        engine::Engine e;
        e.Log().SetEcho(false);
        e.SetFileRoot(root);
        e.GetResources().AddTextFolder(std::filesystem::path(BRANTHOLM_SOURCE_DIR) / "data", "Static/");
        // One endless wave that spawns half the monsters on each path, one step a frame.
        e.GetResources().RegisterText("Static/grp_0/waves", R"({"1":{"id":1,"lvl":5,"mnstr":1,"cnt":)" +
                                                                std::to_string(living / 2) +
                                                                R"(,"int":0,"delay":1000000,"stpnts":1}})");
        static_data::FileResourcesLoader loader(*e.Files(), e.GetResources());
        static_data::StaticData data;
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        if (!data.GetStaticData(parser).IsResolved()) {
            state.SkipWithError("the sample data did not load");
            return;
        }
        player::PlayerContext players(e);
        players.SetStaticData(&data);
        player::UserData user(players, "1");
        user.Init();
        player::UserData partner(players, "2");
        partner.Init();
        engine::Random random(3);
        battle::BattleContext context(e, data, *data.Settings());
        context.random = &random;
        context.players = &players;
        context.user = &user;
        battle::RegisterBattleTemplates(e, battle::BattlePrefabPaths{}, data);
        auto* playfield = e.Instantiate(battle::BattlePrefabPaths{}.playfield)->GetComponent<battle::PlayfieldView>();
        playfield->Init(context, partner);
        playfield->SetMonstersMaxCount(1000000);
        while (playfield->Wave().SpawnedCount() < living / 2) {
            e.Tick(1.0 / 60.0);
        }
        if (living % 2 != 0) {
            playfield->Wave().SpawnMonster(*playfield->Player().Path(), *data.Monsters().Get(1));
        }
        e.RunFrames(120);
        battle::MonsterView& watched = *playfield->Wave().Monsters().front();
        const float walked_before = watched.CurrentPathLength();
        const long long allocations_before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            e.Tick(1.0 / 60.0);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
        state.counters["living"] = static_cast<double>(playfield->Wave().MonstersCount());
        // A frame that stepped nothing would look cheap: the monsters must have walked.
        if (watched.CurrentPathLength() == walked_before || playfield->IsFinished()) {
            state.SkipWithError("the monsters did not walk");
        }
        e.UnloadScene();
        e.RunFrames(1);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_MonstersOnlyFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// Units of the plain weapons, three to a cell, split over both sides (melee on the front row), against monsters that
// never die. Counters: allocations per frame, and the frame's cost per unit and per monster.
void BM_UnitsAttackFrame(benchmark::State& state) {
    const auto units = static_cast<int>(state.range(0));
    const auto living = static_cast<int>(state.range(1));
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("battle_bench_units_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    {
        engine::Engine e;
        e.Log().SetEcho(false);
        e.SetFileRoot(root);
        e.GetResources().AddTextFolder(std::filesystem::path(BRANTHOLM_SOURCE_DIR) / "data", "Static/");
        e.GetResources().RegisterText("Static/grp_0/waves", R"({"1":{"id":1,"lvl":5,"mnstr":1,"cnt":)" +
                                                                std::to_string(living / 2) +
                                                                R"(,"int":0,"delay":1000000,"stpnts":1}})");
        e.GetResources().RegisterText(
            "Static/grp_0/monsters",
            R"({"1":{"id":1,"#id":"mnstr_bench","hp":1e15,"php":0,"ms":1.0,"prefab":"slime_green"}})");
        static_data::FileResourcesLoader loader(*e.Files(), e.GetResources());
        static_data::StaticData data;
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        if (!data.GetStaticData(parser).IsResolved()) {
            state.SkipWithError("the sample data did not load");
            return;
        }
        player::PlayerContext players(e);
        players.SetStaticData(&data);
        player::UserData user(players, "1");
        user.Init();
        player::UserData partner(players, "2");
        partner.Init();
        engine::Random random(3);
        battle::BattleContext context(e, data, *data.Settings());
        context.random = &random;
        context.players = &players;
        context.user = &user;
        battle::RegisterBattleTemplates(e, battle::BattlePrefabPaths{}, data);
        for (const char* code : {"unit_11", "unit_13"}) {
            battle::UnitTemplate row;
            row.code = code;
            const bool melee = std::string(code) == "unit_13";
            row.weapon =
                std::string(melee ? battle::WeaponRegistry::PLAIN_MELEE : battle::WeaponRegistry::PLAIN_RANGED);
            if (!melee) {
                row.bullets.push_back(battle::BulletTemplate{"bullet"});
            }
            battle::UnitTemplates::RegisterUnit(e, row, row.TemplatePath());
        }
        auto* playfield = e.Instantiate(battle::BattlePrefabPaths{}.playfield)->GetComponent<battle::PlayfieldView>();
        playfield->Init(context, partner);
        playfield->SetMonstersMaxCount(1000000);
        int placed = 0;
        for (battle::PlayerComponent* side : {&playfield->Player(), &playfield->Bot()}) {
            const int share = side == &playfield->Player() ? (units + 1) / 2 : units / 2;
            for (int i = 0; i < share; ++i) {
                battle::UnitPositionView* cell = side->Positions()->All()[static_cast<std::size_t>(i / 3)];
                const char* code = cell->Id() <= 5 ? "unit_13" : "unit_11";
                if (side->Positions()->PlaceUnitOn(*cell, *data.Units().GetByCode(code)) != nullptr) {
                    ++placed;
                }
            }
        }
        while (playfield->Wave().SpawnedCount() < living / 2) {
            e.Tick(1.0 / 60.0);
        }
        if (living % 2 != 0) {
            playfield->Wave().SpawnMonster(*playfield->Player().Path(), *data.Monsters().Get(1));
        }
        // Warm-up: every pool, timer heap and scratch list reaches its steady size.
        e.RunFrames(600);
        const long long allocations_before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            e.Tick(1.0 / 60.0);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
        state.counters["units"] = static_cast<double>(placed);
        state.counters["living"] = static_cast<double>(playfield->Wave().MonstersCount());
        state.counters["per_unit"] = benchmark::Counter(static_cast<double>(frames) * placed,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["per_monster"] = benchmark::Counter(static_cast<double>(frames) * living,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        e.UnloadScene();
        e.RunFrames(1);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_UnitsAttackFrame)
    ->ArgsProduct({{10, 20, 40}, {25, 50, 100, 200}})
    ->ArgNames({"units", "monsters"})
    ->Unit(benchmark::kMicrosecond);

} // namespace
