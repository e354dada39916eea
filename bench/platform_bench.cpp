/*
 * Measures the engine's hashing, Base64, gzip and random number helpers, each called alone in a
 * loop. The text benchmarks build their input before the loop from the size given at registration,
 * and report throughput over that size. Results pass through DoNotOptimize so that the calls are
 * not dropped as unused.
 */
#include "engine/gzip.h"
#include "engine/hash.h"
#include "engine/random.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

// Repeats a 39-character record and cuts it to the exact size, so 32 bytes is one cut record and
// 1024 bytes is 27 records less 29 characters. Such repetitive text compresses very well, which
// colours the gzip figures.
std::string Payload(size_t size) {
    std::string text;
    while (text.size() < size) {
        text += "{\"unit\":\"archer\",\"level\":12,\"stars\":3},";
    }
    text.resize(size);
    return text;
}

// Request signing hashes many short strings; the per-call setup dominates there.
void BM_Md5Hex(benchmark::State& state) {
    const std::string data = Payload(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Md5Hex(data));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Md5Hex)->Arg(32)->Arg(1024)->Arg(1 << 20);

void BM_Base64RoundTrip(benchmark::State& state) {
    const std::string data = Payload(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Base64Decode(engine::Base64Encode(data)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Base64RoundTrip)->Arg(1024)->Arg(1 << 20);

void BM_GzipCompress(benchmark::State& state) {
    const std::string data = Payload(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipCompress(data));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GzipCompress)->Arg(4096)->Arg(1 << 20);

void BM_GzipDecompress(benchmark::State& state) {
    const std::string data = Payload(static_cast<size_t>(state.range(0)));
    // Packed once outside the loop; throughput below counts unpacked bytes, not packed ones.
    const std::string packed = engine::GzipCompress(data);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::GzipDecompress(packed));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_GzipDecompress)->Arg(4096)->Arg(1 << 20);

void BM_RandomRange(benchmark::State& state) {
    // The fixed seed starts each run from the same state.
    engine::Random random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.Range(0, 6));
    }
}
BENCHMARK(BM_RandomRange);

} // namespace
