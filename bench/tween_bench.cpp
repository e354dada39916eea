// One engine frame with many live tweens: time per frame and heap allocations per frame in steady
// playback (the target is none). Allocations are counted by replacing the global operator new.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/tween_manager.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int WARM_UP_FRAMES = 120;

// Runs frames, reporting the allocations made inside the timed loop per frame.
void RunFrames(benchmark::State& state, engine::Engine& engine, int tweens) {
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        engine.Tick(FRAME);
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        engine.Tick(FRAME);
    }
    const long long allocations = bench::AllocationCount() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["live_tweens"] = benchmark::Counter(static_cast<double>(engine.Tweens().ActiveCount()));
    state.SetItemsProcessed(state.iterations() * tweens);
}

void BM_FloatTweensFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Tweens();
    tweens.SetCapacity(count, 0);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RunFrames(state, engine, count);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweensFrame)->Arg(10000);

// The same with onUpdate and onStepComplete on every tween.
void BM_FloatTweensWithCallbacksFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Tweens();
    tweens.SetCapacity(count, 0);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    long long updates = 0;
    long long steps = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Restart)
            .OnUpdate([&updates] { ++updates; })
            .OnStepComplete([&steps] { ++steps; });
    }
    RunFrames(state, engine, count);
    benchmark::DoNotOptimize(updates);
    benchmark::DoNotOptimize(steps);
}
BENCHMARK(BM_FloatTweensWithCallbacksFrame)->Arg(10000);

// Looping sequences of two tweens and a callback.
void BM_SequencesFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    engine::TweenManager& tweens = engine.Tweens();
    tweens.SetCapacity(count * 2, count);
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    long long calls = 0;
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        auto get = [v] { return *v; };
        auto set = [v](float x) { *v = x; };
        tweens.CreateSequence()
            .Append(tweens.To(get, set, 1.0f, 0.25f))
            .AppendCallback([&calls] { ++calls; })
            .Append(tweens.To(get, set, 0.0f, 0.25f))
            .SetLoops(-1);
    }
    RunFrames(state, engine, count);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequencesFrame)->Arg(1000);

} // namespace
