/*
 * Measures how the engine passes a value on: along a chain of 1000 promise continuations set off
 * by one Resolve, and from one subject to 1000 subscribers. Both divide the time by that length to
 * show the cost of a single step.
 */
#include "engine/disposable.h"
#include "engine/promise.h"
#include "engine/subject.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t CHAIN_LENGTH = 1000;
constexpr std::size_t SUBSCRIBER_COUNT = 1000;

// Building and tearing down the chain is kept out of the timing: only the one Resolve that runs it is measured.
void BM_ResolveThenChain(benchmark::State& state) {
    std::vector<engine::Promise<int>> chain;
    // One more than the links, for the promise at the head.
    chain.reserve(CHAIN_LENGTH + 1);
    for (auto _ : state) {
        state.PauseTiming();
        chain.clear();
        chain.emplace_back();
        for (std::size_t link = 0; link < CHAIN_LENGTH; ++link) {
            // Each link adds 1, so resolving the head with 0 leaves 1000 at the tail.
            chain.push_back(chain.back().Then([](int value) { return value + 1; }));
        }
        state.ResumeTiming();
        chain.front().Resolve(0);
        benchmark::DoNotOptimize(chain.back().Value());
    }
    state.counters["per_continuation"] = benchmark::Counter(
        static_cast<double>(CHAIN_LENGTH), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResolveThenChain);

void BM_SubjectOnNext(benchmark::State& state) {
    engine::Subject<int> subject;
    // Wider than int because it grows fast: after 2100 rounds it holds 1000 * (1 + ... + 2100) =
    // 2206050000, beyond a 32-bit int.
    long long sum = 0;
    for (std::size_t index = 0; index < SUBSCRIBER_COUNT; ++index) {
        subject.Subscribe([&sum](int value) { sum += value; });
    }
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(++value);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["per_delivery"] =
        benchmark::Counter(static_cast<double>(SUBSCRIBER_COUNT),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SubjectOnNext);

} // namespace
