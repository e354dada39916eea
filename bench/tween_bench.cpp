// Tweens at scale: one engine frame with many live tweens (time and heap allocations per frame in steady
// playback, the target is none) and Destroy among many live tweens. Allocations are counted by replacing the global
// operator new.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/tween_manager.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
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

// Destroying objects while many tweens play: every frame makes 100 objects and destroys them, with the live tweens
// linked to other objects. Timed are the destroys only, in an engine with the live tweens and, as the floor, in one
// with none; destroy_ns and floor_ns are per Destroy, ratio is destroy_ns / floor_ns.
void BM_DestroyWithLiveTweens(benchmark::State& state) {
    const int live = static_cast<int>(state.range(0));
    constexpr int DESTROYS_PER_FRAME = 100;
    constexpr int OWNERS = 100;
    engine::Engine floor_engine;
    engine::Engine engine;
    std::vector<float> values(static_cast<size_t>(live), 0.0f);
    std::vector<engine::GameObject*> owners;
    for (int i = 0; i < OWNERS; ++i) {
        owners.push_back(&engine.CreateObject("owner"));
    }
    engine.Tweens().SetCapacity(live, 0);
    for (int i = 0; i < live; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        engine.Tweens()
            .To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.0001f * static_cast<float>(i))
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetLink(*owners[static_cast<size_t>(i % OWNERS)]);
    }
    std::vector<engine::GameObject*> doomed(DESTROYS_PER_FRAME);
    using Clock = std::chrono::steady_clock;
    // Destroys a frame's objects in e and returns the seconds the destroys took.
    auto destroy_frame = [&doomed](engine::Engine& e) {
        for (auto& object : doomed) {
            object = &e.CreateObject("doomed");
        }
        const Clock::time_point start = Clock::now();
        for (engine::GameObject* object : doomed) {
            e.Destroy(*object);
        }
        const std::chrono::duration<double> taken = Clock::now() - start;
        e.Tick(FRAME);
        return taken.count();
    };
    for (int i = 0; i < 10; ++i) {
        destroy_frame(engine);
        destroy_frame(floor_engine);
    }
    double loaded_seconds = 0.0;
    double floor_seconds = 0.0;
    for (auto _ : state) {
        const double taken = destroy_frame(engine);
        loaded_seconds += taken;
        floor_seconds += destroy_frame(floor_engine);
        state.SetIterationTime(taken);
    }
    const double destroys = static_cast<double>(state.iterations()) * DESTROYS_PER_FRAME;
    state.counters["destroy_ns"] = benchmark::Counter(loaded_seconds * 1e9 / destroys);
    state.counters["floor_ns"] = benchmark::Counter(floor_seconds * 1e9 / destroys);
    state.counters["ratio"] = benchmark::Counter(floor_seconds > 0.0 ? loaded_seconds / floor_seconds : 0.0);
    state.counters["live_tweens"] = benchmark::Counter(static_cast<double>(engine.Tweens().ActiveCount()));
    state.SetItemsProcessed(state.iterations() * DESTROYS_PER_FRAME);
}
BENCHMARK(BM_DestroyWithLiveTweens)->Arg(10000)->UseManualTime();

} // namespace
