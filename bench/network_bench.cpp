#include "engine/clock.h"
#include "engine/device_info.h"
#include "engine/hash.h"
#include "engine/json.h"
#include "network/basic_request_context.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network/operations/user_info_operation.h"

#include <benchmark/benchmark.h>
#include <string>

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

} // namespace
