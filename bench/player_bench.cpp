// Applying server answers to the player state: a full "info" answer (about 300 items, 200 units, 100 artifacts, 150
// shop packs and the meta game: 60 ad points, 40 daily quests and 10 steps, 60 achievements, a pass record over 50
// levels, 5 offers) and a small action answer, each against a bare parse of the same bytes; then each meta part alone,
// and one pass-point change over a pass of 100 levels.
#include "engine/engine.h"
#include "engine/json.h"
#include "network/base_api_response.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_pass.h"
#include "player_world.h"
#include "static_data/record_table.h"
#include "static_data/static_data.h"
#include "static_data/static_data_files.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Item ids run from 1 to this count. The costs and packs below compute item ids from their own ids
// and rely on staying within it.
constexpr int ITEMS = 300;
constexpr int UNITS = 200;
constexpr int ARTIFACTS = 100;
constexpr int PACKS = 150;
// Skill ids are derived from unit ids with this factor, so the skill table has 200 * 2 = 400 rows
// and each unit owns two neighbouring ones.
constexpr int SKILLS_PER_UNIT = 2;
constexpr int AD_POINTS = 60;
constexpr int DAILIES = 40;
constexpr int DAILY_STEPS = 10;
constexpr int ACHIEVEMENTS = 60;
constexpr int PASS_LEVELS = 100;
constexpr int PASS_COLLECTED = 50;
constexpr int OFFERS = 5;

// Writes a JSON object whose keys are the ids from first to first + count - 1 and whose values are
// whatever text the callback returns, unchecked, so the callback must return valid JSON. Table(40,
// 100, ...) has the keys 40 to 139, and a count of 0 gives an empty object.
std::string Table(int first, int count, const std::function<std::string(int)>& record) {
    std::string text = "{";
    for (int id = first; id < first + count; ++id) {
        text += fmt::format("{}\"{}\":{}", id == first ? "" : ",", id, record(id));
    }
    return text + "}";
}

// Ids 1 to 8 take the listed codes in order, so their place in the array fixes which id the other
// tables must use: 7 is the pass point and 8 is Exp. From 9 on the code is made from the id, such
// as item_9. The id must be at least 1.
std::string ItemCode(int id) {
    static const char* WELL_KNOWN[] = {"Money1",      "Money2",         "energy",          "scroll",
                                       "quest_point", "hunt_pass_paid", "hunt_pass_point", "Exp"};
    return id <= 8 ? WELL_KNOWN[id - 1] : fmt::format("item_{}", id);
}

