// The whole start-up against the embedded stand-in server, from a fresh engine to the loaded player, next to the
// bare round trips of the requests that start-up makes, posted by libcurl to the same server in the same run.
#include "alloc_counter.h"
#include "support/source_dir.h"
#include "root_process_state.h"
#include "engine/curl_http_client.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/headless_runner.h"
#include "server/game_server.h"
#include "server/server_options.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <curl/curl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr long long MAX_FRAMES = 20000;
constexpr int NETWORK_WAIT_MS = 5;

// Keeps the URLs and bodies the start-up sends while recording.
class RecordingClient : public engine::HttpClient {
public:
    RecordingClient() : m_inner(std::make_unique<engine::CurlHttpClient>()) {}

    engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback on_done) override {
        if (m_sent != nullptr) {
            m_sent->emplace_back(request.url, request.body);
        }
        return m_inner->Send(std::move(request), std::move(on_done));
    }
    void Cancel(engine::HttpRequestId id) override { m_inner->Cancel(id); }
    void Pump(int max_wait_ms) override { m_inner->Pump(max_wait_ms); }
    size_t InFlight() const override { return m_inner->InFlight(); }

    void RecordInto(std::vector<std::pair<std::string, std::string>>* sent) { m_sent = sent; }

private:
    std::unique_ptr<engine::HttpClient> m_inner;
    std::vector<std::pair<std::string, std::string>>* m_sent = nullptr;
};

// One reused easy handle posting a body and reading the whole answer, as plainly as libcurl allows.
class BareCurl {
public:
    BareCurl() : m_easy(curl_easy_init()) {
        m_headers = curl_slist_append(m_headers, "Content-Type: application/json");
        m_headers = curl_slist_append(m_headers, "Expect:");
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &BareCurl::OnBody);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_answer);
    }
    ~BareCurl() {
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_easy);
    }
    BareCurl(const BareCurl&) = delete;
    BareCurl& operator=(const BareCurl&) = delete;

    bool Post(const std::string& url, const std::string& body) {
        m_answer.clear();
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, body.data());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        long status = 0;
        return curl_easy_perform(m_easy) == CURLE_OK &&
               curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200 &&
               !m_answer.empty();
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        static_cast<std::string*>(user)->append(data, size * count);
        return size * count;
    }

    CURL* m_easy;
    curl_slist* m_headers = nullptr;
    std::string m_answer;
};

// The recorded URL with another "rnd": the same body, but no re-send, so the server does the work again.
std::string WithRnd(const std::string& url, uint64_t rnd) {
    const std::size_t start = url.find("rnd=");
    if (start == std::string::npos) {
        return url;
    }
    const std::size_t end = url.find('&', start);
    return url.substr(0, start + 4) + std::to_string(rnd) + (end == std::string::npos ? "" : url.substr(end));
}

using bench::ResetProcessState;

struct StartUpTimes {
    double loaded_seconds = 0;
    double first_screen_seconds = 0;
    long long frames = 0;
    bool ok = false;
};

