// Loading and checking a generated design data set: each table's read against a bare parse of the same bytes; the
// data update's raw answer layout with many file blocks.
#include "engine/engine.h"
#include "static_data/file_resources_loader.h"
#include "static_data/raw_static_data_answer.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_validator.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr int UNITS = 400;
constexpr int WAVES = 2000;
constexpr int MONSTERS = 200;
constexpr int ITEMS = 600;

std::string Table(int count, const std::function<std::string(int)>& record) {
    std::string text = "{";
    for (int id = 1; id <= count; ++id) {
        text += fmt::format("{}\"{}\":{}", id == 1 ? "" : ",", id, record(id));
    }
    return text + "}";
}

const std::map<std::string, std::string>& Tables() {
    static const std::map<std::string, std::string> tables = {
        {"items", Table(ITEMS,
                        [](int id) {
                            return fmt::format(
                                R"({{"id":{0},"#id":"{1}","type":"Common","val":{0}.5,"icon":"icon_{0}"}})", id,
                                id == 1 ? std::string("Money1") : fmt::format("item_{}", id));
                        })},
        {"units", Table(UNITS,
                        [](int id) {
                            return fmt::format(
                                R"({{"id":{0},"#id":"unit_{0}","type":{1},"dmg":{0}.25,"pdmg":2,"udmg":3,)"
                                R"("aspeed":1.1,"paspeed":0.1,"uaspeed":0.05,"r":2.5,"ms":1,"sp":100,)"
                                R"("attack_type":{2},"recomended_pos":[1,2,3],"price":{{"id":1,"cnt":{0}00}},)"
                                R"("need_units":[1,2],"item":{0}}})",
                                id, id % 5 + 1, id % 2 + 1);
                        })},
        {"unit_types", Table(5,
                             [](int id) {
                                 static const char* codes[] = {"Common", "Rare", "Epic", "Legend", "Mythical"};
                                 return fmt::format(R"({{"id":{},"#id":"{}","sell":{{"id":2,"cnt":10}}}})", id,
                                                    codes[id - 1]);
                             })},
        {"monsters", Table(MONSTERS,
                           [](int id) {
                               return fmt::format(
                                   R"({{"id":{0},"#id":"m{0}","hp":{0}0,"php":5,"ms":1.5,"prefab":"m{0}",)"
                                   R"("reward":{{"id":3,"cnt":1}}}})",
                                   id);
                           })},
        {"waves", Table(WAVES,
                        [](int id) {
                            return fmt::format(
                                R"({{"id":{0},"lvl":{0},"mnstr":{1},"boss":{2},"def":1.5,"cnt":20,"int":0.5,)"
                                R"("delay":30,"stpnts":10,"monster_drop":[{{"id":2,"cnt":1}},{{"id":3,"cnt":2}}],)"
                                R"("artifact":false,"bonus_card":[{{"type":3}},{{"type":4,"random":true}}],)"
                                R"("road_reward":{{"id":1,"cnt":100}}}})",
                                id, id % MONSTERS + 1, id % 10 == 0 ? id % MONSTERS + 1 : 0);
                        })},
        {"user_levels", Table(100,
                              [](int id) {
                                  return fmt::format(
                                      R"({{"id":{0},"need":{{"id":4,"cnt":{0}000}},"reward":[{{"id":1,"cnt":50}}]}})",
                                      id);
                              })},
        {"sett", R"({"monsters_max_count":100,"speed_b":1,"speed_c":1,"speed_d":1,"units_max_count":15})"},
        {"lang_en", R"({"lang":{"unit_1":"First"}})"},
    };
    return tables;
}

void BM_BareParse(benchmark::State& state, const std::string& name) {
    const std::string& text = Tables().at(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

template <class T> void BM_ReadTable(benchmark::State& state, const std::string& name) {
    const std::string& text = Tables().at(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(static_data::ReadRecordTable<T>(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ReadUnits(benchmark::State& state) {
    BM_ReadTable<static_data::Unit>(state, "units");
}
void BM_ReadWaves(benchmark::State& state) {
    BM_ReadTable<static_data::Wave>(state, "waves");
}
void BM_ReadItems(benchmark::State& state) {
    BM_ReadTable<static_data::Item>(state, "items");
}
void BM_ReadMonsters(benchmark::State& state) {
    BM_ReadTable<static_data::Monster>(state, "monsters");
}

// The whole chain as the game runs it: the file store, the parser, building every collection and the checks.
void BM_LoadAndValidate(benchmark::State& state) {
    engine::Engine engine;
    engine.Log().SetEcho(false);
    const auto root = std::filesystem::temp_directory_path() / "static_data_bench_files";
    engine.SetFileRoot(root);
    for (const auto& [name, text] : Tables()) {
        engine.GetResources().RegisterText("Static/grp_0/" + name, text);
    }
    static_data::FileResourcesLoader loader(*engine.Files(), engine.GetResources());
    for (auto _ : state) {
        static_data::StaticData data;
        static_data::StaticDataParser parser(
            static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; },
            [] { return engine::Promise<void>::Resolved(); });
        auto loaded = data.GetStaticData(parser);
        if (!loaded.IsResolved()) {
            state.SkipWithError(loaded.GetError().ToString().c_str());
            break;
        }
        benchmark::DoNotOptimize(data.Waves().Size());
    }
    std::filesystem::remove_all(root);
}

// A data update answer of `state.range(0)` empty file blocks, each of its own name: reading stays linear in the
// answer (the time per block is flat across sizes).
void BM_RawAnswerEmptyBlocks(benchmark::State& state) {
    const auto blocks = state.range(0);
    std::string text = "1;2\n";
    for (int64_t i = 0; i < blocks; ++i) {
        text += fmt::format("f{};1;0\n", i);
    }
    for (auto _ : state) {
        auto answer = static_data::RawStaticDataAnswer::Read(text);
        if (answer.LayoutError || answer.Files.size() != static_cast<std::size_t>(blocks)) {
            state.SkipWithError("the answer did not read");
            break;
        }
        benchmark::DoNotOptimize(answer.Files.data());
    }
    state.SetItemsProcessed(state.iterations() * blocks);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_RawAnswerEmptyBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, units, std::string("units"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, waves, std::string("waves"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWaves)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, items, std::string("items"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadItems)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, monsters, std::string("monsters"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMonsters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);
