// One frame of the loop under a typical load: tweens, routines and per-frame subscribers; and the frame hooks of a
// scene where few components have them.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/tween_manager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

class Host : public engine::Component {};

engine::Routine Spinner(long long& counter) {
    for (;;) {
        ++counter;
        co_await engine::WaitFrames();
    }
}

void BM_FrameWithTweensRoutinesAndSubscribers(benchmark::State& state) {
    engine::Engine e;
    e.Log().SetEcho(false);
    std::vector<float> values(10000, 0.0f);
    for (auto& v : values) {
        e.Tweens().To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    auto& host = e.CreateObject("host").AddComponent<Host>();
    long long counter = 0;
    for (int i = 0; i < 1000; ++i) {
        host.StartRoutine(Spinner(counter));
    }
    long long ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        e.Streams().EveryUpdate().Subscribe([&ticks](const long long&) { ++ticks; });
    }
    e.RunFrames(3); // warm up: starts, first frames, capacities settle
    long long allocations_before = bench::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        e.Tick(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(frames);
    benchmark::DoNotOptimize(counter);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_FrameWithTweensRoutinesAndSubscribers)->Unit(benchmark::kMicrosecond);

class Ticking : public engine::Component {
public:
    long long updates = 0;
    void Update() override { ++updates; }
};

// A scene of 10,000 components of which every tenth has an Update (the rest, like most of a real scene, have no frame
// hook): one frame, timed. The floor, timed in the same run, is a bare loop calling Update on the ticking ones;
// hooks_ns and floor_ns are per ticking component, ratio is the frame over the floor.
void BM_FrameOfComponentsFewWithHooks(benchmark::State& state) {
    constexpr int COMPONENTS = 10000;
    constexpr int EVERY = 10;
    engine::Engine e;
    e.Log().SetEcho(false);
    std::vector<Ticking*> ticking;
    for (int i = 0; i < COMPONENTS; ++i) {
        engine::GameObject& object = e.CreateObject("c");
        if (i % EVERY == 0) {
            ticking.push_back(&object.AddComponent<Ticking>());
        } else {
            object.AddComponent<Host>();
        }
    }
    e.RunFrames(3);
    using Clock = std::chrono::steady_clock;
    double frame_seconds = 0.0;
    double floor_seconds = 0.0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        e.Tick(1.0 / 60.0);
        const Clock::time_point ticked = Clock::now();
        for (Ticking* t : ticking) {
            t->Update();
        }
        const Clock::time_point bare = Clock::now();
        frame_seconds += std::chrono::duration<double>(ticked - start).count();
        floor_seconds += std::chrono::duration<double>(bare - ticked).count();
        state.SetIterationTime(std::chrono::duration<double>(ticked - start).count());
    }
    const double calls = static_cast<double>(state.iterations()) * static_cast<double>(ticking.size());
    state.counters["hooks_ns"] = benchmark::Counter(frame_seconds * 1e9 / calls);
    state.counters["floor_ns"] = benchmark::Counter(floor_seconds * 1e9 / calls);
    state.counters["ratio"] = benchmark::Counter(floor_seconds > 0.0 ? frame_seconds / floor_seconds : 0.0);
    benchmark::DoNotOptimize(ticking.front()->updates);
}
BENCHMARK(BM_FrameOfComponentsFewWithHooks)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