// A fresh engine and persistent folder, as a new process on a new device has them, run until the first screen.
StartUpTimes StartUp(const server::GameServer& stand_in, const fs::path& data_dir, const fs::path& persistent,
                     std::vector<std::pair<std::string, std::string>>* record) {
    StartUpTimes times;
    const auto start = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::create_directories(persistent, ec);
    engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.SetFileRoot(persistent);
    engine.GetResources().AddTextFolder(data_dir, "Static/");
    auto http = std::make_unique<RecordingClient>();
    http->RecordInto(record);
    engine.SetHttpClient(std::move(http));

    game::GameOptions options;
    options.server = stand_in.BaseUrl();
    // As the program trusts the stand-in it starts: the push channel opens during the start-up.
    options.push.ca_pem = stand_in.PushAuthorityPem();
    options.queries.salt = server::TEST_SALT;
    options.queries.rnd_seed = 7;
    engine::GameObject& root = engine.CreateObject("Game");
    game::Game& the_game = root.AddComponent<game::Game>(std::move(options));
    game::HeadlessRunner runner(engine, NETWORK_WAIT_MS);
    runner.RunUntil(
        [&] {
            const game::LoadState state = the_game.State();
            if (times.loaded_seconds == 0 &&
                (state == game::LoadState::Loaded || state == game::LoadState::FirstScreen)) {
                times.loaded_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
            return state == game::LoadState::FirstScreen || state == game::LoadState::Failed;
        },
        MAX_FRAMES);
    times.first_screen_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    times.frames = runner.Frames();
    times.ok = the_game.State() == game::LoadState::FirstScreen;

    engine.Destroy(root);
    engine.Tick(0.0);
    ResetProcessState();
    return times;
}

fs::path UniqueFolder(const std::string& prefix) {
    static std::atomic<int> counter{0};
    return fs::temp_directory_path() /
           (prefix + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
            std::to_string(counter++));
}

// Each iteration: one start-up from a fresh engine, then the requests such a start-up made, posted one after the
// other by bare libcurl. Argument 0: a new device each time (guest registration, every data file downloaded and
// written); 1: the same device again (its registration and data files kept). "ratio" is the start-up's time to the
// loaded player over the bare round trips, "overhead" the same minus one.
void BM_StartUpToLoaded(benchmark::State& state) {
    const bool returning_device = state.range(0) != 0;
    const fs::path data_dir = fs::path(brantholm::SourceDir()) / "data";
    server::ServerOptions server_options;
    server_options.data_dir = data_dir.string();
    server::GameServer stand_in(server_options);
    if (!stand_in.Start()) {
        state.SkipWithError(stand_in.Error().c_str());
        return;
    }
    const fs::path folder = UniqueFolder("startup_bench_");
    const fs::path device = folder / "device";
    ResetProcessState();

    std::vector<std::pair<std::string, std::string>> recorded;
    bool warmed_up = StartUp(stand_in, data_dir, device, returning_device ? nullptr : &recorded).ok;
    if (warmed_up && returning_device) {
        warmed_up = StartUp(stand_in, data_dir, device, &recorded).ok;
    }
    if (!warmed_up || recorded.empty()) {
        state.SkipWithError("the warm-up start-up did not reach the first screen");
        return;
    }

    BareCurl curl;
    uint64_t rnd = 1;
    int run = 0;
    double loaded = 0;
    double first_screen = 0;
    double bare = 0;
    long long frames = 0;
    long long allocations = 0;
    for (auto _ : state) {
        const fs::path persistent = returning_device ? device : folder / ("run" + std::to_string(run++));
        const long long allocations_before = bench::AllocationCount();
        const StartUpTimes times = StartUp(stand_in, data_dir, persistent, nullptr);
        allocations += bench::AllocationCount() - allocations_before;
        if (!times.ok) {
            state.SkipWithError("a start-up did not reach the first screen");
            break;
        }
        loaded += times.loaded_seconds;
        first_screen += times.first_screen_seconds;
        frames += times.frames;

        const auto bare_start = std::chrono::steady_clock::now();
        for (const auto& [url, body] : recorded) {
            if (!curl.Post(WithRnd(url, rnd++), body)) {
                state.SkipWithError(("a bare post failed: " + url).c_str());
                break;
            }
        }
        bare += std::chrono::duration<double>(std::chrono::steady_clock::now() - bare_start).count();
        state.SetIterationTime(times.loaded_seconds);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);

    const double iterations = static_cast<double>(state.iterations());
    if (iterations == 0) {
        return;
    }
    state.counters["loaded_ms"] = loaded * 1e3 / iterations;
    state.counters["first_screen_ms"] = first_screen * 1e3 / iterations;
    state.counters["bare_round_trips_ms"] = bare * 1e3 / iterations;
    state.counters["overhead"] = bare > 0 ? loaded / bare - 1.0 : 0;
    state.counters["ratio"] = bare > 0 ? loaded / bare : 0;
    state.counters["requests"] = static_cast<double>(recorded.size());
    state.counters["frames"] = static_cast<double>(frames) / iterations;
    // Counted over the whole program, the in-process server included.
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
}
BENCHMARK(BM_StartUpToLoaded)
    ->ArgName("returning_device")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);

} // namespace
