// The battle HUD's cost: one battle frame with 100 living monsters and the wave coins changing every frame, with and
// without the HUD bound to the battle. The difference is the HUD's share of a frame (the goal is 50 us); the
// allocations per frame are reported for both (the HUD's target is none).
#include "hud_bench_battle.h"

#include <benchmark/benchmark.h>

namespace {

using bench::HudBenchBattle;

void BattleFrame(benchmark::State& state, bool with_hud) {
    HudBenchBattle battle(with_hud);
    if (!battle.Loaded()) {
        state.SkipWithError("the sample data did not load");
        return;
    }
    battle.Run(state);
}

void BM_BattleFrameWithoutHud(benchmark::State& state) {
    BattleFrame(state, false);
}
BENCHMARK(BM_BattleFrameWithoutHud)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameWithHud(benchmark::State& state) {
    BattleFrame(state, true);
}
BENCHMARK(BM_BattleFrameWithHud)->Unit(benchmark::kMicrosecond);

} // namespace
