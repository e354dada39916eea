// A battle of monsters only (no units) on the sample data: the cost of one frame with a steady number of living
// monsters walking both paths, and the heap allocations such a frame makes (the target is none).
#include "alloc_counter.h"
#include "battle/battle_context.h"
#include "battle/battle_templates.h"
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "engine/engine.h"
#include "engine/random.h"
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
        const long long allocations_before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            e.Tick(1.0 / 60.0);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
        state.counters["living"] = static_cast<double>(playfield->Wave().MonstersCount());
        e.UnloadScene();
        e.RunFrames(1);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}
BENCHMARK(BM_MonstersOnlyFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