// The design the answers refer to: every unit with a ten-step upgrade track that unlocks and raises skills.
std::unique_ptr<static_data::StaticData> LoadDesign() {
    using namespace static_data;
    StaticDataResponse response;
    auto& files = response.Files;
    files.ItemsJson = ReadRecordTable<Item>(Table(
        1, ITEMS, [](int id) { return fmt::format(R"({{"id":{},"#id":"{}","type":"Common"}})", id, ItemCode(id)); }));
    files.Levels = ReadRecordTable<PlayerLevel>(
        Table(1, 50, [](int id) { return fmt::format(R"({{"id":{},"need":{{"id":8,"cnt":{}}}}})", id, id * 1000); }));
    files.UnitTypes =
        ReadRecordTable<UnitType>(R"({"1":{"id":1,"#id":"Common"},"2":{"id":2,"#id":"Rare"},"3":{"id":3,"#id":"Epic"},)"
                                  R"("4":{"id":4,"#id":"Legend"},"5":{"id":5,"#id":"Mythical"}})");
    files.SkillParameters = ReadRecordTable<SkillParameter>(
        R"({"1":{"id":1,"#id":"Damage"},"4":{"id":4,"#id":"Count"},"15":{"id":15,"#id":"Range"},)"
        R"("16":{"id":16,"#id":"Stun"}})");
    files.UnitUpgradeTypes = ReadRecordTable<UnitUpgradeType>(
        R"({"1":{"id":1,"#id":"AttackDamage"},"2":{"id":2,"#id":"AttackSpeed"},"8":{"id":8,"#id":"MaxSp"},)"
        R"("11":{"id":11,"#id":"SkillDamage"},"12":{"id":12,"#id":"SkillUnlock"},"13":{"id":13,"#id":"SkillUpgrade"}})");
    // Even ids get skill type 4 and odd ids type 3, so each unit's pair has one of each. The
    // parameter types 1 and 15 refer to rows of the skill parameter table above.
    files.Skills = ReadRecordTable<Skill>(Table(1, UNITS * SKILLS_PER_UNIT, [](int id) {
        return fmt::format(
            R"({{"id":{},"skill_type":{},"ch":20,"param":[{{"type":1,"val":100}},{{"type":15,"val":2}}]}})", id,
            id % 2 == 0 ? 4 : 3);
    }));
    // The type cycles through the five unit types: unit 1 gets 2, unit 4 gets 5 and unit 5 gets 1.
    files.Units = ReadRecordTable<Unit>(Table(1, UNITS, [](int id) {
        return fmt::format(
            R"({{"id":{},"#id":"unit_{}","type":{},"dmg":10,"udmg":2,"aspeed":1,"uaspeed":0.1,"sp":100}})", id, id,
            id % 5 + 1);
    }));
    files.UnitUpgrades = ReadRecordTable<UnitUpgrade>(Table(1, UNITS, [](int id) {
        // First of the unit's two skills: unit 3 gets (3 - 1) * 2 + 1 = 5 and, with the skill + 1
        // passed below, 6. Unit 200 ends at skill 400, the last row of the skill table.
        const int skill = (id - 1) * SKILLS_PER_UNIT + 1;
        // The first skill is unlocked at level 1 and raised at level 3, the second unlocked at
        // level 5 and raised at level 8. A raise has to come after the unlock of the same skill in
        // this list. The upgrade types used must all exist in the upgrade type table above.
        return fmt::format(
            R"({{"id":{0},"#id":"up_{0}","unit":{0},"upgrade":[{{"type":12,"level":1,"skill":{{"id":{1}}}}},)"
            R"({{"type":1,"level":2,"param":10}},{{"type":13,"level":3,"skill":{{"id":{1},"type":15,"val":25}}}},)"
            R"({{"type":2,"level":4,"param":8}},{{"type":12,"level":5,"skill":{{"id":{2}}}}},)"
            R"({{"type":11,"level":6,"param":10}},{{"type":8,"level":7,"param":10}},)"
            R"({{"type":13,"level":8,"skill":{{"id":{2},"type":1,"val":20}}}},{{"type":1,"level":9,"param":15}},)"
            R"({{"type":2,"level":10,"param":12}}]}})",
            id, skill, skill + 1);
    }));
    // Each unit has two cost steps, paid in item 1 and in an item of its own. 9 + id % 200 gives
    // 10 for unit 1 and 9 for unit 200, so the second item stays between 9 and 208 and never hits
    // the eight well-known items.
    files.UnitLevelCosts = ReadRecordTable<UnitLevelCost>(Table(1, UNITS, [](int id) {
        return fmt::format(R"({{"id":{0},"unit":{0},"cost":[[{{"id":1,"cnt":100}},{{"id":{1},"cnt":2}}],)"
                           R"([{{"id":1,"cnt":200}},{{"id":{1},"cnt":4}}]]}})",
                           id, 9 + id % 200);
    }));
    files.Artifacts = ReadRecordTable<Artifact>(Table(1, ARTIFACTS, [](int id) {
        return fmt::format(R"({{"id":{0},"#id":"artifact_{0}","bonus":5,"upgrade_bonus":1.5,)"
                           R"("cost":[[{{"id":1,"cnt":100}},{{"id":{1},"cnt":2}}]]}})",
                           id, 9 + id);
    }));
    // Each level asks for pass points, item 7, at 100 per level number, so level 100 asks for
    // 10000. BM_PassPointChange changes the count of this same item.
    files.PassLevels = ReadRecordTable<PassLevel>(Table(1, PASS_LEVELS, [](int id) {
        return fmt::format(R"({{"id":{0},"need":{{"id":7,"cnt":{1}}},"free_reward":{{"id":1,"cnt":50}},)"
                           R"("paid_reward":{{"id":2,"cnt":5}}}})",
                           id, id * 100);
    }));
    auto data = std::make_unique<StaticData>();
    data->Load(std::move(response));
    return data;
}

// The meta-game parts of the "info" answer, by their key.
std::string MetaPart(const std::string& key) {
    if (key == "adverts") {
        // Three partners per ad point, the first with a reward and the second not available.
        // Partner ids are the point id followed by 01 to 03, so point 5 has 501, 502 and 503.
        // Every third point is an interstitial.
        return Table(1, AD_POINTS, [](int id) {
            return fmt::format(
                R"({{"tm":1700000100,"cnt":3,"type":"{1}","partners":[)"
                R"({{"id":{0}01,"partner":"admob","available":true,"reward":{{"items":[{{"id":1,"cnt":50}}],)"
                R"("transl_key":"advert_reward_{0}","transl_args":["50"]}}}},)"
                R"({{"id":{0}02,"partner":"iron_source","available":false}},)"
                R"({{"id":{0}03,"partner":"test_ad","available":true}}]}})",
                id, id % 3 == 0 ? "interstitial" : "reward");
        });
    }
    if (key == "daily_quests") {
        // The count, points and reward tables all go through this helper, so they share the same
        // 40 quest ids.
        auto map = [](const std::function<std::string(int)>& value) { return Table(1, DAILIES, value); };
        // Every fourth quest carries -1 in both the count and the points table, which makes 10 of
        // the 40. The two conditions must stay the same for the tables to agree.
        return fmt::format(
            R"({{"tm":1700050000,"cnt":{},"points":{},"reward":{},"step":3,"steps":{}}})",
            map([](int id) { return std::to_string(id % 4 == 0 ? -1 : id); }),
            map([](int id) { return std::to_string(id % 4 == 0 ? -1 : 20); }),
            map([](int id) { return fmt::format(R"({{"id":5,"cnt":{}}})", id); }),
            Table(1, DAILY_STEPS, [](int id) {
                return fmt::format(R"({{"need":{{"id":5,"cnt":{}}},"reward":[{{"id":1,"cnt":100}},{{"id":2,"cnt":1}}]}})",
                                   id * 20);
            }));
    }
    if (key == "achievements") {
        return Table(1, ACHIEVEMENTS, [](int id) {
            // The count c is id * 3 against nc at id * 5, so c stays below nc for every id:
            // achievement 10 has 30 against 50. The field l cycles through 1 to 5.
            return fmt::format(R"({{"l":{0},"c":{1},"nc":{2},"r":{{"id":2,"cnt":{0}}}}})", id % 5 + 1, id * 3, id * 5);
        });
    }
    if (key == "hunt_pass") {
        // One constant feeds the level and both collected lists: level 50 with the keys 1 to 50 in
        // each, which is half of the design's 100 pass levels.
        return fmt::format(R"({{"tm":1700900000,"level":{0},"free_get":{1},"paid_get":{1}}})", PASS_COLLECTED,
                           Table(1, PASS_COLLECTED, [](int) { return std::string("1"); }));
    }
    if (key == "action") {
        return Table(1, OFFERS, [](int id) {
            return fmt::format(R"({{"id":{},"type":"first_pay","tm":1700900000,"reward":{{"id":2,"cnt":50}},)"
                               R"("rewardAvailable":{}}})",
                               id, id % 2 == 0 ? "true" : "false");
        });
    }
    if (key == "bank_packs") {
        return Table(1, PACKS, [](int id) {
            // The two id-dependent items are 9 + id % 200 and 10 + id % 150: pack 1 has items 10
            // and 11, pack 150 has 159 and 10. They differ within each pack and exist in the item
            // table. Both unite and group take id % 7, so the packs spread over seven groups.
            return fmt::format(
                R"({{"id":{0},"icon":"pack_icon_{0}.png","unite":{2},"items":[{{"id":1,"cnt":{1}}},{{"id":4,"cnt":5}},)"
                R"({{"id":{3},"cnt":2}},{{"id":{4},"cnt":1}}],"bonus_items":[{{"id":2,"cnt":3}},{{"id":{3},"cnt":1}}],)"
                R"("it_in":[{{"id":2,"cnt":{0}}}],"bank_pos":0,"bookmark":{5},)"
                R"("sale":15,"sale_key":"bank_sale_label_{0}","advert_id":0,"color":"#ffcc00",)"
                R"("time":1700000000,"limit":3,"max_limit":5,"sort":{0},"group":{2},"group_sort":1}})",
                id, id * 100, id % 7, 9 + id % 200, 10 + id % 150, id % 2);
        });
    }
    return "{}";
}

// The parts of the full answer, in the order they are written. Each entry must be a key that
// MetaPart handles, and a new part needs an entry here to reach the full answer.
const char* const META_KEYS[] = {"adverts", "daily_quests", "achievements", "hunt_pass", "bank_packs", "action"};

std::string FullInfoAnswer() {
    std::string items = Table(1, ITEMS, [](int id) { return std::to_string(id * 37); });
    std::string units = Table(1, UNITS, [](int id) { return std::to_string(id % 10 + 1); });
    std::string artifacts = Table(1, ARTIFACTS, [](int id) { return std::to_string(id % 5 + 1); });
    std::string meta;
    for (const char* key : META_KEYS) {
        // Each part ends with a comma because the answer's format string puts "msg" directly after
        // them.
        meta += fmt::format(R"("{}":{},)", key, MetaPart(key));
    }
    std::string portraits = Table(40, 100, [](int id) { return fmt::format(R"({{"c":{},"n":10}})", id % 10); });
    std::string coop_units = Table(1, UNITS, [](int id) { return std::to_string(id % 10 + 1); });
    std::string stats;
    // Each of the 30 offline records repeats the whole unit and artifact tables for the partner,
    // 6000 unit and 3000 artifact entries in all. Much of the answer's size comes from here, so
    // changing this count shifts every "info" figure.
    for (int i = 0; i < 30; ++i) {
        stats += fmt::format(
            R"({}{{"rs":2,"wave":{},"boss_killed":3,"monster_killed":120,"p1":{{"dmg":12345.5,"summoned":{{"Common":5,)"
            R"("Rare":2}},"summon_tries":{{"Epic":3}},"summon_success":{{"Epic":1}},"mission_completed":[1,2],)"
            R"("upgrades":{{"COMMON_RARE":2,"EPIC":1}}}},"p2":{{"dmg":9876.25}},"coop":{{"info":{{"uid":"90000{}",)"
            R"("fn":"Partner","level":9}},"units":{},"artifacts":{}}}}})",
            i == 0 ? "" : ",", 10 + i, i, coop_units, artifacts);
    }
    std::string settings = R"({"sound":1,"music":1,"notif":1,"vibro":0,"rate_us":2,"quests":1,"recruit":1,"shop":1,)"
                           R"("last_reward_time":1699990000,"payment_init_time":0,"preferred_language":"en"})";
    std::string info = R"({"uid":"1234567","fn":"Bench","ln":"Player","nick":"Bencher","level":12,"avatar":1,)"
                       R"("frame":2,"rt":1699999990,"max_wave":80,"wave_road_level":7,"tutor":0,"normal_clear":40,)"
                       R"("energy":1700001800,"energy_max":30,"energy_time":600,"energy_extra":2,"reg_tm":1690000000})";
    std::string messages = R"([{"action":"online"},{"action":"note","text":"hello"}])";
    // The arguments fill the placeholders by position, so their order must follow the text. The
    // meta parts go in without a separator of their own.
    std::string answer = fmt::format(
        R"({{"tm":1700000000,"fstssk":4321,"user":{{"info":{},"items":{},"settings":{},"units":{},"artifacts":{},)"
        R"({}"msg":{},"avatar":{{"progress":{}}},)"
        R"("offline":{{"stats":[{}],"reward":[{{"id":1,"cnt":500}},{{"id":2,"cnt":3}}]}},)"
        R"("bank_data":{{"daily_shop":{{"tm":1700050000}}}},"reg_tm":1690000000,"reg_ver":"1.0.0"}}}})",
        info, items, settings, units, artifacts, meta, messages, portraits, stats);
    return answer;
}

// Touches three items and one unit and carries one drop, to set the cost of a small answer beside
// that of the full one.
std::string SmallActionAnswer() {
    return R"({"tm":1700000005,"ssk":4321,"user":{"items":{"1":4200,"9":14,"8":5100},"units":{"7":4}},)"
           R"("drop":[{"action":"unit_upgrade","drop":[{"id":8,"cnt":10}]}]})";
}

} // namespace

// The order matters: the file root is set before the user exists, the design is in the context
// before the user is built on it, and the user is made current before Init runs.
World::World() {
    engine.Log().SetEcho(false);
    root = std::filesystem::temp_directory_path() / "player_bench_files";
    engine.SetFileRoot(root);
    data = LoadDesign();
    context.SetStaticData(data.get());
    user = std::make_unique<player::UserData>(context);
    context.SetCurrentUser(user.get());
    user->Init();
}

// The user is released by hand so that it is gone before its file folder is removed; left to the
// member order, it would be destroyed only after this body.
World::~World() {
    user.reset();
    std::filesystem::remove_all(root);
}

// Built on the first call and kept until the program exits. Whatever one benchmark applies is
// still there for the next, so those that need a known state apply the full answer first.
World& TheWorld() {
    static World world;
    return world;
}

// Two steps, text to JSON document and document to records. The second is what this costs beyond
// the bare parse it is compared with.
network::BaseApiResponse ParseAnswer(const std::string& text) {
    network::BaseApiResponse response;
    engine::json::ReadValue(engine::json::Parse(text), response, engine::json::Path());
    return response;
}

namespace {

// Parses and throws the document away, with no records read, which gives the lower bound for any
// reading of the same bytes.
void BM_BareParse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["bytes"] = static_cast<double>(text.size());
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The answer read into the records, and in the same iteration its floor: a bare parse of the same bytes. "read_us"
// and "bare_parse_us" are per answer, "ratio" is the one over the other.
void BM_ReadRecords(benchmark::State& state, const std::string& text) {
    double read = 0;
    double bare = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The records are a temporary destroyed at the end of this statement, so freeing them is
        // part of the measured time, as freeing the document is for the bare parse below.
        benchmark::DoNotOptimize(ParseAnswer(text));
        const double seconds = SecondsSince(start);
        read += seconds;
        const auto bare_start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
        bare += SecondsSince(bare_start);
        // Only the reading is handed over as the iteration's time, which is why the registrations
        // need UseManualTime; otherwise the bare parse would be counted too.
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    const double iterations = static_cast<double>(state.iterations());
    state.counters["read_us"] = read * 1e6 / iterations;
    state.counters["bare_parse_us"] = bare * 1e6 / iterations;
    // A reading of 300 microseconds over a bare parse of 100 gives 3. The guard keeps a zero bare
    // time from being divided by.
    state.counters["ratio"] = bare > 0 ? read / bare : 0;
}

// The answer is read once, outside the loop, so only the update is timed. From the second
// iteration on, the same values are applied over themselves: this is the cost of a repeated
// answer, not of a first fill.
void BM_Apply(benchmark::State& state, const std::string& text) {
    World& world = TheWorld();
    const network::BaseApiResponse response = ParseAnswer(text);
    for (auto _ : state) {
        world.context.Updater().Update(response);
    }
}

void BM_ReadAndApply(benchmark::State& state, const std::string& text) {
    World& world = TheWorld();
    for (auto _ : state) {
        world.context.Updater().Update(ParseAnswer(text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Kept in a static so that the text is built once, however often the registrations below ask for
// it.
const std::string& Full() {
    static const std::string text = FullInfoAnswer();
    return text;
}
// One meta part alone in an answer, as an update of the current player.
std::string MetaAnswer(const std::string& key) {
    // The key is used twice, as the name in the answer and to choose the part, so the two cannot
    // drift apart.
    return fmt::format(R"({{"tm":1700000000,"fstssk":4321,"user":{{"{}":{}}}}})", key, MetaPart(key));
}

void BM_ApplyPart(benchmark::State& state, const std::string& key) {
    World& world = TheWorld();
    // Fills the state first, untimed, so that the part lands on a populated player whichever
    // benchmarks ran before.
    world.context.Updater().Update(ParseAnswer(Full()));
    const network::BaseApiResponse response = ParseAnswer(MetaAnswer(key));
    for (auto _ : state) {
        world.context.Updater().Update(response);
    }
}

// The pass points owned change: every level of the pass re-derives its statuses.
void BM_PassPointChange(benchmark::State& state) {
    World& world = TheWorld();
    world.context.Updater().Update(ParseAnswer(Full()));
    player::UserItems& items = *world.user->Items();
    // Item 7 is the one the pass levels of the design ask for; changing another item would not
    // move their needs.
    const static_data::Item* point = world.data->Items().Get(7);
    int64_t count = 0;
    for (auto _ : state) {
        // The step of 37 gives a new count each time, so no call sets the value already there.
        // After 19980 comes 20017 % 20000 = 17, and the count climbs again, passing the needs of
        // all levels, 100 to 10000, on each sweep.
        items.Set(point, count = (count + 37) % 20000);
    }
    // Shown beside the time so that a pass with an unexpected number of levels is noticed.
    state.counters["levels"] = static_cast<double>(world.user->Pass()->Levels().size());
}

const std::string& Small() {
    static const std::string text = SmallActionAnswer();
    return text;
}

} // namespace

BENCHMARK_CAPTURE(BM_BareParse, info, Full())->Unit(benchmark::kMicrosecond);
// UseManualTime goes with the SetIterationTime call in BM_ReadRecords.
BENCHMARK_CAPTURE(BM_ReadRecords, info, Full())->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Apply, info, Full())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAndApply, info, Full())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, adverts, std::string("adverts"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, daily_quests, std::string("daily_quests"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, achievements, std::string("achievements"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, hunt_pass, std::string("hunt_pass"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, bank_packs, std::string("bank_packs"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ApplyPart, action, std::string("action"))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PassPointChange)->Unit(benchmark::kMicrosecond);
// The same four measurements on the small answer, where fixed costs per answer weigh more.
BENCHMARK_CAPTURE(BM_BareParse, action, Small())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadRecords, action, Small())->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_Apply, action, Small())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAndApply, action, Small())->Unit(benchmark::kMicrosecond);
