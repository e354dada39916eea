/*
 * Measures the time and the allocations of signing one fixed query, with the manager built on a
 * fake HTTP client.
 */
#include "alloc_counter.h"
#include "engine/fake_http_client.h"
#include "social/network/abstract_adapter_network_manager.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The signature of a network call's query of 20 pairs: split, sort, concatenate, MD5.
void BM_SignQuery20Pairs(benchmark::State& state) {
    engine::FakeHttpClient http;
    social::AbstractAdapterNetworkManager manager(http, "http://sn.test/", "api", "0123456789abcdef0123456789abcdef");
    std::string query;
    // Keys go in from key_19 down to key_0, so the sort has work to do; for i = 2 the pair is
    // key_2=value_15838.
    for (int i = 19; i >= 0; --i) {
        if (!query.empty()) {
            query += '&';
        }
        query += "key_" + std::to_string(i) + "=value_" + std::to_string(i * 7919);
    }
    // Read after the query is built, so the set-up's allocations stay out of the count.
    const long long allocations_before = bench::AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(manager.SignQuery(query));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_sign"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SignQuery20Pairs);

} // namespace
