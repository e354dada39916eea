/*
 * Builds a whole battle in memory and then times single frames of it. The constructor loads the
 * data, wires players, context and rules together, and steps the engine until the field is
 * populated, so that Run measures a battle already under way. Loaded has to be checked before Run,
 * because a failed load leaves the constructor early with no playfield. The battle objects refer
 * to one another by address, so both the order of the members and the order of the teardown
 * matter.
 */
#pragma once

// A battle of the match rules on the sample data with one endless wave of monsters, for the benchmarks of what
// the HUD and the tutorials add to a battle frame.
#include "alloc_counter.h"
#include "support/source_dir.h"
#include "sample_data.h"
#include "battle/battle_context.h"
#include "battle/battle_templates.h"
#include "battle/player_component.h"
#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "battle/wave_controller.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "hud/hud_controller.h"
#include "match/match_rules.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/items.h"
#include "static_data/static_data.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace bench {

constexpr int LIVING = 100;

// A battle of the match rules on the sample data with one endless wave of LIVING monsters, and the HUD when asked.
class HudBenchBattle {
public:
    explicit HudBenchBattle(bool with_hud)
        : m_root(std::filesystem::temp_directory_path() /
                 ("hud_bench_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        e.Log().SetEcho(false);
        e.SetFileRoot(m_root);
        e.GetResources().AddTextFolder(std::filesystem::path(brantholm::SourceDir()) / "data", "Static/");
        // Registered before the static data is loaded, so that the load can pick up this
        // one-record table. With LIVING at 100 the count written is 50, the same number the spawn
        // loop below waits for.
        e.GetResources().RegisterText("Static/grp_0/waves", R"({"1":{"id":1,"lvl":5,"mnstr":1,"cnt":)" +
                                                                std::to_string(LIVING / 2) +
                                                                R"(,"int":0,"delay":1000000,"stpnts":1}})");
        m_loaded = bench::LoadStaticData(e, data);
        // From here on m_context and m_playfield stay null when the load fails.
        if (!m_loaded) {
            return;
        }
        players.SetStaticData(&data);
        data.SetPlayerState(&players.PlayerState());
        players.SetCurrentUser(&user);
        user.Init();
        partner.Init();
        m_context = std::make_unique<battle::BattleContext>(e, data, *data.Settings());
        // The context keeps addresses of members of this object. It is declared after them, so it
        // is destroyed before they are.
        m_context->random = &random;
        m_context->players = &players;
        m_context->user = &user;
        m_context->holder = &holder;
        rules.Install(m_context->hooks);
        // Cleared after Install, so that nothing Install puts there survives.
        m_context->hooks.add_bot = nullptr;
        battle::RegisterBattleTemplates(e, battle::BattlePrefabPaths{}, data);
        // The HUD receives the holder while it is still empty; the playfield reaches it through
        // holder.Set below.
        if (with_hud) {
            hud::HudServices services;
            services.player = &players;
            services.playfield = &holder;
            hud = &hud::HUDController::Create(nullptr, std::move(services));
            hud->InitHud();
        }
        m_playfield = e.Instantiate(battle::BattlePrefabPaths{}.playfield)->GetComponent<battle::PlayfieldView>();
        m_playfield->Init(*m_context, partner);
        m_playfield->SetMonstersMaxCount(1000000);
        holder.Set(m_playfield);
        while (m_playfield->Wave().SpawnedCount() < LIVING / 2) {
            e.Tick(1.0 / 60.0);
        }
        e.RunFrames(120);
    }
    ~HudBenchBattle() {
        // The holder lets go of the playfield before the scene that owns it is unloaded. The extra
        // frame lets deferred destruction finish while the engine and the data still exist.
        holder.Set(nullptr);
        e.UnloadScene();
        e.RunFrames(1);
        players.SetCurrentUser(nullptr);
        // With an error code remove_all does not throw, so a folder that is missing or in use
        // cannot end the program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    HudBenchBattle(const HudBenchBattle&) = delete;
    HudBenchBattle& operator=(const HudBenchBattle&) = delete;

    bool Loaded() const { return m_loaded; }
    battle::PlayfieldView* Playfield() const { return m_playfield; }

    // Needs a loaded battle, since m_playfield is dereferenced. Allocations made by the coin
    // change count toward the frame as well as those of the tick.
    void Run(benchmark::State& state) {
        const static_data::Item* coin = data.Items().WaveCoin();
        int64_t coins = 1000;
        const long long allocations_before = bench::AllocationCount();
        long long frames = 0;
        for (auto _ : state) {
            // The amount is raised before it is set, so the first timed frame sets 1001 and no
            // frame repeats the last value.
            user.Items()->Set(coin, ++coins);
            e.Tick(1.0 / 60.0);
            ++frames;
        }
        state.counters["allocations_per_frame"] =
            static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
        state.counters["living"] = static_cast<double>(m_playfield->Wave().MonstersCount());
    }

    engine::Engine e;
    static_data::StaticData data;
    player::PlayerContext players{e};
    player::UserData user{players, "1"};
    player::UserData partner{players, "2"};
    engine::Random random{3};
    battle::PlayfieldHolder holder;
    match::MatchRules rules;
    // The HUD root when asked for.
    hud::HUDController* hud = nullptr;

private:
    std::filesystem::path m_root;
    bool m_loaded = false;
    std::unique_ptr<battle::BattleContext> m_context;
    battle::PlayfieldView* m_playfield = nullptr;
};

} // namespace bench
