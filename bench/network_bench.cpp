#include "alloc_counter.h"
#include "support/source_dir.h"
#include "engine/clock.h"
#include "engine/curl_http_client.h"
#include "engine/device_info.h"
#include "engine/engine.h"
#include "engine/hash.h"
#include "engine/json.h"
#include "network/basic_request_context.h"
#include "network/operations/get_profile_operation.h"
#include "network/operations/register_operation.h"
#include "network/operations/test_add_item_operation.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network/operations/user_info_operation.h"
#include "network/query_manager.h"
#include "server/game_server.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <curl/curl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* SALT = "BenchSalt0123456";

struct Context {
    engine::ManualClock clock{1700000000000, 0};
    engine::DeviceInfo device;
    network::BasicRequestContext context{clock, device};

    Context() {
        context.PlayerValue = network::PlayerIdentity{"1234567", "0123456789abcdef0123456789abcdef", "m7654321",
                                                      "fedcba9876543210fedcba9876543210"};
        context.Session = 1234;
        context.LastServerTime = 1699999990;
        context.Window = "UnitInfoWindow";
    }
};

// What the request service does for one game action: build the record, fill the common keys, write and sign.
void BM_BuildSerialiseAndSignAction(benchmark::State& state) {
    Context context;
    for (auto _ : state) {
        network::UnitUpgradeOperation operation(42);
        const auto request = operation.RequestRecord();
        request->FillFromContext(context.context);
        request->PrepareToSend(context.context);
        operation.RequestObject()->Sequence = 17;
        const std::string json = engine::json::Dump(request->ToJson());
        std::string signature = engine::Md5Hex(json + SALT);
        benchmark::DoNotOptimize(signature);
    }
}
BENCHMARK(BM_BuildSerialiseAndSignAction);

// A user-info answer of about two megabytes: a full player record.
std::string InfoAnswer() {
    using engine::json::Json;
    Json user = Json::object();
    user["info"] = {{"uid", "1234567"}, {"nick", "Player"}, {"level", 57},      {"max_wave", 310},
                    {"tutor", 0},       {"energy", 17000},  {"energy_max", 30}, {"rt", 1699999000}};
    Json items = Json::object();
    for (int id = 1; id <= 3000; ++id) {
        items[std::to_string(id)] = id * 1000LL;
    }
    user["items"] = items;
    Json units = Json::object();
    for (int id = 1; id <= 800; ++id) {
        units[std::to_string(id)] = id % 15;
    }
    user["units"] = units;
    user["artifacts"] = units;
    Json adverts = Json::object();
    for (int id = 1; id <= 60; ++id) {
        adverts[std::to_string(id)] = {
            {"tm", 1699999000 + id},
            {"type", "reward"},
            {"partners",
             {{{"id", id * 10},
               {"partner", "admob"},
               {"available", true},
               {"reward", {{"items", {{{"id", 1}, {"cnt", 100}}}}, {"transl_key", "ad_reward"}}}}}}};
    }
    user["adverts"] = adverts;
    Json achievements = Json::object();
    for (int id = 1; id <= 1500; ++id) {
        achievements[std::to_string(id)] = {{"progress", id * 3}, {"step", id % 7}, {"rewarded", id % 2 == 0}};
    }
    user["achievements"] = achievements;
    Json packs = Json::object();
    for (int id = 1; id <= 800; ++id) {
        packs[std::to_string(id)] = {{"id", id},
                                     {"cnt", 5},
                                     {"price", {{{"id", 2}, {"cnt", 250}}}},
                                     {"items", {{{"id", 7}, {"cnt", 3}}, {{"id", 8}, {"cnt", 1}}}}};
    }
    user["bank_packs"] = packs;
    Json messages = Json::array();
    for (int i = 0; i < 7500; ++i) {
        messages.push_back({{"id", std::to_string(i)}, {"text", std::string(200, 'm')}, {"action", "none"}});
    }
    user["msg"] = messages;
    Json answer = {{"tm", 1700000000}, {"ssk", 1234}, {"user", user}};
    return engine::json::Dump(answer);
}

