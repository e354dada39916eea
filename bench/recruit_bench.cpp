// Ten recruits of ten figures each played out in the recruit window, frame by frame at 1/60 s: the figures walking
// the path, the guard throwing away the ones not granted, the horse boarding the others and the won list growing.
// Reports the cost and the allocations per frame; the window's opening and close are left out of the timing.
#include "alloc_counter.h"
#include "battle/battle_context.h"
#include "battle/unit_templates.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "network/operations/unit_recruit_operation.h"
#include "sample_player.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "ui/windows_controller.h"
#include "windows/recruit_window.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int RECRUITS = 10;
constexpr int FIGURES = 10;
// A bound on one play, far above what it takes.
constexpr int MAX_FRAMES = 60 * 600;

// Ten paid recruits of ten spawns, unit cards and plain items, every third one granted.
network::UnitRecruitResponse TenRecruits(const static_data::StaticData& data) {
    std::vector<int32_t> cards;
    for (const auto& [id, item] : data.Items().All()) {
        if (item.IsUnitCard()) {
            cards.push_back(id);
        }
    }
    const int32_t money = data.Items().Money1() != nullptr ? data.Items().Money1()->Id : 1;
    network::UnitRecruitResponse answer;
    answer.recruit.emplace();
    for (int r = 0; r < RECRUITS; ++r) {
        network::UnitRecruitResponse::Recruit recruit;
        recruit.spawn.emplace();
        for (int f = 0; f < FIGURES; ++f) {
            network::UnitRecruitResponse::Spawn spawn;
            spawn.give = (r + f) % 3 == 0;
            const bool card = f % 2 == 0 && !cards.empty();
            spawn.item = static_data::ItemCount(card ? cards[static_cast<size_t>(r + f) % cards.size()] : money,
                                                1 + f, std::nullopt, &data);
            recruit.spawn->push_back(std::move(spawn));
        }
        answer.recruit->push_back(std::move(recruit));
    }
    return answer;
}

void BM_RecruitTenSceneFrame(benchmark::State& state) {
    bench::SamplePlayer sample("recruit_bench");
    if (!sample.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    engine::Engine& e = sample.engine;
    const static_data::StaticData& data = sample.data;
    // The figures take the battle units' looks, as after a first battle.
    battle::UnitTemplates::Default().Register(e, battle::BattlePrefabPaths{});
    windows::RecruitWindow::RegisterTemplate(e);
    auto& controller = e.CreateObject("Windows").AddComponent<ui::WindowsController>();
    e.Tick(FRAME);
    const network::UnitRecruitResponse answer = TenRecruits(data);

    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Handle<windows::RecruitWindow> window(controller.ScreenChange<windows::RecruitWindow>(
            false, [](windows::RecruitWindow& opened) { opened.Init(); }));
        for (int i = 0; i < 60 && window; ++i) {
            e.Tick(FRAME);
        }
        if (!window) {
            state.SkipWithError("the recruit window did not open");
            break;
        }
        window->ShowAnswer(answer);
        const long long allocations_before = bench::AllocationCount();
        state.ResumeTiming();
        int played = 0;
        while (played < MAX_FRAMES &&
               !(window->State() == windows::RecruitState::BeforePaidRecruiting && window->ActiveUnitCount() == 0)) {
            e.Tick(FRAME);
            ++played;
        }
        state.PauseTiming();
        allocations += bench::AllocationCount() - allocations_before;
        frames += played;
        window->Close();
        for (int i = 0; i < 60 && window; ++i) {
            e.Tick(FRAME);
        }
        state.ResumeTiming();
    }
    state.counters["frames_per_play"] = benchmark::Counter(static_cast<double>(frames) /
                                                           static_cast<double>(state.iterations()));
    state.counters["time_per_frame"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
}
BENCHMARK(BM_RecruitTenSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
