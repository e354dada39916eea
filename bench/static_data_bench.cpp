// Loading and checking a generated design data set: each table's read against a bare parse of the same bytes; the
// data update's raw answer layout with many file blocks; a language file of 42,000 texts read into the game's text
// table against a bare parse of the same bytes.
#include "engine/engine.h"
#include "support/source_dir.h"
#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/raw_static_data_answer.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_validator.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr int UNITS = 400;
constexpr int WAVES = 2000;
constexpr int MONSTERS = 200;
constexpr int ITEMS = 600;

// Writes a JSON object keyed by the ids 1 to count, with record(id) as the value: a count of 2
// gives {"1":...,"2":...}, a count of 0 gives {}.
std::string Table(int count, const std::function<std::string(int)>& record) {
    std::string text = "{";
    for (int id = 1; id <= count; ++id) {
        text += fmt::format("{}\"{}\":{}", id == 1 ? "" : ",", id, record(id));
    }
    return text + "}";
}

// Built once and kept for the process, so the references the benchmarks take stay valid and no
// generation is timed. The keys are the names the benchmarks look up and also the file names under
// Static/grp_0/. Records refer to each other by id, which ties the counts above together: units
// name items up to 400, so ITEMS has to be at least UNITS.
const std::map<std::string, std::string>& Tables() {
    static const std::map<std::string, std::string> tables = {
        {"items", Table(ITEMS,
                        [](int id) {
                            // Doubled braces come out of fmt as single ones. Item 1 gets the code
                            // Money1 and is the id that unit prices and road rewards name; item 7
                            // becomes item_7 with val 7.5.
                            return fmt::format(
                                R"({{"id":{0},"#id":"{1}","type":"Common","val":{0}.5,"icon":"icon_{0}"}})", id,
                                id == 1 ? std::string("Money1") : fmt::format("item_{}", id));
                        })},
        {"units", Table(UNITS,
                        [](int id) {
                            // The remainders keep references in range: unit 7 has type 3 of the
                            // five types, attack_type 2, item 7 and a price of 700, as the two
                            // zeros follow the id as text.
                            return fmt::format(
                                R"({{"id":{0},"#id":"unit_{0}","type":{1},"dmg":{0}.25,"pdmg":2,"udmg":3,)"
                                R"("aspeed":1.1,"paspeed":0.1,"uaspeed":0.05,"r":2.5,"ms":1,"sp":100,)"
                                R"("attack_type":{2},"recomended_pos":[1,2,3],"price":{{"id":1,"cnt":{0}00}},)"
                                R"("need_units":[1,2],"item":{0}}})",
                                id, id % 5 + 1, id % 2 + 1);
                        })},
        {"unit_types", Table(5,
                             [](int id) {
                                 // Indexed by id - 1, so the count passed to Table must match the
                                 // number of codes.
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
                            // Monster ids wrap around the table: wave 199 takes monster 200 and
                            // wave 200 takes monster 1. Every tenth wave has a boss by the same
                            // rule, wave 10 naming 11, and the others carry 0.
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

// The baseline for the typed reads: the text becomes a plain json tree, which is also freed within
// the iteration. A name that is not in Tables() throws from at().
void BM_BareParse(benchmark::State& state, const std::string& name) {
    const std::string& text = Tables().at(name);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Reads the same text as the bare parse and reports bytes in the same way, so the two results for
// one table can be compared directly.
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
        // A new StaticData and a new parser per iteration, so nothing held by an earlier one
        // shortens the load; the engine, the loader and the registered texts are shared.
        static_data::StaticData data;
        // The second callback returns a resolved promise and no frame is ticked, so the load has
        // to finish inside GetStaticData; that is why the result can be checked straight away.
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

// A language file of `count` texts made from the sample texts (data/grp_0/lang_en.json), each key numbered apart.
std::string LanguageFile(std::size_t count) {
    std::ifstream in(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / "lang_en.json");
    std::stringstream sample;
    sample << in.rdbuf();
    // With exceptions off, a missing or malformed file gives a discarded value, which is not an
    // object, so the code falls through to the single text below.
    const nlohmann::json parsed = nlohmann::json::parse(sample.str(), nullptr, false);
    std::vector<std::pair<std::string, std::string>> texts;
    if (parsed.is_object() && parsed.contains("lang") && parsed["lang"].is_object()) {
        for (const auto& [key, value] : parsed["lang"].items()) {
            if (value.is_string()) {
                texts.emplace_back(key, value.get<std::string>());
            }
        }
    }
    // Keeps the remainder and the division by texts.size() below from dividing by zero.
    if (texts.empty()) {
        texts.emplace_back("text", "A text");
    }
    std::string body = "{\"lang\":{";
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [key, text] = texts[i % texts.size()];
        // The round number makes the keys distinct: with 3 sample texts, i = 0 to 2 end in _0 and
        // i = 3 takes the first key again with _1. dump() quotes and escapes both key and text.
        body += (i == 0 ? "" : ",") + nlohmann::json(key + "_" + std::to_string(i / texts.size())).dump() + ":" +
                nlohmann::json(text).dump();
    }
    return body + "}}";
}

// The language file read as the game reads it (the file store, the parser, the text table), and in the same
// iteration a bare parse of the same bytes: `floor_ms` and `ratio` (the goal is at most 1.5).
void BM_LanguageFile(benchmark::State& state) {
    const std::string text = LanguageFile(static_cast<std::size_t>(state.range(0)));
    engine::Engine engine;
    engine.Log().SetEcho(false);
    const auto root = std::filesystem::temp_directory_path() / "static_data_bench_language";
    engine.SetFileRoot(root);
    engine.GetResources().RegisterText("Static/grp_0/lang_en", text);
    static_data::FileResourcesLoader loader(*engine.Files(), engine.GetResources());
    double read_s = 0.0;
    double floor_s = 0.0;
    std::size_t size = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        static_data::StaticDataParser parser({"lang_en"}, loader.NoGroup(), [] { return 0.0; },
                                             [] { return engine::Promise<void>::Resolved(); });
        auto parsed = parser.Parse();
        if (!parsed.IsResolved()) {
            state.SkipWithError(parsed.GetError().ToString().c_str());
            break;
        }
        static_data::GameLocalization texts;
        texts.Load(std::move(parsed.Value()->Files.Localization));
        size = texts.Size();
        const auto read = std::chrono::steady_clock::now();
        // Done in the same iteration, so both spans run under much the same machine conditions.
        // The json tree is freed before bare is taken, while parsed and texts are freed after it,
        // outside both spans.
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        const auto bare = std::chrono::steady_clock::now();
        read_s += std::chrono::duration<double>(read - start).count();
        floor_s += std::chrono::duration<double>(bare - read).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Averages in ms from the two sums: 0.6 s over 20 iterations gives 30 ms, and with a floor of
    // 20 ms the ratio is 1.5. The benchmark's own time column covers both parses together.
    state.counters["read_ms"] = read_s * 1000.0 / n;
    state.counters["floor_ms"] = floor_s * 1000.0 / n;
    state.counters["ratio"] = floor_s > 0.0 ? read_s / floor_s : 0.0;
    state.counters["texts"] = static_cast<double>(size);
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
        // The count is compared as well, so a dropped or merged block ends the run instead of
        // making it look faster.
        if (answer.LayoutError || answer.Files.size() != static_cast<std::size_t>(blocks)) {
            state.SkipWithError("the answer did not read");
            break;
        }
        benchmark::DoNotOptimize(answer.Files.data());
    }
    // Blocks count as items, so a linear read shows about the same items per second for the three
    // sizes; a quadratic one would lose about a factor of ten at each step.
    state.SetItemsProcessed(state.iterations() * blocks);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_RawAnswerEmptyBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// Each bare parse is registered just before the read of the same table, so the two lines stand
// together in the report.
BENCHMARK_CAPTURE(BM_BareParse, units, std::string("units"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUnits)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, waves, std::string("waves"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWaves)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, items, std::string("items"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadItems)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareParse, monsters, std::string("monsters"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMonsters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndValidate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageFile)->Arg(42000)->Unit(benchmark::kMillisecond);
