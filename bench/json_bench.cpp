/*
 * Times the JSON layer on two kinds of input: one nested record converted between text and struct,
 * and a large generated table walked member by member or parsed whole. The record benchmarks share
 * UnitText, which writes a filled BenchUnit through the same kind of binding the readers use, so
 * names and options agree on both sides. The table benchmarks share TableText and get identical
 * input for equal arguments. All input is built before the timed loops, so its cost stays out of
 * the results.
 */
#include "engine/json_fields.h"
#include "engine/json_stream.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::json::Fields;
using engine::json::Json;
using engine::json::Opt;

enum class BenchRarity { Common, Rare, Epic };

// UnitText fills this by position with a braced list, so reordering the members changes which
// value lands where.
struct BenchSkill {
    int id = 0;
    int level = 1;
    double power = 0.0;
    std::string name;

    static const Fields<BenchSkill>& JsonFields() {
        // A local static: the table is built on the first call and the same object is returned by
        // reference afterwards.
        static const auto fields = Fields<BenchSkill>()
                                       .Field("id", &BenchSkill::id)
                                       .Field("lvl", &BenchSkill::level, Opt<int>().Default(1))
                                       .Field("power", &BenchSkill::power)
                                       .Field("name", &BenchSkill::name);
        return fields;
    }
};

struct BenchUnit {
    int id = 0;
    int level = 1;
    std::int64_t exp = 0;
    std::string name;
    BenchRarity rarity = BenchRarity::Common;
    std::vector<BenchSkill> skills;
    std::vector<std::string> tags;
    double hp = 0.0;
    double attack = 0.0;
    double defense = 0.0;
    float speed = 0.0f;
    bool owned = false;
    // Needs 64 bits: the sample value 1700000000000 is far above the 32-bit maximum of 2147483647.
    std::int64_t created = 0;
    // Empty is a state of its own here, distinct from a multiplier of zero.
    std::optional<double> mult;
    std::map<int, int> stats;

    // Some JSON names differ from the members: level is "lvl", attack is "atk" and defense is
    // "def". Only id is marked as required, and the default of 1 for the level matches the
    // member's own initializer, so the two should change together.
    static const Fields<BenchUnit>& JsonFields() {
        static const auto fields = Fields<BenchUnit>()
                                       .Field("id", &BenchUnit::id, Opt<int>().Required())
                                       .Field("lvl", &BenchUnit::level, Opt<int>().Default(1).SkipIfZero())
                                       .Field("exp", &BenchUnit::exp)
                                       .Field("name", &BenchUnit::name)
                                       .Field("rarity", &BenchUnit::rarity)
                                       .Field("skills", &BenchUnit::skills)
                                       .Field("tags", &BenchUnit::tags)
                                       .Field("hp", &BenchUnit::hp)
                                       .Field("atk", &BenchUnit::attack)
                                       .Field("def", &BenchUnit::defense)
                                       .Field("speed", &BenchUnit::speed)
                                       .Field("owned", &BenchUnit::owned)
                                       .Field("created", &BenchUnit::created)
                                       .Field("mult", &BenchUnit::mult)
                                       .Field("stats", &BenchUnit::stats);
        return fields;
    }
};

// Gives every member of the unit a value other than its initializer, so that no part of the record
// is left empty in the text.
std::string UnitText(int id) {
    BenchUnit unit;
    unit.id = id;
    unit.level = 12;
    unit.exp = 123456789;
    unit.name = "Unit " + std::to_string(id);
    unit.rarity = BenchRarity::Epic;
    for (int i = 0; i < 5; ++i) {
        // For i = 0 this is {100, 1, 0.0, "Skill 0"}; for i = 4 it is {104, 5, 6.0, "Skill 4"}.
        unit.skills.push_back({100 + i, i + 1, 1.5 * i, "Skill " + std::to_string(i)});
    }
    unit.tags = {"melee", "fire", "boss"};
    unit.hp = 1520.5;
    unit.attack = 210.25;
    unit.defense = 99.0;
    unit.speed = 1.25f;
    unit.owned = true;
    unit.created = 1700000000000;
    unit.mult = 1.1;
    unit.stats = {{1, 10}, {2, 20}, {3, 30}};
    return engine::json::WriteText(unit);
}

void BM_ParseAndReadRecord(benchmark::State& state) {
    const std::string text = UnitText(7);
    for (auto _ : state) {
        BenchUnit unit = engine::json::Read<BenchUnit>(engine::json::Parse(text));
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(unit);
    }
    // Turns the result into a throughput: the length of the text times the number of iterations.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndReadRecord);

// The binding alone, without the parser.
void BM_ReadRecord(benchmark::State& state) {
    // Parsed once and const, so each iteration reads the same unchanged tree.
    const Json json = engine::json::Parse(UnitText(7));
    for (auto _ : state) {
        BenchUnit unit = engine::json::Read<BenchUnit>(json);
        benchmark::DoNotOptimize(unit);
    }
}
BENCHMARK(BM_ReadRecord);

void BM_WriteAndDumpRecord(benchmark::State& state) {
    // The unit comes from a trip through text and back, so what is written in the loop is what a
    // reader would hold.
    const BenchUnit unit = engine::json::ReadText<BenchUnit>(UnitText(7));
    for (auto _ : state) {
        std::string text = engine::json::WriteText(unit);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteAndDumpRecord);

// A design table: members keyed by decimal id, each a small record.
std::string TableText(int members) {
    std::string text = "{";
    for (int i = 0; i < members; ++i) {
        // The offset keeps the keys at five digits: 3000 members run from 10000 to 12999. The
        // first one reads "10000":{"id":10000,"name":"Row 0","cost":[1,2,3],"weight":0.25}. With
        // no members the text is just {}.
        const std::string id = std::to_string(10000 + i);
        text += i > 0 ? ",\"" : "\"";
        text += id;
        text += "\":{\"id\":";
        text += id;
        text += ",\"name\":\"Row ";
        text += std::to_string(i);
        text += "\",\"cost\":[1,2,3],\"weight\":0.25}";
    }
    text += '}';
    return text;
}

void BM_TableForEachMember(benchmark::State& state) {
    const std::string text = TableText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t count = 0;
        // The callback gets one key and one value at a time, so this benchmark never gathers the
        // members into a table of its own.
        engine::json::ForEachMember(text, [&](std::string_view key, Json&& value) {
            benchmark::DoNotOptimize(key);
            benchmark::DoNotOptimize(value);
            ++count;
        });
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_TableForEachMember)->Arg(3000)->Unit(benchmark::kMillisecond);

// The counterpart of BM_TableForEachMember: the result is one tree holding all members at once.
// The two rows compare only while both are registered with the same argument.
void BM_TableParseWhole(benchmark::State& state) {
    const std::string text = TableText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Json table = engine::json::Parse(text);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_TableParseWhole)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
