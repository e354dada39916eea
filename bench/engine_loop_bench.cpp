// One frame of the loop under a typical load: tweens, routines and per-frame subscribers.
#include "alloc_counter.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "engine/tween_manager.h"

#include <benchmark/benchmark.h>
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

} // namespace