void BM_ParseInfoAnswer(benchmark::State& state) {
    Context context;
    const std::string body = InfoAnswer();
    network::UserInfoOperation operation({}, std::nullopt);
    for (auto _ : state) {
        auto response = operation.ParseResponse(body, context.context);
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(body.size()));
    state.counters["answer_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_ParseInfoAnswer)->Unit(benchmark::kMillisecond);

// Answers every request at the next pump with the same body: the request service's own cost, without a network.
class InstantClient : public engine::HttpClient {
public:
    explicit InstantClient(std::string body) : m_body(std::move(body)) {}

    engine::HttpRequestId Send(engine::HttpRequest, engine::HttpCallback on_done) override {
        m_waiting.push_back(std::move(on_done));
        return ++m_next_id;
    }
    void Cancel(engine::HttpRequestId) override {}
    void Pump(int) override {
        std::vector<engine::HttpCallback> ready = std::move(m_waiting);
        m_waiting.clear();
        engine::HttpResponse response;
        response.kind = engine::HttpResultKind::Success;
        response.status = 200;
        response.body = m_body;
        for (auto& callback : ready) {
            callback(response);
        }
    }
    size_t InFlight() const override { return m_waiting.size(); }

private:
    std::string m_body;
    std::vector<engine::HttpCallback> m_waiting;
    engine::HttpRequestId m_next_id = 0;
};

// The answer of a small game action: the changed item counts and the common keys.
std::string ActionAnswer() {
    engine::json::Json items = engine::json::Json::object();
    for (int id = 1; id <= 12; ++id) {
        items[std::to_string(id)] = id * 125;
    }
    return engine::json::Dump({{"user", {{"items", items}}}, {"tm", 1700000000}, {"ssk", 123456}});
}

// One game action through the request service with the transfer answered at once: building, signing, logging,
// parsing and settling, which is what the service adds to a round trip.
void BM_RequestServiceOwnCostPerAction(benchmark::State& state) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    engine.SetHttpClient(std::make_unique<InstantClient>(ActionAnswer()));
    Context context;
    network::QueryManagerSettings settings;
    settings.salt = SALT;
    settings.server = "http://127.0.0.1:1/";
    network::QueryManager queries(engine, context.context, settings);
    const long long allocations_before = bench::AllocationCount();
    for (auto _ : state) {
        const auto answer = queries.RequestPromise(std::make_shared<network::TestAddItemOperation>(1, 1));
        engine.Tick(1.0 / 60.0);
        if (!answer.IsResolved()) {
            state.SkipWithError("the answer did not arrive within a frame");
            return;
        }
    }
    state.counters["allocations_per_action"] =
        static_cast<double>(bench::AllocationCount() - allocations_before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RequestServiceOwnCostPerAction);

// Round trips over loopback, one request at a time: game actions through the whole request service against the
// stand-in server, and bodies that same service signed for the same action posted by bare libcurl (and by the
// engine's HTTP client alone), to the same server.
constexpr int ROUND_TRIPS = 1000;
constexpr int BLOCK = 50;
constexpr int POLL_MS = 10;
constexpr int MAX_FRAMES_PER_ANSWER = 100000;

// Keeps what the service sends, for the bare posts to repeat.
class RecordingClient : public engine::HttpClient {
public:
    RecordingClient() : m_inner(std::make_unique<engine::CurlHttpClient>()) {}

    engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback on_done) override {
        if (recording) {
            sent.emplace_back(request.url, request.body);
        }
        return m_inner->Send(std::move(request), std::move(on_done));
    }
    void Cancel(engine::HttpRequestId id) override { m_inner->Cancel(id); }
    void Pump(int max_wait_ms) override { m_inner->Pump(max_wait_ms); }
    size_t InFlight() const override { return m_inner->InFlight(); }

    bool recording = false;
    std::vector<std::pair<std::string, std::string>> sent;

private:
    std::unique_ptr<engine::HttpClient> m_inner;
};

// One stand-in server and three tester players, each logged in through a request service of its own: one plays, the
// bodies of the others are recorded for the posts that bypass the service, so no two numberings ever meet.
class Loopback {
public:
    static constexpr int PLAYING = 0;
    static constexpr int FOR_BARE_CURL = 1;
    static constexpr int FOR_ENGINE_CLIENT = 2;

    Loopback() {
        server::ServerOptions options;
        options.data_dir = (std::filesystem::path(brantholm::SourceDir()) / "data").string();
        m_server = std::make_unique<server::GameServer>(options);
        if (!m_server->Start()) {
            error = m_server->Error();
            return;
        }
        m_engine.Log().SetEcho(false);
        auto http = std::make_unique<RecordingClient>();
        m_http = http.get();
        m_engine.SetHttpClient(std::move(http));
        for (auto& player : m_players) {
            player.context = std::make_unique<network::BasicRequestContext>(m_engine.GetClock(), m_engine.Device());
            network::QueryManagerSettings settings;
            settings.salt = server::TEST_SALT;
            settings.server = m_server->BaseUrl();
            player.queries = std::make_unique<network::QueryManager>(m_engine, *player.context, settings);
            LogIn(player);
        }
    }
    ~Loopback() {
        for (auto& player : m_players) {
            player.queries.reset();
        }
        m_engine.SetHttpClient(nullptr);
        m_server.reset();
    }
    Loopback(const Loopback&) = delete;
    Loopback& operator=(const Loopback&) = delete;

    // Runs frames back to back, each waiting for the network at most POLL_MS, until the promise settles.
    template <class T> bool Drive(const engine::Promise<T>& promise) {
        for (int frame = 0; frame < MAX_FRAMES_PER_ANSWER && promise.IsPending(); ++frame) {
            m_engine.Http().Pump(POLL_MS);
            m_engine.Tick(1.0 / 60.0);
            ++frames;
        }
        return promise.IsResolved();
    }

    // One game action, sent and answered through the request service.
    bool Action(int player = PLAYING) {
        return Drive(m_players[player].queries->RequestPromise(std::make_shared<network::TestAddItemOperation>(1, 1)));
    }

    // The URLs and bodies of ROUND_TRIPS actions of a player, numbered from 1.
    std::vector<std::pair<std::string, std::string>> RecordActions(int player) {
        m_players[player].queries->ResetManager();
        m_http->sent.clear();
        m_http->recording = true;
        for (int i = 0; i < ROUND_TRIPS && error.empty(); ++i) {
            if (!Action(player)) {
                error = "an action failed while recording";
            }
        }
        m_http->recording = false;
        return std::move(m_http->sent);
    }

    long long frames = 0;
    std::string error;

private:
    struct Player {
        std::unique_ptr<network::BasicRequestContext> context;
        std::unique_ptr<network::QueryManager> queries;
    };

    void LogIn(Player& player) {
        network::QueryManager& queries = *player.queries;
        const auto registered =
            queries.RequestPromise(std::make_shared<network::RegisterOperation>("mobile", std::nullopt));
        if (!Drive(registered) || !registered.Value()->muid) {
            error = "registration failed";
            return;
        }
        const std::string muid = *registered.Value()->muid;
        const std::string mauth_key = *registered.Value()->mauth_key;
        const auto profile =
            queries.RequestPromise(std::make_shared<network::GetProfileOperation>("mobile", muid, mauth_key));
        if (!Drive(profile) || !profile.Value()->uid) {
            error = "profile failed";
            return;
        }
        player.context->PlayerValue =
            network::PlayerIdentity{*profile.Value()->uid, *profile.Value()->auth_key, muid, mauth_key};
        const auto info = queries.RequestPromise(
            std::make_shared<network::UserInfoOperation>(network::OrderedMap<int64_t>{}, std::nullopt), false);
        if (!Drive(info) || !m_server->SetTester(player.context->PlayerValue->Uid, true)) {
            error = "info failed";
        }
    }

    std::unique_ptr<server::GameServer> m_server;
    engine::Engine m_engine;
    RecordingClient* m_http = nullptr;
    std::array<Player, 3> m_players;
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
        const bool ok = curl_easy_perform(m_easy) == CURLE_OK &&
                        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
        return ok && m_answer.find("\"error\"") == std::string::npos;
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

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One post through the engine's HTTP client, pumped as the frame loop would, until it completes.
bool PostThrough(engine::HttpClient& client, const std::string& url, const std::string& body) {
    engine::HttpRequest request;
    request.url = url;
    request.body = body;
    bool done = false;
    bool ok = false;
    client.Send(std::move(request), [&](const engine::HttpResponse& response) {
        done = true;
        ok = response.Ok() && response.status == 200 && response.body.find("\"error\"") == std::string::npos;
    });
    for (int frame = 0; frame < MAX_FRAMES_PER_ANSWER && !done; ++frame) {
        client.Pump(POLL_MS);
    }
    return ok;
}

// Wall time, main-thread time and allocations spent in one kind of pass.
struct Pass {
    double seconds = 0;
    double cpu_seconds = 0;
    long long allocations = 0;

    template <class Fn> bool Run(Fn fn) {
        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = ThreadCpuSeconds();
        const long long allocations_start = bench::AllocationCount();
        const bool ok = fn();
        allocations += bench::AllocationCount() - allocations_start;
        cpu_seconds += ThreadCpuSeconds() - cpu_start;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return ok;
    }
};

// The recorded URL with another "rnd": the same body, but not a re-send, so the server applies it again (a "seq" of
// 1 opens a new numbering).
std::string WithRnd(const std::string& url, uint64_t rnd) {
    const std::size_t start = url.find("rnd=");
    if (start == std::string::npos) {
        return url;
    }
    const std::size_t end = url.find('&', start);
    return url.substr(0, start + 4) + std::to_string(rnd) + (end == std::string::npos ? "" : url.substr(end));
}

// ROUND_TRIPS actions through the request service and the same bodies posted by bare libcurl, per iteration, in
// alternating blocks so that both see the same machine load. "ratio" is the service's time over bare curl's.
void BM_LoopbackRoundTrips(benchmark::State& state) {
    Loopback loopback;
    const std::vector<std::pair<std::string, std::string>> recorded = loopback.RecordActions(Loopback::FOR_BARE_CURL);
    const std::vector<std::pair<std::string, std::string>> recorded_for_client =
        loopback.RecordActions(Loopback::FOR_ENGINE_CLIENT);
    if (!loopback.error.empty()) {
        state.SkipWithError(loopback.error.c_str());
        return;
    }
    BareCurl curl;
    engine::CurlHttpClient client;
    uint64_t rnd = 1;
    Pass service;
    Pass bare;
    Pass engine_client;
    const long long frames_before = loopback.frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int block = 0; block < ROUND_TRIPS; block += BLOCK) {
            const bool service_ok = service.Run([&] {
                for (int i = block; i < block + BLOCK; ++i) {
                    if (!loopback.Action()) {
                        return false;
                    }
                }
                return true;
            });
            if (!service_ok) {
                state.SkipWithError("an action through the request service failed");
                return;
            }
            const bool bare_ok = bare.Run([&] {
                for (int i = block; i < block + BLOCK; ++i) {
                    if (!curl.Post(WithRnd(recorded[static_cast<std::size_t>(i)].first, rnd++),
                                   recorded[static_cast<std::size_t>(i)].second)) {
                        return false;
                    }
                }
                return true;
            });
            if (!bare_ok) {
                state.SkipWithError("a bare post failed");
                return;
            }
            const bool client_ok = engine_client.Run([&] {
                for (int i = block; i < block + BLOCK; ++i) {
                    const auto& [url, body] = recorded_for_client[static_cast<std::size_t>(i)];
                    if (!PostThrough(client, WithRnd(url, rnd++), body)) {
                        return false;
                    }
                }
                return true;
            });
            if (!client_ok) {
                state.SkipWithError("a post through the engine's client failed");
                return;
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double per_pass = static_cast<double>(state.iterations()) * ROUND_TRIPS;
    state.counters["service_us_per_action"] = service.seconds * 1e6 / per_pass;
    state.counters["curl_us_per_post"] = bare.seconds * 1e6 / per_pass;
    state.counters["ratio"] = bare.seconds > 0 ? service.seconds / bare.seconds : 0;
    // The engine's HTTP client alone posting the same bodies: what of the difference is the client's, not the
    // request service's.
    state.counters["engine_client_us_per_post"] = engine_client.seconds * 1e6 / per_pass;
    // The main thread's own work, waiting excluded.
    state.counters["service_cpu_us_per_action"] = service.cpu_seconds * 1e6 / per_pass;
    state.counters["curl_cpu_us_per_post"] = bare.cpu_seconds * 1e6 / per_pass;
    // Counted over the whole program, the in-process server included: the difference is the client's share.
    state.counters["service_allocs_per_action"] = static_cast<double>(service.allocations) / per_pass;
    state.counters["curl_allocs_per_post"] = static_cast<double>(bare.allocations) / per_pass;
    state.counters["frames_per_action"] = static_cast<double>(loopback.frames - frames_before) / per_pass;
}
BENCHMARK(BM_LoopbackRoundTrips)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace
