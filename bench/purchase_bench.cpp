// One store purchase against the embedded stand-in server, from the store's report of a paid purchase to the
// payment handlers hearing the server's grant: the receipt read, "bank_payment" sent and answered, the drop applied,
// the store transaction confirmed. The game is started once; every iteration buys the same bank pack again.
#include "alloc_counter.h"
#include "support/source_dir.h"
#include "root_process_state.h"
#include "engine/curl_http_client.h"
#include "engine/engine.h"
#include "engine/sdk/fake_store_sdk.h"
#include "game/game.h"
#include "game/headless_runner.h"
#include "mobile/mobile_platform.h"
#include "player/player_context.h"
#include "server/game_server.h"
#include "server/server_options.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Upper bound on frames, for the start of the game and again for each purchase, so a stalled run
// ends with an error and not in an endless wait.
constexpr long long MAX_FRAMES = 20000;
constexpr int NETWORK_WAIT_MS = 1;

// This clock advances only while the calling thread runs, so time spent sleeping and the work of
// other threads do not show. 2 seconds and 500000000 nanoseconds come back as 2.5.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Only composes a path; the caller creates the folder. The clock value separates runs, and the
// counter separates calls within one process that read the same tick.
fs::path UniqueFolder() {
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() / ("purchase_bench_" +
                                        std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                                        "_" + std::to_string(counter++));
}

// Wall time per purchase (the iteration time) with the main thread's own CPU time beside it: the client's share,
// without the server thread's work and the waits on loopback.
void BM_PurchaseReportToPayment(benchmark::State& state) {
    const fs::path data_dir = fs::path(brantholm::SourceDir()) / "data";
    server::ServerOptions server_options;
    server_options.data_dir = data_dir.string();
    server::GameServer stand_in(server_options);
    // Returning here leaves nothing to undo, since the folder and the engine do not exist yet.
    if (!stand_in.Start()) {
        state.SkipWithError(stand_in.Error().c_str());
        return;
    }
    const fs::path folder = UniqueFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    bench::ResetProcessState();
    {
        engine::Engine engine;
        engine.Log().SetEcho(false);
        engine.SetFileRoot(folder);
        engine.GetResources().AddTextFolder(data_dir, "Static/");
        engine.SetHttpClient(std::make_unique<engine::CurlHttpClient>());
        game::GameOptions options;
        options.server = stand_in.BaseUrl();
        options.queries.salt = server::TEST_SALT;
        options.queries.rnd_seed = 7;
        engine::GameObject& root = engine.CreateObject("Game");
        game::Game& the_game = root.AddComponent<game::Game>(std::move(options));
        game::HeadlessRunner runner(engine, NETWORK_WAIT_MS);
        // A failed start also ends the wait, so it does not use up all the frames; the check below
        // tells the two outcomes apart.
        runner.RunUntil(
            [&] {
                return the_game.State() == game::LoadState::FirstScreen ||
                       the_game.State() == game::LoadState::Failed;
            },
            MAX_FRAMES);
        mobile::IMobilePlatform* platform = game::Game::Mobile();
        mobile::IStorePurchases* store = platform != nullptr ? platform->Purchases() : nullptr;
        const static_data::StaticData* data = the_game.PlayerContext().Static();
        if (the_game.State() != game::LoadState::FirstScreen || store == nullptr || data == nullptr ||
            data->Bank().All().empty()) {
            state.SkipWithError("the game did not reach its first screen with a store and a bank");
        } else {
            const static_data::StaticBankItem& pack = data->Bank().All().front().second;
            const std::string product = pack.ProductId();
            int payments = 0;
            // Counts calls only and ignores what was granted; the loop waits for this number to
            // rise.
            store->SubscribeOnPayment([&](const std::vector<static_data::ItemCount>&) { ++payments; });
            engine::sdk::FakeStoreSdk& sdk = the_game.StoreSdk();
            // Purchases are held so that MakePurchase leaves the purchase open and sdk.Pay, called
            // inside the timed part, decides when it is paid.
            sdk.GetState().hold_purchases = true;
            double cpu = 0;
            long long frames = 0;
            long long allocations = 0;
            for (auto _ : state) {
                store->MakePurchase(pack.Id, product);
                // Taken after MakePurchase, so that opening the purchase is not part of any
                // figure.
                const int before = payments;
                const long long frames_before = runner.Frames();
                const long long allocations_before = bench::AllocationCount();
                const double cpu_before = ThreadCpuSeconds();
                // The wall clock is started last and read first after the wait, which keeps the
                // reading of the other counters out of the iteration time.
                const auto start = std::chrono::steady_clock::now();
                sdk.Pay(product);
                if (!runner.RunUntil([&] { return payments > before; }, MAX_FRAMES)) {
                    state.SkipWithError("a purchase was not granted");
                    // Leaving here keeps the unfinished purchase out of the sums.
                    break;
                }
                state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                cpu += ThreadCpuSeconds() - cpu_before;
                allocations += bench::AllocationCount() - allocations_before;
                frames += runner.Frames() - frames_before;
            }
            const double iterations = static_cast<double>(state.iterations());
            // Averages per purchase: 0.3 seconds of CPU time over 200 iterations reads as 1500
            // microseconds. Nothing is reported when no iteration ran.
            if (iterations > 0) {
                state.counters["main_thread_cpu_us"] = cpu * 1e6 / iterations;
                state.counters["frames"] = static_cast<double>(frames) / iterations;
                // Counted over the whole program, the in-process server included.
                state.counters["allocs"] = static_cast<double>(allocations) / iterations;
            }
        }
        engine.Destroy(root);
        // Gives the engine one more frame after the destroy request, with no game time passing,
        // while it still exists.
        engine.Tick(0.0);
    }
    bench::ResetProcessState();
    // With the error code overload, a folder that cannot be removed does not throw.
    fs::remove_all(folder, ec);
}
// Manual time makes the reported figure the interval from payment to grant alone. The fixed count
// gives every run the same 200 purchases.
BENCHMARK(BM_PurchaseReportToPayment)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(200);

} // namespace
