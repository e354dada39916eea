// The repository's sample data set (data/): it loads without issues through the real parser and store, its files
// keep the layout data/README.md describes, it covers what the game and its tutorials ask for, and each broken copy
// of it is named by exactly its issue.
#include "engine/json.h"
#include "support/source_dir.h"
#include "static_data/file_resources_loader.h"
#include "static_data/game_localization.h"
#include "static_data/static_data_file_name.h"
#include "static_data/static_data_parser.h"
#include "static_data/static_data_validator.h"
#include "static_data_test_env.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::json::Json;
using static_data::StaticDataIssue;
using static_data::StaticDataParser;
using V = static_data::StaticDataValidator;
using static_data_test::TestEnv;

using static_data_test::CELLS_PER_SIDE;

// Load demands a file in grp_0 for each of these names, and CheckLayout walks all but "sett" as
// id-keyed records. Adding a name here therefore also asks for at least one record, ascending
// decimal ids and, through CheckVersions, an entry in files_crc.
const std::vector<std::string> TABLES = {
    "items",         "sett",          "drops",           "bank",      "user_levels",      "unit_types",
    "units",         "monsters",      "waves",           "summon",    "skill_parameters", "skills",
    "upgrade_types", "unit_upgrades", "unit_level_cost", "artifacts", "missions",         "hunt_pass",
    "recruit"};
// Load requires these as well, but CheckLayout does not treat them as id-keyed tables, apart from
// "user_group", which it appends to its own list. files_crc is in neither list because Load adds
// it by itself.
const std::vector<std::string> OTHER_FILES = {"model_data", "reg_groups", "user_group", "lang_en"};
// Two checks run over this list: CheckUnits wants at least two units of each rarity, and
// CheckTexts wants a text under the plain name and one under "ribbon_summon_" plus the name. The
// spelling must match "#id" in unit_types exactly.
const std::vector<std::string> RARITIES = {"Common", "Rare", "Epic", "Legend", "Mythical"};
// Each code must be the "#id" of some record in skill_parameters. The check goes one way: further
// codes in the table are accepted. Texts refer to the same codes as place holders, such as
// {Damage}.
const std::vector<std::string> PARAM_CODES = {
    "Damage",  "Critical", "Slow",       "Count",    "Defense",  "AttackSpeed", "AttackDamage",
    "Percent", "SpRegen",  "SpRegenVal", "Special",  "Cost",     "PlusDamage",  "Chance",
    "Range",   "Duration", "Stun",       "Interval", "Distance", "SubDamage",   "AoE"};
// Each code must be the "#id" of some record in upgrade_types. CheckSkills and CheckTexts compare
// "SkillUnlock" and "SkillUpgrade" by spelling, so a rename has to reach those comparisons too.
const std::vector<std::string> UPGRADE_CODES = {"AttackDamage", "AttackSpeed",    "AttackAll",   "AttackDamageBuff",
                                                "BossDamage",   "CriticalDamage", "Defense",     "MaxSp",
                                                "RegenSp",      "SkillChance",    "SkillDamage", "SkillUnlock",
                                                "SkillUpgrade", "Slow",           "Stun"};
// These are strings because they are compared with the "#id" of missions. The check goes both
// ways: a mission of another kind is a problem, and so is a kind without a mission. "7" is not in
// the list, so a mission with that code is reported as unknown.
const std::vector<std::string> MISSION_KINDS = {"1",  "2",  "3",  "4",  "5",  "6",  "8", "9",
                                                "10", "11", "12", "13", "14", "15", "16"};
// A number n here stands for the unit whose code is "unit_n". The lookup goes through the code and
// not through the record id, so the two may differ.
const std::vector<int> WEAPON_MODELS = {11, 12, 13, 15, 21, 22, 23, 24, 25, 31, 32, 33, 34, 35,
                                        36, 37, 41, 42, 43, 44, 45, 46, 47, 51, 52, 55, 57, 58};
// Every number here is also in WEAPON_MODELS. That lets the checks on ultimates skip a model that
// has no unit, since the weapon model check has already reported it.
const std::vector<int> ULTIMATE_MODELS = {41, 42, 43, 44, 45, 46, 47, 51, 52, 55, 57, 58};
// The scripted tutorial battles name these units and rarities.
const std::map<std::string, std::string> TUTORIAL_UNITS = {
    {"unit_11", "Common"}, {"unit_12", "Common"}, {"unit_13", "Common"}, {"unit_21", "Rare"},   {"unit_23", "Rare"},
    {"unit_25", "Rare"},   {"unit_36", "Epic"},   {"unit_44", "Legend"}, {"unit_45", "Legend"}, {"unit_47", "Legend"}};
// Repeats count: unit_11 stands here twice, so a recipe that asks for two of it can be completed,
// while one that asks for two of unit_25 cannot.
const std::vector<std::string> THIRD_TUTORIAL_SUMMONS = {"unit_11", "unit_25", "unit_13", "unit_12",
                                                         "unit_36", "unit_11", "unit_23"};
// Each key must also be in SETT_ITEM_COUNTS, because CheckSettings loops over that list and merely
// looks keys up in this one. A key added here alone would not be checked at all.
const std::vector<std::string> SETT_BATTLE_CURRENCY = {
    "summon_upgrade_cost", "common_rare_upgrade_cost", "epic_upgrade_cost", "legendary_mythic_upgrade_cost",
    "summon_rare_cost",    "summon_epic_cost",         "summon_legend_cost"};
// All of these settings are required: CheckSettings passes a null pointer to ItemCount for a key
// that "sett" lacks, which is reported as a missing item count.
const std::vector<std::string> SETT_ITEM_COUNTS = {"energy_level_start",
                                                   "recruit_cost",
                                                   "boss_fast_reward",
                                                   "summon_upgrade_cost",
                                                   "common_rare_upgrade_cost",
                                                   "epic_upgrade_cost",
                                                   "legendary_mythic_upgrade_cost",
                                                   "summon_rare_cost",
                                                   "summon_epic_cost",
                                                   "summon_legend_cost"};
// The texts the interface shows by key.
const std::vector<std::string> UI_KEYS = {"attention",
                                          "ok",
                                          "cancel",
                                          "no_free_space",
                                          "second_game_copy",
                                          "server_not_available",
                                          "game_logic_error",
                                          "second_game_copy_title",
                                          "second_game_copy_desc",
                                          "server_not_available_title",
                                          "server_not_available_desc",
                                          "game_logic_error_title",
                                          "game_logic_error_desc",
                                          "update",
                                          "save_progress",
                                          "play",
                                          "no_connection",
                                          "no_connection_title",
                                          "no_connection_desc",
                                          "update_game_title",
                                          "update_game_desc",
                                          "coming_soon_title",
                                          "coming_soon_desc",
                                          "sn_connect_title",
                                          "sn_connect_desc",
                                          "exit_desc",
                                          "exit_button",
                                          "game_name",
                                          "no_reward_text",
                                          "ad_loading",
                                          "not_enough_items",
                                          "fail",
                                          "yeah",
                                          "second_tap_to_continue",
                                          "tap_to_hide",
                                          "on",
                                          "off",
                                          "tg_on",
                                          "tg_off",
                                          "bonus",
                                          "free",
                                          "take",
                                          "collect",
                                          "next",
                                          "lobby",
                                          "get_x2",
                                          "best",
                                          "purchased",
                                          "x_count",
                                          "limited_pack",
                                          "limited_pack_left",
                                          "claim_btn",
                                          "choose_btn",
                                          "spin_btn",
                                          "spin_btn_free",
                                          "reward",
                                          "settings",
                                          "music",
                                          "sound",
                                          "vibro",
                                          "language",
                                          "language_en",
                                          "consent_button",
                                          "gdpr_term1",
                                          "gdpr_term2",
                                          "pause_title",
                                          "resume_button",
                                          "player_units_title",
                                          "bot_units_title",
                                          "d",
                                          "h",
                                          "m",
                                          "s",
                                          "day_one",
                                          "day_four",
                                          "day_many",
                                          "None",
                                          "Physical",
                                          "Magical",
                                          "MELEE",
                                          "RANGED",
                                          "summon_button",
                                          "upgrades_text",
                                          "lucky_button",
                                          "mythic_button",
                                          "wave_number",
                                          "unit_upgrade_title_1",
                                          "unit_upgrade_title_2",
                                          "unit_upgrade_title_3",
                                          "unit_upgrade_title_4",
                                          "upgrade_probs",
                                          "lvl",
                                          "speedup_text",
                                          "sell_unit",
                                          "units_max_count_hint",
                                          "hunting_button",
                                          "hunting_title",
                                          "hunting_time",
                                          "boss_title",
                                          "boss_clear_ribbon",
                                          "fast_kill_bonus",
                                          "hurry_up_ribbon",
                                          "many_monsters_ribbon",
                                          "game_over",
                                          "ribbon_chance",
                                          "boss_reward_title",
                                          "boss_reward_subtitle",
                                          "merge_available",
                                          "mythic_available",
                                          "mythic_window_title",
                                          "recipe",
                                          "common_unit_recipe_desc",
                                          "claimed_item_window_reward",
                                          "claimed_window_title",
                                          "mythic_guardian_obtained",
                                          "looking_for_coop_title",
                                          "looking_for_coop_text",
                                          "lose_title",
                                          "wave_title",
                                          "contribution_title",
                                          "artifact_wheel_title",
                                          "bot_into",
                                          "player_into",
                                          "missions",
                                          "missions_all",
                                          "missions_completed",
                                          "skill_type_passive",
                                          "skill_type_skill",
                                          "skill_type_ult",
                                          "skill_type_mp",
                                          "main_tab_name_0",
                                          "not_owned",
                                          "bookmark_all",
                                          "bookmark_mythic",
                                          "sort_tier",
                                          "sort_level",
                                          "wave_reward",
                                          "pass_button",
                                          "quests_button",
                                          "quests_daily",
                                          "quests_achievement",
                                          "recruit_button",
                                          "unit_best_positions",
                                          "attack",
                                          "attack_speed",
                                          "upgrade_card_text",
                                          "buy_energy_title",
                                          "quests_title",
                                          "level_up_title",
                                          "mining",
                                          "send_you_life",
                                          "recruit_title",
                                          "recruit_free_btn",
                                          "recruit_phrase_free",
                                          "recruit_phrase_unlucky_1",
                                          "recruit_phrase_lucky_1",
                                          "pass_window_btn_buy_purchased",
                                          "pass_window_btn_buy_name",
                                          "buy_pass_window_title",
                                          "buy_pass_window_purchase_title",
                                          "buy_pass_window_sticker_value",
                                          "buy_pass_window_buy_hint",
                                          "buy_pass_window_details_btn",
                                          "buy_notification_window_title",
                                          "buy_notification_window_policy",
                                          "offline_window_title",
                                          "offline_window__rewards_title",
                                          "change_name_title",
                                          "change_name_placeholder",
                                          "change_name_rule",
                                          "change_name_select",
                                          "change_name_change",
                                          "change_portrait_title",
                                          "change_portrait_avatars",
                                          "change_portrait_frames",
                                          "change_portrait_select",
                                          "profile_window_title",
                                          "profile_record_title",
                                          "profile_normal_title",
                                          "profile_hell_title",
                                          "profile_god_title",
                                          "profile_hard_title",
                                          "profile_clear_count_title",
                                          "profile_coming_soon_title",
                                          "offer_first_pay_desc1",
                                          "offer_first_pay_desc2",
                                          "notification_default_title_1",
                                          "notification_default_desc_1",
                                          "notification_return_title_1",
                                          "notification_return_desc_1",
                                          "notification_test_title_1",
                                          "notification_test_desc_1",
                                          "tutor_text_1",
                                          "tutor_text_2",
                                          "tutor_text_3",
                                          "tutor_text_4",
                                          "tutor_first_reward",
                                          "tutor_units_unlocked",
                                          "tutor_units_text",
                                          "tutor_units_upgrade_text",
                                          "tutor_show_next_battle_text",
                                          "tutor_shop_text",
                                          "tutor_shop_unlocked",
                                          "tutor_artifacts_unlocked",
                                          "tutor_artifacts_text",
                                          "tutor_artifacts_text2",
                                          "tutor_artifacts_text3",
                                          "tutor_recruit_unlocked",
                                          "tutor_recruit_text1",
                                          "tutor_recruit_text2",
                                          "tutor_quests_unlocked",
                                          "tutor_quests_text",
                                          "lucky_summon_unlocked",
                                          "mythic_summon_unlocked"};
// Keys whose texts take parameters, and how many.
const std::map<std::string, int> PARAM_COUNT = {{"wave_number", 1},
                                                {"tutor_text_3", 2},
                                                {"tutor_text_4", 1},
                                                {"recruit_phrase_free", 1},
                                                {"x_count", 1},
                                                {"limited_pack_left", 1},
                                                {"sn_connect_desc", 1},
                                                {"boss_title", 1},
                                                {"ribbon_chance", 1},
                                                {"upgrade_probs", 4},
                                                {"lvl", 1},
                                                {"d", 1},
                                                {"h", 1},
                                                {"m", 1},
                                                {"s", 1}};

// Returns the folder that holds grp_0, not grp_0 itself, so callers append it. The variable is
// read on every call, and SetUp, SampleSet and SampleCopy all come through here, which keeps them
// on the same copy of the set.
fs::path SampleFolder() {
    // STATIC_DATA_SAMPLE_DIR points the checks at another copy of the set.
    const char* override_dir = std::getenv("STATIC_DATA_SAMPLE_DIR");
    return override_dir != nullptr ? fs::path(override_dir) : fs::path(brantholm::SourceDir()) / "data";
}

// Binary mode keeps the bytes as they are on disk, so Load can see a byte-order mark and
// SampleCopy can write a changed file back without touching its other bytes. A file that cannot be
// opened gives an empty text, which Load then reports as JSON that does not parse.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parser is given this as its last argument. The promise is settled before it is returned, so
// it adds no waiting and the tests can look at the result of the load directly after the call.
engine::Promise<void> LoadedAtOnce() {
    return engine::Promise<void>::Resolved();
}

// regex_match needs the whole text to fit: "12" and "-3" pass, while "1.5", "12a" and an empty
// text fail. CheckLayout relies on this before std::stoll, which throws on a text that does not
// start with a number.
bool IsDecimal(const std::string& text) {
    return std::regex_match(text, std::regex("-?[0-9]+"));
}

// Turns an id into the form used for member names. dump() on a string would keep its quotes, so
// strings are taken out directly; the number 5 and the string "5" both give 5 without quotes and
// find the same record.
std::string Str(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The raw files of the set and the problems found in them, one line each.
class SampleSet {
public:
    // Nothing is read here. Load must run first and return true before any Check method is called,
    // because those fetch their tables through T, which throws for a name that was not loaded.
    explicit SampleSet(const fs::path& folder) : m_group(folder / "grp_0") {}

    // This is worth reading after a failed Load too, since the reasons for the failure are
    // collected in the same list.
    const std::vector<std::string>& Problems() const { return m_problems; }
    bool Load();
    void CheckVersions();
    void CheckLayout();
    void CheckCoverage();
    void CheckTexts();

private:
    // Records a problem and lets the caller go on, so one run lists everything that is wrong with
    // the set instead of stopping at the first find.
    void Fail(const std::string& where, const std::string& text) { m_problems.push_back(where + ": " + text); }
    // at() throws for a table that is not loaded. The result is const, and operator[] on a const
    // JSON object must not be given an absent key, which is why the checks go through contains()
    // or value() with a default first.
    const Json& T(const std::string& name) const { return m_data.at(name); }
    // Records are stored under text keys while references to them are mostly numbers, so the id is
    // turned into text first: 111 is looked up as "111".
    bool Has(const std::string& table, const Json& id) const {
        return T(table).contains(id.is_string() ? id.get<std::string>() : id.dump());
    }
    // Maps a code to the member name of its record, for example "Common" to the id text of that
    // unit type. Records without a string "#id" are left out. emplace keeps the first record when
    // a code repeats; CheckLayout reports such repeats for the tables this is used on.
    std::map<std::string, std::string> ByCode(const std::string& table) const {
        std::map<std::string, std::string> codes;
        for (const auto& [key, record] : T(table).items()) {
            if (record.contains("#id") && record["#id"].is_string()) {
                codes.emplace(record["#id"].get<std::string>(), key);
            }
        }
        return codes;
    }
    // An item that does not exist, or has no code, gives an empty string. Callers compare the
    // result with a wanted code, so a reference to a missing item fails the same comparison as a
    // reference to the wrong item.
    std::string ItemCode(const Json& id) const {
        const std::string key = id.is_string() ? id.get<std::string>() : id.dump();
        return T("items").contains(key) ? T("items")[key].value("#id", std::string()) : std::string();
    }
    // The id of a well-formed item count with a positive count, or none.
    std::optional<Json> ItemCount(const std::string& where, const Json* value, bool optional = false);
    void CheckUnits();
    void CheckSkills();
    void CheckWaves();
    void CheckDrops();
    void CheckMeta();
    void CheckSettings();

    fs::path m_group;
    // Keyed by file name without its extension, so "items.json" is found as "items". It also holds
    // files that no list names, such as further lang_ files; CheckVersions and CheckTexts pick
    // these up by walking the whole map.
    std::map<std::string, Json> m_data;
    std::vector<std::string> m_problems;
    // Maps a unit id to the code of its unit type. CheckUnits fills it in its loop over the units
    // and reads it in the later steps. Reading with operator[] gives an empty rarity for an
    // unknown id, which matches none of the wanted ones.
    std::map<int, std::string> m_rarity_of;
};

// Reads every file of grp_0 once and returns whether all needed names are there. True does not
// mean that no problem was found: a duplicate key or a stray file is recorded and the result can
// still be true. A needed file that does not parse is listed twice, once with the parse error and
// once as missing, because it never reaches m_data.
bool SampleSet::Load() {
    for (const auto& entry : fs::directory_iterator(m_group)) {
        const std::string file = entry.path().filename().string();
        if (entry.path().extension() != ".json") {
            Fail(file, "unexpected file (every data file is NAME.json)");
            continue;
        }
        const std::string raw = ReadFile(entry.path());
        // The mark has to be looked for in the raw bytes, because the JSON reader skips it and
        // would parse the file without complaint. The check does not stop the file from being
        // parsed, so its other problems are found in the same run.
        if (raw.rfind("\xEF\xBB\xBF", 0) == 0) {
            Fail(file, "starts with a byte-order mark");
        }
        // Duplicate member names at any level: the reader keeps only one of them.
        std::vector<std::set<std::string>> keys;
        std::string error;
        Json value;
        try {
            // The callback keeps a stack with one set of names per open object: a start pushes a
            // set, an end pops it, and a key goes into the top one. Names thus clash within one
            // object and not between neighbours: in {"1":{"id":1},"2":{"id":2}} the two "id" keys
            // land in different sets.
            value = Json::parse(raw, [&](int, Json::parse_event_t event, Json& parsed) {
                if (event == Json::parse_event_t::object_start) {
                    keys.emplace_back();
                } else if (event == Json::parse_event_t::object_end) {
                    keys.pop_back();
                } else if (event == Json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second) {
                    Fail(file, "duplicate key \"" + parsed.get<std::string>() + "\"");
                }
                // Returning false would make the reader drop the element, so true is returned even
                // for a duplicate, which is only reported.
                return true;
            });
        } catch (const Json::exception& e) {
            Fail(file, std::string("not valid UTF-8 JSON: ") + e.what());
            continue;
        }
        // The checks walk the files with items() and look members up by name, which needs an
        // object at the top. An array or a plain value is therefore kept out of m_data.
        if (!value.is_object()) {
            Fail(file, "the file is not one JSON object");
            continue;
        }
        m_data[entry.path().stem().string()] = std::move(value);
    }
    // The missing names are all reported before returning, so the loop does not stop at the first
    // one.
    std::vector<std::string> needed = TABLES;
    needed.insert(needed.end(), OTHER_FILES.begin(), OTHER_FILES.end());
    needed.emplace_back("files_crc");
    bool complete = true;
    for (const auto& name : needed) {
        if (m_data.count(name) == 0) {
            Fail("grp_0/" + name + ".json", "missing");
            complete = false;
        }
    }
    return complete;
}

// Compares files_crc with the loaded files in both directions: each file except files_crc itself
// needs a version, and each version needs a file. It walks m_data and not TABLES, so an added
// language file without a version is found as well.
void SampleSet::CheckVersions() {
    const Json& crc = T("files_crc");
    for (const auto& [name, value] : m_data) {
        if (name != "files_crc" && !crc.contains(name)) {
            Fail("files_crc", "no version for " + name);
        }
    }
    for (const auto& [name, version] : crc.items()) {
        if (m_data.count(name) == 0) {
            Fail("files_crc", "version for a missing file " + name);
        }
        // The type is tested first because get would throw on a version that is not a number. The
        // value 0, a negative one, the string "3" and 3.0 are all refused; 1 is the lowest version
        // accepted.
        if (!version.is_number_integer() || version.get<std::int64_t>() < 1) {
            Fail("files_crc", name + ": version " + version.dump() + " is not a positive whole number");
        }
    }
    // model_data carries its version twice, under "ver" in the file and in files_crc, and the two
    // must be equal. They are compared only once "ver" is known to be a whole number and files_crc
    // has an entry, since the missing entry is reported above.
    const Json& model = T("model_data");
    if (!model.contains("ver") || !model["ver"].is_number_integer() || !model.contains("time") ||
        !model["time"].is_number_integer()) {
        Fail("model_data", "needs whole numbers under \"ver\" and \"time\"");
    } else if (crc.contains("model_data") && crc["model_data"] != model["ver"]) {
        Fail("files_crc", "the model_data version differs from its \"ver\"");
    }
}

// Checks the shape of the id-keyed tables: decimal member names, an "id" that repeats the name,
// ascending order, and codes that are present and unique where other checks search by code. It
// does not look at what the records mean.
void SampleSet::CheckLayout() {
    std::vector<std::string> laid_out = TABLES;
    laid_out.emplace_back("user_group");
    for (const auto& name : laid_out) {
        // The members of "sett" are settings under their own names and not records under ids, so
        // none of the rules below fit it.
        if (name == "sett") {
            continue;
        }
        std::vector<long long> ids;
        for (const auto& [key, record] : T(name).items()) {
            if (!IsDecimal(key)) {
                Fail(name, "member name \"" + key + "\" is not a decimal id");
                continue;
            }
            // The id is stored before the record itself is examined, so a record of the wrong type
            // still takes part in the order check and keeps the table from being called empty.
            ids.push_back(std::stoll(key));
            if (!record.is_object()) {
                Fail(name, "record " + key + " is not an object");
                continue;
            }
            // A record without "id" gives a null here, which equals neither of the forms it is
            // compared with, so absence is reported as a difference too.
            const Json own = record.value("id", Json());
            // drops writes its ids as strings and the other tables write numbers. Record "3" of
            // drops must hold "id":"3", while record "11" of units must hold "id":11; the other
            // form is a problem in either case.
            if (name == "drops" ? own != Json(key) : own != Json(std::stoll(key))) {
                Fail(name, "record " + key + ": \"id\" " + own.dump() + " differs from its member name");
            }
        }
        // The comparison is by number and not by text: 1, 2, 10 is in order although "10" sorts
        // before "2" as text, and 1, 10, 2 is not. Equal neighbours would pass, but repeated names
        // are already caught by Load.
        if (!std::is_sorted(ids.begin(), ids.end())) {
            Fail(name, "members are not in ascending id order");
        }
        if (ids.empty()) {
            Fail(name, "empty table");
        }
    }
    for (const std::string name : {"items", "units", "unit_types", "monsters", "skill_parameters", "upgrade_types",
                                   "unit_upgrades", "artifacts", "hunt_pass", "recruit", "missions", "user_group"}) {
        for (const auto& [key, record] : T(name).items()) {
            if (!record.contains("#id") || !record["#id"].is_string() || record["#id"].get<std::string>().empty()) {
                Fail(name, "record " + key + " has no code \"#id\"");
            }
        }
    }
    // This list is shorter than the one above on purpose of the data: missions, for instance,
    // repeat their code whenever two missions are of one kind. For the tables named here a repeat
    // matters, because ByCode would return just the first record and hide the other.
    for (const std::string name :
         {"items", "units", "unit_types", "monsters", "skill_parameters", "upgrade_types", "artifacts"}) {
        std::set<std::string> seen;
        for (const auto& [key, record] : T(name).items()) {
            // A record without a code counts as an empty one, so two such records in a table also
            // give this problem, next to the one about the absent code.
            if (!seen.insert(record.value("#id", std::string())).second) {
                Fail(name, "code \"" + record.value("#id", std::string()) + "\" is used more than once");
            }
        }
    }
}

// Tells absent from malformed: a null pointer or a JSON null is a missing count, and is accepted
// when optional is set, while any other wrong shape is reported regardless. Whether the item
// exists is not looked at here; callers that care pass the returned id to ItemCode.
std::optional<Json> SampleSet::ItemCount(const std::string& where, const Json* value, bool optional) {
    if (value == nullptr || value->is_null()) {
        if (!optional) {
            Fail(where, "missing item count");
        }
        return std::nullopt;
    }
    if (!value->is_object() || !value->contains("id") || !(*value)["id"].is_number_integer()) {
        Fail(where, "not an item count {\"id\": item, \"cnt\": count}: " + value->dump());
        return std::nullopt;
    }
    // A left out "cnt" becomes 0 and fails like a written 0 does. The id is still returned after a
    // bad count, so the caller can go on to check which item it is and report both problems.
    const Json count = value->value("cnt", Json(0));
    if (!count.is_number_integer() || count.get<std::int64_t>() <= 0) {
        Fail(where, "count " + count.dump() + " is not a positive whole number");
    }
    return (*value)["id"];
}

// The order of the steps matters. The loop over units fills m_rarity_of, which the rarity counts,
// the tutorial units and the level costs then read; the level cost loop fills priced, which the
// last checks on units and rarities read.
void SampleSet::CheckUnits() {
    const Json& types = T("unit_types");
    for (const auto& [key, type] : types.items()) {
        // A unit type may leave "sell" out altogether, and then nothing is checked. A "sell"
        // written as null does reach ItemCount and is reported as missing.
        if (const Json* sell = type.contains("sell") ? &type["sell"] : nullptr) {
            const auto id = ItemCount("unit_types " + key + ".sell", sell);
            if (id && ItemCode(*id) != "wave_coin" && ItemCode(*id) != "wave_special_coin") {
                Fail("unit_types " + key, "the sell reward is paid only in wave or special coins");
            }
        }
    }
    std::set<std::string> covered;
    // Without the setting the upgrade counts as practically unlimited, so a row whose weight falls
    // with each level is bound to turn negative and is reported.
    const int max_summon = T("sett").value("max_ingame_upgrade_level_4", 2147483647);
    for (const auto& [key, row] : T("summon").items()) {
        covered.insert(Str(row.value("type", Json(0))));
        const double init = row.value("init", 0.0);
        if (init < 0) {
            Fail("summon " + key, "negative starting weight");
        }
        // The weight starts at init on level 1 and changes by "upgrade" on each later level, so
        // the last level is max_summon - 1 steps away. Since the change is linear, looking at both
        // ends is enough. With init 10 and upgrade -2, a maximum of 6 gives 10 - 2 * 5 = 0 and
        // passes, while 7 gives -2 and fails.
        if (init + row.value("upgrade", 0.0) * (max_summon - 1) < 0) {
            Fail("summon " + key, "weight turns negative before the summon upgrade's last level");
        }
    }
    const auto type_codes = ByCode("unit_types");
    // Mythical is not asked for here, so a set without a summon row for it passes. The rows refer
    // to types by id, hence the step from rarity code to id before looking into covered.
    for (const std::string rarity : {"Common", "Rare", "Epic", "Legend"}) {
        if (type_codes.count(rarity) == 0 || covered.count(type_codes.at(rarity)) == 0) {
            Fail("summon", "no row for " + rarity);
        }
    }
    const Json& units = T("units");
    const auto codes = ByCode("units");
    for (const auto& [key, unit] : units.items()) {
        const std::string where = "units " + key;
        const std::string type = Str(unit.value("type", Json(0)));
        // A unit of an unknown type is skipped before it gets a rarity, so it counts toward no
        // rarity below and would be reported as having the wrong one if a tutorial battle names
        // it.
        if (!types.contains(type)) {
            continue;
        }
        m_rarity_of[std::stoi(key)] = types[type].value("#id", std::string());
        if (unit.value("r", 0.0) <= 0) {
            Fail(where, "attack range \"r\" must be above 0");
        }
        const int attack_type = unit.value("attack_type", 0);
        if (attack_type != 1 && attack_type != 2) {
            Fail(where, "attack type must be 1 (melee) or 2 (ranged)");
        }
        if (unit.contains("price")) {
            ItemCount(where + ".price", &unit["price"]);
        }
        // The reverse is not demanded: a mythical unit without "need_units" passes. The rarity was
        // stored a few steps above in this same round, so the lookup finds the current unit.
        if (!unit.value("need_units", Json::array()).empty() && m_rarity_of[std::stoi(key)] != "Mythical") {
            Fail(where, "only mythical units have a recipe");
        }
    }
    for (const auto& rarity : RARITIES) {
        const auto count = std::count_if(m_rarity_of.begin(), m_rarity_of.end(),
                                         [&](const auto& entry) { return entry.second == rarity; });
        if (count < 2) {
            Fail("units", "fewer than two " + rarity + " units");
        }
    }
    for (int model : WEAPON_MODELS) {
        if (codes.count("unit_" + std::to_string(model)) == 0) {
            Fail("units", "no unit of weapon model " + std::to_string(model));
        }
    }
    for (int model : ULTIMATE_MODELS) {
        // Models without a unit are passed over here because the loop before this one has named
        // them already.
        auto it = codes.find("unit_" + std::to_string(model));
        if (it != codes.end() && units[it->second].value("sp", 0.0) <= 0) {
            Fail("units " + std::to_string(model), "a unit with an ultimate needs mana \"sp\" above 0");
        }
    }
    for (const auto& [code, rarity] : TUTORIAL_UNITS) {
        auto it = codes.find(code);
        if (it == codes.end()) {
            Fail("units", "the tutorial battles need " + code);
        } else if (m_rarity_of[std::stoi(it->second)] != rarity) {
            // m_rarity_of is keyed by unit id, while the tutorial names codes, so the code is
            // first turned into an id through codes. This way a present unit of the wrong rarity
            // gets its own message instead of being called missing.
            Fail("units", "the tutorial battles need " + code + " to be " + rarity);
        }
    }
    // Maps a unit id to the level-cost record that prices it. It serves three purposes: finding a
    // second record for one unit, finding units without prices, and finding rarities in which no
    // unit has prices.
    std::map<int, std::string> priced;
    for (const auto& [key, costs] : T("unit_level_cost").items()) {
        const std::string where = "unit_level_cost " + key;
        const int unit = costs.value("unit", 0);
        if (priced.count(unit) != 0) {
            Fail(where, "unit " + std::to_string(unit) + " already has a level-cost record (" + priced[unit] + ")");
        }
        priced[unit] = key;
        const Json levels = costs.value("cost", Json::array());
        if (levels.empty()) {
            Fail(where, "no prices");
        }
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Entry i of "cost" is the price of reaching level i + 2, because a unit starts at
            // level 1 and nothing is paid for that. The first entry, i = 0, is therefore reported
            // as level 2.
            const std::string level = " level " + std::to_string(i + 2);
            bool coin = false;
            std::optional<Json> card;
            // The parts of a price may stand in either order. "Money1" marks the coin part, and
            // the first item with another code is taken as the card. A further item has its count
            // checked by ItemCount and is otherwise ignored.
            for (const auto& entry : levels[i]) {
                const auto id = ItemCount(where + level, &entry);
                if (id && ItemCode(*id) == "Money1") {
                    coin = true;
                } else if (id && !card) {
                    card = id;
                }
            }
            if (!coin) {
                Fail(where, level + " has no coin part");
            }
            if (!card) {
                Fail(where, level + " has no card part");
            } else {
                // The link has to hold in both directions: the price of unit 11 must name an item
                // whose "type" is "unit" and whose "unit" is 11. An id that is not in items gives
                // an empty object, which fails the same test.
                const Json& item = T("items").value(Str(*card), Json::object());
                if (item.value("type", std::string()) != "unit" || item.value("unit", 0) != unit) {
                    Fail(where, level + ": the card part is not the card of unit " + std::to_string(unit));
                }
            }
        }
    }
    // Uses priced after the loop above has gone through all cost records, so it must stay behind
    // it.
    for (const auto& [key, unit] : units.items()) {
        if (priced.count(std::stoi(key)) == 0) {
            Fail("units " + key, "no level costs, so no card: it can be neither collected nor summoned");
        }
    }
    for (const std::string rarity : {"Common", "Rare", "Epic", "Legend"}) {
        // A rarity passes as soon as one unit of it has a level-cost record. Having units of the
        // rarity is not enough, which is why this runs over priced and not over units.
        if (std::none_of(priced.begin(), priced.end(),
                         [&](const auto& entry) { return m_rarity_of[entry.first] == rarity; })) {
            Fail("unit_level_cost", "no summonable " + rarity + " unit");
        }
    }
    // The first mythic recipe must be completed by the third tutorial battle's summons.
    for (const auto& [key, unit] : units.items()) {
        const Json need = unit.value("need_units", Json::array());
        if (need.empty()) {
            continue;
        }
        // Both sides are counted and not merely compared as sets, so a recipe with the same unit
        // twice needs two summons of it. If unit_11 has id 11, a recipe [11, 11, 36] needs 11
        // twice and 36 once, and the tutorial's summons give exactly that.
        std::map<int, int> needed;
        for (const auto& id : need) {
            ++needed[id.get<int>()];
        }
        std::map<int, int> summoned;
        for (const auto& code : THIRD_TUTORIAL_SUMMONS) {
            // A tutorial unit that is not in the table is skipped here; the check on the tutorial
            // units has its own message for those it lists.
            if (codes.count(code) != 0) {
                ++summoned[std::stoi(codes.at(code))];
            }
        }
        for (const auto& [id, count] : needed) {
            if (summoned[id] < count) {
                Fail("units " + key, "the third tutorial's summons do not complete this recipe");
                break;
            }
        }
        // Leaves after the first unit that has a recipe, in the order in which the table is
        // walked. Later recipes are not tied to the tutorial, so moving a mythical unit to the
        // front of the table changes which recipe must fit.
        break;
    }
}

// Checks the code tables of skill parameters and upgrade kinds, then the skills, then each unit's
// upgrade track. Tracks are replayed in level order to see that a skill is unlocked before it is
// raised.
void SampleSet::CheckSkills() {
    const auto parameter_codes = ByCode("skill_parameters");
    for (const auto& code : PARAM_CODES) {
        if (parameter_codes.count(code) == 0) {
            Fail("skill_parameters", "code " + code + " is missing");
        }
    }
    for (const auto& [key, skill] : T("skills").items()) {
        const std::string where = "skills " + key;
        const int type = skill.value("skill_type", 0);
        if (type < 1 || type > 4) {
            Fail(where, "skill type must be 1..4");
        }
        const int damage = skill.value("dt", 0);
        if (damage < 0 || damage > 2) {
            Fail(where, "damage type must be 0..2");
        }
        const double chance = skill.value("ch", 0.0);
        // The chance is examined for skill types 1 and 3 alone; the other types may leave it out.
        // It is a percentage here: 25 and 100 pass, 0 and 101 do not.
        if ((type == 1 || type == 3) && !(chance > 0 && chance <= 100)) {
            Fail(where, "chance \"ch\" must be within (0, 100]");
        }
        for (const auto& parameter : skill.value("param", Json::array())) {
            if (!parameter.contains("val") || !parameter["val"].is_number()) {
                Fail(where, "parameter without a numeric \"val\"");
            }
        }
    }
    const auto upgrade_codes = ByCode("upgrade_types");
    for (const auto& code : UPGRADE_CODES) {
        if (upgrade_codes.count(code) == 0) {
            Fail("upgrade_types", "code " + code + " is missing");
        }
    }
    // The reverse of what ByCode returns. Levels in a track name their upgrade type by id, while
    // the rules below are written in terms of codes.
    std::map<std::string, std::string> kind_of;
    for (const auto& [code, key] : upgrade_codes) {
        kind_of[key] = code;
    }
    std::set<int> tracked;
    const auto unit_codes = ByCode("units");
    for (const auto& [key, track] : T("unit_upgrades").items()) {
        const std::string where = "unit_upgrades " + key;
        const int unit = track.value("unit", 0);
        if (!tracked.insert(unit).second) {
            Fail(where, "unit " + std::to_string(unit) + " already has a track");
        }
        // track.value returns a temporary, so it is kept in a variable: begin and end must come
        // from the same living object when the vector is built from them.
        const Json written = track.value("upgrade", Json::array());
        std::vector<Json> levels(written.begin(), written.end());
        // The file may write levels in any order, but a skill is unlocked and raised in order of
        // level. The sort is stable, so two entries of one level keep their order in the file, and
        // an unlock written before a raise on the same level counts as first.
        std::stable_sort(levels.begin(), levels.end(),
                         [](const Json& a, const Json& b) { return a.value("level", 0) < b.value("level", 0); });
        std::set<int> unlocked;
        bool ultimate = false;
        for (const Json& level : levels) {
            // An unknown type id gives an empty kind. Such a level is then treated as one that
            // must not carry a skill.
            const std::string kind = kind_of[Str(level.value("type", Json(0)))];
            const Json skill = level.value("skill", Json());
            const std::string at = " level " + Str(level.value("level", Json(0)));
            if (kind == "SkillUnlock" || kind == "SkillUpgrade") {
                // The type is tested before the lookup because value() on something that is not an
                // object throws. The continue keeps a missing skill from being read further down.
                if (!skill.is_object() || !Has("skills", skill.value("id", Json(0)))) {
                    Fail(where, kind + at + " names a missing skill");
                    continue;
                }
                const int skill_id = skill["id"].get<int>();
                if (kind == "SkillUnlock") {
                    unlocked.insert(skill_id);
                    // Becomes true once any level unlocks a skill of type 4 and stays true for the
                    // rest of the track. The lookup relies on Has having confirmed the skill just
                    // above.
                    ultimate = ultimate || T("skills")[std::to_string(skill_id)].value("skill_type", 0) == 4;
                } else if (unlocked.count(skill_id) == 0) {
                    // Only levels already walked have filled unlocked. A track that raises skill
                    // 111 on level 3 and unlocks it on level 5 is reported here, even if the file
                    // writes the unlock first.
                    Fail(where, at + " raises skill " + std::to_string(skill_id) + " before it is unlocked");
                }
            } else if (!skill.is_null()) {
                Fail(where, "a " + kind + " level carries a skill");
            }
        }
        // Asks whether the unit of this track is one with an ultimate: the model leads to a code,
        // the code to a unit id, and that id is compared with the track's unit. A unit without any
        // track never gets here; the loop that follows reports it.
        for (int model : ULTIMATE_MODELS) {
            auto it = unit_codes.find("unit_" + std::to_string(model));
            if (it != unit_codes.end() && std::to_string(unit) == it->second && !ultimate) {
                Fail("unit_upgrades", "unit_" + std::to_string(model) + " unlocks no ultimate (an Active skill)");
            }
        }
    }
    for (const auto& [key, unit] : T("units").items()) {
        if (tracked.count(std::stoi(key)) == 0) {
            Fail("units " + key, "has no upgrade track");
        }
    }
}

// The boss and wave counts are gathered while walking the table and judged at the end. A member
// that is left out falls back to a value that fails its check, with two exceptions: a missing
// "int" counts as 0 and is accepted, and a missing "monster_drop" means no drops.
void SampleSet::CheckWaves() {
    for (const auto& [key, monster] : T("monsters").items()) {
        const std::string where = "monsters " + key;
        if (monster.value("hp", 0.0) <= 0) {
            Fail(where, "hit points must be above 0");
        }
        if (monster.value("ms", 0.0) <= 0) {
            Fail(where, "speed must be above 0");
        }
        if (monster.value("prefab", std::string()).empty()) {
            Fail(where, "no art name \"prefab\"");
        }
    }
    int bosses = 0;
    int index = 0;
    for (const auto& [key, wave] : T("waves").items()) {
        const std::string where = "waves " + key;
        const int monster = wave.value("mnstr", 0);
        const int boss = wave.value("boss", 0);
        // An absent "mnstr" or "boss" counts as 0, which stands for none. Together with the next
        // test this demands exactly one of the two per wave.
        if (monster == 0 && boss == 0) {
            Fail(where, "names neither a monster nor a boss");
        }
        if (monster != 0 && boss != 0) {
            Fail(where, "a boss wave spawns its boss only; every monster of it would count as a boss");
        }
        if (boss != 0) {
            ++bosses;
            if (wave.value("bonus_card", Json::array()).empty()) {
                Fail(where, "a boss wave needs its boss reward choices \"bonus_card\"");
            }
        }
        if (wave.value("cnt", 0) <= 0) {
            Fail(where, "spawn count must be above 0");
        }
        if (wave.value("delay", 0.0) <= 0) {
            Fail(where, "delay must be above 0");
        }
        if (wave.value("int", 0.0) < 0) {
            Fail(where, "negative spawn interval");
        }
        for (const auto& drop : wave.value("monster_drop", Json::array())) {
            const auto id = ItemCount(where + ".monster_drop", &drop);
            if (id && ItemCode(*id) != "wave_coin" && ItemCode(*id) != "wave_special_coin") {
                Fail(where, "death drops pay only wave or special coins");
            }
        }
        // index++ stands left of the && so that it runs for every wave, whatever its "artifact"
        // says. The values 0 to 3 are the first four waves in table order, not the waves with ids
        // 1 to 4. Swapping the two operands would count just the waves that have the wheel.
        if (index++ < 4 && wave.value("artifact", false)) {
            Fail(where, "the tutorial battles play the first four waves; keep the artifact wheel out");
        }
    }
    if (T("waves").size() < 30) {
        Fail("waves", "fewer than 30 waves");
    }
    if (bosses == 0) {
        Fail("waves", "no boss wave");
    }
}

// Checks single tables and also the variety of the whole set: both conditions must be in use, and
// at least one entry must lead to another drop table.
void SampleSet::CheckDrops() {
    std::set<int> conditions;
    bool nested = false;
    for (const auto& [key, drop] : T("drops").items()) {
        const std::string where = "drops " + key;
        // A missing condition becomes -1, so it is reported for the record itself. It also ends up
        // in the set of conditions, which then differs from {0, 1} below.
        const int condition = drop.value("condition", -1);
        conditions.insert(condition);
        if (condition != 0 && condition != 1) {
            Fail(where, "condition must be 0 (AND) or 1 (OR)");
        }
        // "it" and "cnt" are parallel objects joined by entry name: with "it":{"3":"items:1015"}
        // the count is read from "cnt" under "3". An item entry without such a partner gets a null
        // count and is reported.
        const Json counts = drop.value("cnt", Json::object());
        const Json references = drop.value("it", Json::object());
        for (const auto& [entry, reference] : references.items()) {
            const std::string text = Str(reference);
            // An entry starting with "drops:" leads to another table and may have a null count or
            // none. Whether the table it names exists, and whether tables form a circle, is not
            // looked at here; the cases with broken copies expect the loader to name both.
            if (text.rfind("drops:", 0) == 0) {
                nested = true;
            } else if (text.rfind("items:", 0) == 0) {
                const Json count = counts.value(entry, Json());
                if (!count.is_number_integer() || count.get<int>() <= 0) {
                    Fail(where, "entry " + entry + ": an item entry needs a positive count");
                }
            }
        }
    }
    // This is a comparison of whole sets, so it fails when one of the two conditions is missing
    // and also when a table uses some other value.
    if (conditions != std::set<int>{0, 1}) {
        Fail("drops", "needs both AND and OR tables");
    }
    if (!nested) {
        Fail("drops", "needs nested tables");
    }
}

// Walks the tables around the battles one after another: shop prices, user levels, artifacts,
// missions, the pass and the recruits. The parts do not depend on each other.
void SampleSet::CheckMeta() {
    for (const auto& [key, product] : T("bank").items()) {
        if (product.value("soc_val", 0.0) <= 0) {
            Fail("bank " + key, "price \"soc_val\" must be above 0");
        }
    }
    // Starts below 0 so that the first level has nothing to beat. Growth must be strict:
    // thresholds of 100, 250, 250 are reported at the third level. The order compared is the order
    // in which the table is walked, which CheckLayout requires to be ascending by id.
    long long last = -1;
    for (const auto& [key, level] : T("user_levels").items()) {
        const Json* need = level.contains("need") ? &level["need"] : nullptr;
        const auto id = ItemCount("user_levels " + key + ".need", need);
        if (id && ItemCode(*id) != "Exp") {
            Fail("user_levels " + key, "the threshold is counted in \"Exp\"");
        }
        const long long threshold = need != nullptr ? need->value("cnt", 0LL) : 0;
        if (threshold <= last) {
            Fail("user_levels " + key, "thresholds must grow from level to level");
        }
        last = threshold;
        for (const auto& reward : level.value("reward", Json::array())) {
            ItemCount("user_levels " + key + ".reward", &reward);
        }
    }
    const auto artifacts = ByCode("artifacts");
    // Asks for every code from artifact_1 to artifact_31, whatever the record ids are. Further
    // artifacts are allowed.
    for (int n = 1; n <= 31; ++n) {
        if (artifacts.count("artifact_" + std::to_string(n)) == 0) {
            Fail("artifacts", "artifact_" + std::to_string(n) + " is missing");
        }
    }
    for (const auto& [key, artifact] : T("artifacts").items()) {
        const Json levels = artifact.value("cost", Json::array());
        if (levels.empty()) {
            Fail("artifacts " + key, "no prices");
        }
        // The same numbering as in the unit level costs: entry i is the price of level i + 2. In
        // contrast to units, a price without a coin part is accepted, and "Money1" is merely kept
        // from being taken for the card.
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::optional<Json> card;
            for (const auto& entry : levels[i]) {
                const auto id = ItemCount("artifacts " + key + " level " + std::to_string(i + 2), &entry);
                if (id && !card && ItemCode(*id) != "Money1") {
                    card = id;
                }
            }
            if (!card) {
                Fail("artifacts " + key, "level " + std::to_string(i + 2) + " has no card part");
            } else if (T("items").value(Str(*card), Json::object()).value("artifact", 0) != std::stoi(key)) {
                Fail("artifacts " + key, "level " + std::to_string(i + 2) + ": the card part is not this artifact's");
            }
        }
    }
    std::set<std::string> kinds;
    for (const auto& [key, mission] : T("missions").items()) {
        const std::string where = "missions " + key;
        const std::string code = mission.value("#id", std::string());
        kinds.insert(code);
        if (std::find(MISSION_KINDS.begin(), MISSION_KINDS.end(), code) == MISSION_KINDS.end()) {
            Fail(where, "unknown mission kind " + code);
        }
        const Json params = mission.value("params", Json::array());
        // Kinds 1, 2, 3, 9 and 16 take one parameter and the rest two. It is a lower bound, so
        // additional parameters pass. An unknown kind is also measured against two, after having
        // been reported as unknown.
        const std::size_t need = (code == "1" || code == "2" || code == "3" || code == "9" || code == "16") ? 1 : 2;
        if (params.size() < need) {
            Fail(where, "kind " + code + " needs " + std::to_string(need) + " parameters");
        }
        static const std::set<std::string> BY_RARITY = {"1", "2", "3", "4", "10", "11", "13", "14", "15"};
        // The test for an empty list comes before params[0], since a mission that lacks its
        // parameters has been reported but not skipped.
        if (BY_RARITY.count(code) != 0 && !params.empty() && (params[0] < 0 || params[0] > 3)) {
            Fail(where, "the first parameter must name a rarity 0..3");
        }
        ItemCount(where + ".reward", mission.contains("reward") ? &mission["reward"] : nullptr);
    }
    for (const auto& kind : MISSION_KINDS) {
        if (kinds.count(kind) == 0) {
            Fail("missions", "no mission of kind " + kind);
        }
    }
    for (const auto& [key, pass] : T("hunt_pass").items()) {
        // The need and both rewards are required in each record: a null pointer stands for a
        // member that is not there and gives a missing item count.
        const auto id = ItemCount("hunt_pass " + key + ".need", pass.contains("need") ? &pass["need"] : nullptr);
        if (id && ItemCode(*id) != "hunt_pass_point") {
            Fail("hunt_pass " + key, "the need is counted in \"hunt_pass_point\"");
        }
        ItemCount("hunt_pass " + key + ".free_reward", pass.contains("free_reward") ? &pass["free_reward"] : nullptr);
        ItemCount("hunt_pass " + key + ".paid_reward", pass.contains("paid_reward") ? &pass["paid_reward"] : nullptr);
    }
    // Counts along with the table, so ids must be 1, 2, 3 and so on without a gap. With 1, 2, 4, 5
    // the records 4 and 5 are both reported, since the counter expects 3 and then 4.
    int expected = 1;
    for (const auto& [key, recruit] : T("recruit").items()) {
        if (recruit.value("need_count", 0) <= 0) {
            Fail("recruit " + key, "\"need_count\" must be above 0");
        }
        if (key != std::to_string(expected++)) {
            Fail("recruit", "the recruit window looks records up by 1, 2, 3, ...: ids must run from 1");
        }
    }
}

// The default given to value() decides whether a setting may be left out. Where the default passes
// the test, only a bad written value is a problem; where it fails the test, the setting is
// required.
void SampleSet::CheckSettings() {
    const Json& s = T("sett");
    const std::string where = "sett";
    for (const std::string key :
         {"summon_cost_base", "wave_coin_start_count", "crit_damage", "mana_restore", "move_units_time"}) {
        // The default 1.0 passes, so these settings may be absent; a written 0 or negative number
        // is reported.
        if (s.value(key, 1.0) <= 0) {
            Fail(where, key + " must be above 0");
        }
    }
    // The two warning counts fall back to 70 and 90, but the maximum falls back to 0. With the
    // defaults, a maximum of 90 just passes, 80 fails, and leaving the maximum out fails because
    // 90 <= 0 is false.
    if (!(s.value("MonstersYellowCount", 70.0) < s.value("MonstersRedCount", 90.0) &&
          s.value("MonstersRedCount", 90.0) <= s.value("monsters_max_count", 0.0))) {
        Fail(where, "expected MonstersYellowCount < MonstersRedCount <= monsters_max_count");
    }
    if (s.value("units_max_count", 20) < 1) {
        Fail(where, "\"units_max_count\" must be at least 1");
    }
    for (const auto& key : SETT_ITEM_COUNTS) {
        const auto id = ItemCount("sett." + key, s.contains(key) ? &s[key] : nullptr);
        // All listed counts are checked for their form, and just those paid in battle for their
        // currency as well. The others, such as "recruit_cost", may use other items.
        if (id &&
            std::find(SETT_BATTLE_CURRENCY.begin(), SETT_BATTLE_CURRENCY.end(), key) != SETT_BATTLE_CURRENCY.end()) {
            const std::string code = ItemCode(*id);
            if (code != "wave_coin" && code != "wave_special_coin") {
                Fail(where, key + " is paid in battle and must be wave or special coins");
            }
        }
    }
    // An absent cost or id leads to an item without a matching code, so it is reported here as
    // well as by the loop above.
    if (ItemCode(s.value("recruit_cost", Json::object()).value("id", Json(0))) != "scroll") {
        Fail(where, "\"recruit_cost\" is paid in scrolls");
    }
    for (const auto& entry : s.value("start_user_items", Json::array())) {
        ItemCount("sett.start_user_items", &entry);
    }
    const Json hunt = s.value("hunt_monsters", Json::array());
    if (hunt.empty()) {
        Fail(where, "no hunt monsters");
    }
    for (const auto& entry : hunt) {
        const std::string id = Str(entry.value("id", Json(0)));
        // A hunt monster that is not in the monsters table is passed over; this test is about the
        // reward of those that exist.
        if (T("monsters").contains(id) && !T("monsters")[id].contains("reward")) {
            Fail(where, "hunt monster " + id + " has no reward");
        }
    }
    for (const std::string key : {"hunt_start_delay", "hunt_duration", "hunt_pause"}) {
        if (s.value(key, 0.0) <= 0) {
            Fail(where, key + " must be above 0");
        }
    }
    for (const std::string key : {"summon_rare_prob", "summon_epic_prob", "summon_legend_prob"}) {
        const double value = s.value(key, 0.0);
        // These chances are percentages, so 25 means one in four and 100 is the highest value. The
        // boss reward chances in the next loop are fractions, where the same chance is written
        // 0.25, so values cannot be moved between the two groups unchanged.
        if (!(value > 0 && value <= 100)) {
            Fail(where, key + " must be a percentage above 0");
        }
    }
    for (const std::string key : {"boss_reward_chance_Epic", "boss_reward_chance_Legend"}) {
        const double value = s.value(key, 0.0);
        // The upper limit of 1 is what catches a percentage written by mistake: 25 fails here
        // although it passes in the loop above.
        if (!(value > 0 && value <= 1)) {
            Fail(where, key + " is a fraction within (0, 1]");
        }
    }
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "max_ingame_upgrade_level_" + std::to_string(n);
        // Upgrades start at level 1, so a maximum of 1 leaves nothing to buy and 2 is the least
        // that does. An absent maximum counts as unlimited and passes.
        if (s.value(key, 2147483647) < 2) {
            Fail(where, key + " allows no purchase");
        }
    }
    if (!s.value("delete_confirm_langs", Json::object()).contains("en")) {
        Fail(where, "\"delete_confirm_langs\" has no English word");
    }
}

// Runs the checks on the meaning of the data. They add to the same list of problems and none of
// them stops the others. An item without "type" counts as "Common".
void SampleSet::CheckCoverage() {
    static const std::set<std::string> ITEM_TYPES = {"Common", "unit", "avatar", "frame", "artifact"};
    for (const auto& [key, item] : T("items").items()) {
        if (ITEM_TYPES.count(item.value("type", std::string("Common"))) == 0) {
            Fail("items " + key, "unknown type " + item.value("type", std::string()));
        }
    }
    CheckUnits();
    CheckSkills();
    CheckWaves();
    CheckDrops();
    CheckMeta();
    CheckSettings();
}

// Returns the distinct marks, so "@2 of @1, @2" gives {"@1", "@2"}. Order and repetition do not
// matter, which lets a translation move its parameters around. A mark has one digit: "@12" is read
// as "@1" followed by a 2.
std::set<std::string> Marks(const std::string& text) {
    std::set<std::string> marks;
    static const std::regex MARK("@[0-9]");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), MARK); it != std::sregex_iterator(); ++it) {
        marks.insert(it->str());
    }
    return marks;
}

// First collects every key the data asks for, then compares the collection with the English texts,
// then compares each other language with English. English is therefore the reference, and without
// its "lang" object there is nothing to compare with.
void SampleSet::CheckTexts() {
    const Json english = T("lang_en").value("lang", Json());
    if (!english.is_object()) {
        Fail("lang_en", "no \"lang\" member");
        return;
    }
    std::set<std::string> need(UI_KEYS.begin(), UI_KEYS.end());
    for (const auto& rarity : RARITIES) {
        need.insert(rarity);
        need.insert("ribbon_summon_" + rarity);
    }
    // Text keys are made of a prefix and the record id, not the record's code: skill 111 needs
    // "skill_111" and "skill_desc_111". A new record in one of these tables thus needs its texts
    // in the same change.
    const std::vector<std::pair<std::string, std::vector<std::string>>> named = {
        {"items", {"item_", "item_desc_"}},
        {"units", {"unit_", "unit_desc_"}},
        {"monsters", {"monster_", "monster_desc_"}},
        {"artifacts", {"artifact_", "artifact_desc_", "artifact_desc2_"}},
        {"missions", {"mission_"}},
        {"skills", {"skill_", "skill_desc_"}}};
    for (const auto& [table, prefixes] : named) {
        for (const auto& [key, record] : T(table).items()) {
            for (const auto& prefix : prefixes) {
                need.insert(prefix + key);
            }
        }
    }
    for (const auto& [key, product] : T("bank").items()) {
        // Products may share texts through "transl": two products with the same name there need
        // one pair of texts. Without a name the product's own id is used.
        const std::string name = product.value("transl", std::string());
        need.insert("bank_" + (name.empty() ? key : name));
        need.insert("bank_desc_" + (name.empty() ? key : name));
    }
    std::map<std::string, std::string> kind_of;
    for (const auto& [code, key] : ByCode("upgrade_types")) {
        kind_of[key] = code;
    }
    // Maps a parameter id to its code, since upgrade levels and skills name parameters by id while
    // place holders in texts use the code.
    std::map<std::string, std::string> parameter_of;
    for (const auto& [code, key] : ByCode("skill_parameters")) {
        parameter_of[key] = code;
    }
    // Maps a skill id to the codes of the parameters that upgrade levels raise, gathered over the
    // tracks of all units. Two units that raise the same skill in different parameters therefore
    // meet in one set.
    std::map<int, std::set<std::string>> raised;
    for (const auto& [key, track] : T("unit_upgrades").items()) {
        for (const auto& level : track.value("upgrade", Json::array())) {
            const std::string kind = kind_of[Str(level.value("type", Json(0)))];
            // Raising a skill needs a text for that particular skill, so it is put aside for the
            // loop below. Other known kinds share one text per kind, such as
            // "Defense_upgrade_desc". An unknown type has an empty kind and asks for no text.
            if (kind == "SkillUpgrade" && level.contains("skill")) {
                raised[level["skill"].value("id", 0)].insert(parameter_of[Str(level["skill"].value("type", Json(0)))]);
            } else if (!kind.empty()) {
                need.insert(kind + "_upgrade_desc");
            }
        }
    }
    for (const auto& [skill, kinds] : raised) {
        const std::string key = "SkillUpgrade_upgrade_desc_" + std::to_string(skill);
        need.insert(key);
        // There is one upgrade text per skill and it is searched for a single place holder, so a
        // skill may be raised in one parameter alone. If skill 111 is raised in Damage, its text
        // must contain {Damage}.
        if (kinds.size() > 1) {
            Fail("unit_upgrades", "skill " + std::to_string(skill) +
                                      " is raised in more than one parameter, but its upgrade text names one");
        } else if (english.contains(key) && Str(english[key]).find("{" + *kinds.begin() + "}") == std::string::npos) {
            Fail("lang_en", key + " lacks the place holder {" + *kinds.begin() + "}");
        }
    }
    for (const auto& key : need) {
        if (!english.contains(key)) {
            Fail("lang_en", "missing text " + key);
        }
    }
    for (const auto& [key, text] : english.items()) {
        if (!text.is_string() || text.get<std::string>().empty()) {
            Fail("lang_en", key + " has no text");
        }
    }
    for (const auto& [key, count] : PARAM_COUNT) {
        // Builds the full set of marks for comparison: a count of 4 gives @1, @2, @3 and @4. A
        // text that leaves one out, or uses one beyond the count, differs from it. A missing text
        // has no marks and differs as well.
        std::set<std::string> expected;
        for (int i = 1; i <= count; ++i) {
            expected.insert("@" + std::to_string(i));
        }
        if (Marks(english.value(key, std::string())) != expected) {
            Fail("lang_en", key + " should use the marks @1..@" + std::to_string(count));
        }
    }
    for (const auto& [key, skill] : T("skills").items()) {
        // "Chance" is accepted in any skill description because a skill's chance is a member of
        // its own, "ch", and need not be in the "param" list.
        std::set<std::string> codes = {"Chance"};
        for (const auto& parameter : skill.value("param", Json::array())) {
            codes.insert(parameter_of[Str(parameter.value("type", Json(0)))]);
        }
        // Kept in a variable because the regex iterator works on the string it was given and does
        // not copy it; a temporary would be gone while the loop still reads from it.
        const std::string text = english.value("skill_desc_" + key, std::string());
        static const std::regex HOLDER("\\{([A-Za-z]+)\\}");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), HOLDER); it != std::sregex_iterator(); ++it) {
            if (codes.count((*it)[1].str()) == 0) {
                Fail("lang_en", "skill_desc_" + key + " names {" + (*it)[1].str() + "}, which the skill does not have");
            }
        }
    }
    // A missing key shows "@" and the key: every language has every English text.
    for (const auto& [name, file] : m_data) {
        // Picks the other languages by file name, so a new lang_ file is checked as soon as it
        // lies in the folder, without being added to any list.
        if (name.rfind("lang_", 0) != 0 || name == "lang_en") {
            continue;
        }
        const Json other = file.value("lang", Json());
        if (!other.is_object()) {
            Fail(name, "no \"lang\" member");
            continue;
        }
        for (const auto& [key, text] : english.items()) {
            if (!other.contains(key)) {
                Fail(name, "missing text " + key);
            }
        }
        // The loop above finds keys a language lacks; this one finds keys it has in excess, empty
        // texts, and parameter marks that differ. Marks are compared as sets, so a text with @2
        // before @1 matches an English one with @1 before @2.
        for (const auto& [key, text] : other.items()) {
            if (!english.contains(key)) {
                Fail(name, key + " is not an English key");
            } else if (!text.is_string() || text.get<std::string>().empty()) {
                Fail(name, key + " has no text");
            } else if (Marks(text.get<std::string>()) != Marks(Str(english[key]))) {
                Fail(name, key + " uses other parameter marks than English");
            }
        }
    }
}

// ADD_FAILURE does not end the test, so each problem becomes a failure of its own in the report.
void ExpectNoProblems(const std::vector<std::string>& problems) {
    for (const auto& problem : problems) {
        ADD_FAILURE() << problem;
    }
}

class SampleDataTest : public ::testing::Test {
protected:
    // One file stands for the presence of the whole set. Skipping here keeps the body of the test
    // from running, so a checkout without sample data gives skipped tests and not failed ones; a
    // set that has this file but lacks others does run and fails.
    void SetUp() override {
        if (!fs::exists(SampleFolder() / "grp_0" / "items.json")) {
            GTEST_SKIP() << "no sample data set in data/grp_0";
        }
    }
    // The language choice lives in static members, and two of the tests switch it to "ru". Without
    // the reset the tests that run after them in the same process would load with that choice
    // still in place.
    void TearDown() override { static_data::GameLocalization::ResetStatics(); }
};

// Reads a data folder as the game does: its files built in under "Static/", the engine's persistent folder holding
// the downloads, the playfield's cells.
engine::Promise<void> LoadAsTheGameDoes(TestEnv& env, const fs::path& folder, static_data::StaticData& data) {
    // The folder is added under "Static/", which is why the expected issues name files such as
    // "Static/grp_0/waves". It has to be in place before the loader is asked for anything.
    env.engine.GetResources().AddTextFolder(folder, "Static/");
    static_data::FileResourcesLoader loader(*env.engine.Files(), env.engine.GetResources());
    // The cell count is set before the load because some rules compare the data with it: the cases
    // with broken copies expect an issue when "units_max_count" exceeds the 15 cells.
    data.SetCellCount(CELLS_PER_SIDE);
    // The loader and the parser are local and end with this function, so the load has to be
    // finished when GetStaticData returns. The clock that stands still at 0 and LoadedAtOnce leave
    // nothing to wait for, and callers check the promise right away.
    StaticDataParser parser(
        static_data::StaticDataFileName::ALL(), loader.NoGroup(), [] { return 0.0; }, LoadedAtOnce);
    return data.GetStaticData(parser);
}

TEST_F(SampleDataTest, RepositoryDataSetLoadsWithoutIssues) {
    TestEnv env;
    // Declared before data, which is given its address, so that it is destroyed after it.
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    auto loaded = LoadAsTheGameDoes(env, SampleFolder(), data);
    // A failed load ends the test here, since the tables examined below would have no meaning; the
    // error text is printed as the reason.
    ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
    EXPECT_FALSE(data.Units().Empty());
    EXPECT_FALSE(data.Waves().Empty());
    for (const auto& entry : env.logs) {
        // A fresh install has no downloaded version table yet; anything else is a problem of the set.
        if (entry.type == engine::LogType::Error && entry.text.find("files_crc.json") == std::string::npos) {
            ADD_FAILURE() << entry.text;
        }
    }
    for (const auto& issue : data.Issues()) {
        ADD_FAILURE() << issue.ToString();
    }
}

TEST_F(SampleDataTest, FilesKeepTheLayoutAndTheVersionTableListsEachOnce) {
    SampleSet set(SampleFolder());
    // The checks run only if every needed table is there, because T throws for an absent one. The
    // problems found by Load are reported either way. The other two tests built on SampleSet
    // follow the same pattern.
    if (set.Load()) {
        set.CheckVersions();
        set.CheckLayout();
    }
    ExpectNoProblems(set.Problems());
}

TEST_F(SampleDataTest, SetCoversTheGameTheTutorialsAndTheMetaGame) {
    SampleSet set(SampleFolder());
    if (set.Load()) {
        set.CheckCoverage();
    }
    ExpectNoProblems(set.Problems());
}

TEST_F(SampleDataTest, EveryTextTheGameShowsIsThereInEveryLanguage) {
    SampleSet set(SampleFolder());
    if (set.Load()) {
        set.CheckTexts();
    }
    ExpectNoProblems(set.Problems());
}

// A copy of the sample set in a temporary folder, for one change.
class SampleCopy {
public:
    // The copy comes from SampleFolder, so an overridden set is also the one that gets broken.
    // Only grp_0 is copied, under a root that can be passed to LoadAsTheGameDoes in place of the
    // sample folder.
    SampleCopy() : m_root(fs::temp_directory_path() / UniqueName()) {
        fs::create_directories(m_root);
        fs::copy(SampleFolder() / "grp_0", m_root / "grp_0", fs::copy_options::recursive);
    }
    ~SampleCopy() {
        // The overload with an error code is used because a destructor must not throw: a file that
        // cannot be deleted leaves a temporary folder behind and does not end the test run.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    // Each object owns its folder and deletes it. With a copy, the first of the two to be
    // destroyed would take the folder away from the other.
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;

    const fs::path& Root() const { return m_root; }
    // Changes the first occurrence only, and the text must match the file character by character,
    // spaces included. Callers therefore pass enough surrounding text to hit the intended record,
    // and reformatting the data files means adapting these strings.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        const fs::path path = m_root / "grp_0" / (file + ".json");
        std::string text = ReadFile(path);
        const auto at = text.find(from);
        // A text that is not found fails the test and leaves this function, not the caller. The
        // file stays as it was, so the caller's later checks will probably fail too; this message
        // is the one to read first.
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
        // The stream is a temporary and closes at the end of the statement, so the new content is
        // on disk before the load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    void Write(const std::string& file, const std::string& text) const {
        std::ofstream(m_root / "grp_0" / (file + ".json"), std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& file) const { fs::remove(m_root / "grp_0" / (file + ".json")); }

private:
    // The clock keeps folders of different runs apart, and the counter separates copies made by
    // one process within the same clock tick.
    static std::string UniqueName() {
        static int counter = 0;
        return "sample_copy_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" +
               std::to_string(counter++);
    }
    fs::path m_root;
};

// The one issue a broken copy gives: its rule, where it is, and a part of its message.
struct ExpectedIssue {
    // Rule, table, record, field and file are compared for equality, while the message only has to
    // contain the given part. This lets the wording of a message change as long as the telling
    // piece, such as the item number, stays.
    std::string_view rule;
    const char* table;
    const char* record;
    const char* field;
    const char* file;
    const char* message;
};

struct BrokenCopy {
    const char* name;
    // May be left empty for a case whose fault lies solely in the downloaded files; the loop tests
    // for that, since calling an empty std::function throws.
    std::function<void(const SampleCopy&)> change;
    // Downloaded files put in the persistent folder before the load, by file name.
    std::map<std::string, std::string> downloaded;
    ExpectedIssue expected;
};

TEST_F(SampleDataTest, EachBrokenCopyGivesExactlyItsIssue) {
    const std::vector<BrokenCopy> cases = {
        {"empty essential table",
         [](const SampleCopy& copy) { copy.Write("waves", "{}"); },
         {},
         {V::TABLE_EMPTY, "waves", "", "", "built-in Static/grp_0/waves", "no records"}},
        {"missing essential table",
         [](const SampleCopy& copy) { copy.Remove("summon"); },
         {},
         {V::TABLE_MISSING, "summon", "", "", "", "missing"}},
        {"unreadable table",
         [](const SampleCopy& copy) { copy.Replace("bank", "\"soc_val\":1.99}", "\"soc_val\":1.99,}"); },
         {},
         {V::TABLE_UNREADABLE, "bank", "", "", "built-in Static/grp_0/bank", "line 2, column"}},
        {"renamed well-known item",
         [](const SampleCopy& copy) { copy.Replace("items", "\"#id\":\"wave_coin\"", "\"#id\":\"wave_coins\""); },
         {},
         {V::WELL_KNOWN_ITEM, "items", "", "#id", "built-in Static/grp_0/items", "\"wave_coin\""}},
        {"newer download that is empty",
         {},
         {{"files_crc", R"({"waves":5})"}, {"waves", "{}"}},
         {V::DOWNLOAD_DROPPED, "waves", "", "", "downloaded waves.json", "the table is empty"}},
        {"newer download that does not read",
         {},
         {{"files_crc", R"({"units":5})"}, {"units", "{\"11\":"}},
         {V::DOWNLOAD_DROPPED, "units", "", "", "downloaded units.json", "line"}},
        {"monster speed factor 0",
         [](const SampleCopy& copy) { copy.Replace("sett", "\"speed_c\":100.0", "\"speed_c\":0"); },
         {},
         {V::SPEED_DIVISOR, "sett", "", "speed_c", "built-in Static/grp_0/sett", ""}},
        {"more units than cells",
         [](const SampleCopy& copy) { copy.Replace("sett", "\"units_max_count\":12", "\"units_max_count\":16"); },
         {},
         {V::UNITS_MAX_COUNT, "sett", "", "units_max_count", "built-in Static/grp_0/sett", "15 cells"}},
        {"upgrade level named where the file writes it",
         [](const SampleCopy& copy) {
             // Puts the bad entry first in the file but gives it level 5, ahead of the entry with
             // level 1. The issue must say upgrade[0], the place in the file; a loader that
             // counted after sorting by level would name another index.
             copy.Replace("unit_upgrades", "\"upgrade\":[{\"type\":12,\"level\":1,\"skill\":{\"id\":111}}",
                          "\"upgrade\":[{\"type\":12,\"level\":5,\"skill\":{\"id\":9999}},"
                          "{\"type\":12,\"level\":1,\"skill\":{\"id\":111}}");
         },
         {},
         {V::UNIT_UPGRADE_REFERENCE, "unit_upgrades", "1", "upgrade[0].skill.id", "built-in Static/grp_0/unit_upgrades",
          "skill 9999"}},
        {"duplicate record id",
         [](const SampleCopy& copy) {
             // Writes a second record "1" between the first one and record "2". A JSON reader
             // accepts the repeated name and keeps one of the two, so the repeat has to be noticed
             // while reading.
             copy.Replace("monsters", "  \"2\":{\"id\":2,",
                          "  \"1\":{\"id\":1,\"#id\":\"mnstr_slime_2\",\"hp\":40,\"ms\":1.6,\"prefab\":\"slime\"},\n"
                          "  \"2\":{\"id\":2,");
         },
         {},
         {V::DUPLICATE_ID, "monsters", "1", "", "built-in Static/grp_0/monsters", "more than once"}},
        {"recommended cell off the side",
         [](const SampleCopy& copy) {
             // Replaces the last of six cells with 16, which lies beyond the 15 cells of a side.
             // The index in the expected field counts from 0, hence recomended_pos[5].
             copy.Replace("units", "\"recomended_pos\":[7,8,9,12,13,14]", "\"recomended_pos\":[7,8,9,12,13,16]");
         },
         {},
         {V::RECOMMENDED_CELL, "units", "11", "recomended_pos[5]", "built-in Static/grp_0/units", "cell 16"}},
        {"reward of a missing item",
         [](const SampleCopy& copy) {
             // Keeps the reward well formed and changes just its item, so that the reference is
             // the one thing wrong. The leading params text steers the change to mission 1.
             copy.Replace("missions", "\"params\":[0],\"reward\":{\"id\":9,", "\"params\":[0],\"reward\":{\"id\":999,");
         },
         {},
         {V::ITEM_REFERENCE, "missions", "1", "reward.id", "built-in Static/grp_0/missions", "item 999"}},
        {"formula argument no one gives",
         [](const SampleCopy& copy) { copy.Replace("items", "30 + n * 5 + item__Exp / 100", "30 + level"); },
         {},
         {V::FORMULA_ARGUMENT, "items", "30", "formula", "built-in Static/grp_0/items", "\"level\""}},
        {"drop cycle",
         [](const SampleCopy& copy) {
             // Adds an entry to table 3 that leads back to table 1. Table 1 already leads to 3
             // through its entry "2", as the next case shows, so the circle 1 -> 3 -> 1 closes.
             // The issue is placed at the entry that closes it, "it.4" of record 3.
             copy.Replace(
                 "drops",
                 "\"3\":\"items:1015\"},\"cnt\":{\"0\":5,\"1\":5,\"2\":5,\"3\":5},"
                 "\"prc\":{\"0\":25,\"1\":25,\"2\":25,\"3\":25}",
                 "\"3\":\"items:1015\",\"4\":\"drops:1\"},\"cnt\":{\"0\":5,\"1\":5,\"2\":5,\"3\":5,\"4\":null},"
                 "\"prc\":{\"0\":25,\"1\":25,\"2\":25,\"3\":25,\"4\":1}");
         },
         {},
         {V::DROP_CYCLE, "drops", "3", "it.4", "built-in Static/grp_0/drops", "1 -> 3 -> 1"}},
        {"nested table that is not there",
         [](const SampleCopy& copy) {
             // The "cnt" part in the searched text is there to pick table 1, whose counts begin
             // with 150. The reference to table 3 becomes one to table 99, which does not exist.
             copy.Replace("drops", "\"2\":\"drops:3\"},\"cnt\":{\"0\":150", "\"2\":\"drops:99\"},\"cnt\":{\"0\":150");
         },
         {},
         {V::DROP_REFERENCE, "drops", "1", "it.2", "built-in Static/grp_0/drops", "drop table 99"}},
        {"skill of a missing parameter kind",
         [](const SampleCopy& copy) {
             // The whole beginning of skill 111 is used as the searched text because a short piece
             // such as the parameter type alone would match an earlier place in the file.
             copy.Replace("skills", "\"111\":{\"id\":111,\"skill_type\":3,\"dt\":1,\"ch\":25,\"param\":[{\"type\":1,",
                          "\"111\":{\"id\":111,\"skill_type\":3,\"dt\":1,\"ch\":25,\"param\":[{\"type\":99,");
         },
         {},
         {V::SKILL_PARAMETER_REFERENCE, "skills", "111", "param[0].type", "built-in Static/grp_0/skills", "99"}},
    };
    for (const auto& c : cases) {
        // Adds the name of the case to any failure inside this round, since all cases share the
        // same checks below.
        SCOPED_TRACE(c.name);
        // Each round gets its own folder, environment and data, so neither a change nor a log line
        // of one case can show up in the next.
        SampleCopy copy;
        if (c.change) {
            c.change(copy);
        }
        TestEnv env;
        for (const auto& [name, text] : c.downloaded) {
            // The downloads have to be in the persistent folder before the load starts. A case
            // with a downloaded table also brings a files_crc that gives its version, 5 in both,
            // and the names get their extension here.
            ASSERT_TRUE(env.engine.Files()->WriteText(engine::Folder::Persistent, name + ".json", text));
        }
        static_data::GameLocalization texts;
        static_data::StaticData data(&texts);
        auto loaded = LoadAsTheGameDoes(env, copy.Root(), data);
        ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
        // The count is asserted before the first issue is read, so an empty list cannot be
        // indexed. More than one issue means that the change broke something besides its target;
        // the lambda then lists them all. An assertion failing here ends the whole test, so the
        // cases after it do not run.
        ASSERT_EQ(data.Issues().size(), 1u) << [&] {
            std::string all;
            for (const auto& issue : data.Issues()) {
                all += "\n  " + issue.ToString();
            }
            return all;
        }();
        const StaticDataIssue& issue = data.Issues()[0];
        EXPECT_EQ(issue.Rule, c.expected.rule);
        EXPECT_EQ(issue.Table, c.expected.table);
        EXPECT_EQ(issue.Record, c.expected.record);
        EXPECT_EQ(issue.Field, c.expected.field);
        EXPECT_EQ(issue.File, c.expected.file);
        EXPECT_NE(issue.Message.find(c.expected.message), std::string::npos) << issue.Message;
        // Searches the log for the full text of the issue and wants it exactly once, which catches
        // an issue that is not logged as well as one logged again at a later step.
        EXPECT_EQ(env.CountLogs(issue.ToString()), 1) << "each issue is logged once";
    }
}

TEST_F(SampleDataTest, EnglishTextsThatDoNotReadRejectTheLoadNamingFileLineAndColumn) {
    SampleCopy copy;
    // The byte E9 opens a sequence of three bytes in UTF-8, and the K after it cannot continue
    // one, so the file is not valid UTF-8. The escape ends before K because K is not a hexadecimal
    // digit; a letter from A to F there would become part of it.
    copy.Replace("lang_en", "\"ok\":\"OK\"", "\"ok\":\"O\xE9K\"");
    TestEnv env;
    static_data::StaticData data;
    auto loaded = LoadAsTheGameDoes(env, copy.Root(), data);
    // English is the language the others fall back to, so unlike a bad file of another language
    // this one must reject the whole load.
    ASSERT_TRUE(loaded.IsRejected());
    const std::string message = loaded.GetError().Message();
    EXPECT_NE(message.find("Static/grp_0/lang_en"), std::string::npos) << message;
    // Ties the test to the layout of lang_en: the "ok" text has to stay on the fourth line of the
    // file. The same holds for the "ok" line of lang_ru in the next test.
    EXPECT_NE(message.find("line 4, column"), std::string::npos) << message;
    EXPECT_EQ(message.find("nor lang_en"), std::string::npos) << message;
    EXPECT_EQ(env.CountLogs("Bad file Static/grp_0/lang_en"), 1) << "read once";
}

TEST_F(SampleDataTest, TextsOfAnotherLanguageThatDoNotReadShowEnglishAndAreAnIssue) {
    const std::vector<std::string> offered = {"ru"};
    // The language is offered before it is selected, and both happen before the texts object is
    // made and the load runs. TearDown undoes the two static calls.
    static_data::GameLocalization::AddLangsFromServer(&offered);
    static_data::GameLocalization::SetLocaleValue("ru");
    SampleCopy copy;
    // Drops the colon after the key, which makes the file invalid JSON while its encoding stays
    // correct.
    copy.Replace("lang_ru", "\"ok\":", "\"ok\"");
    TestEnv env;
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    auto loaded = LoadAsTheGameDoes(env, copy.Root(), data);
    // The load must succeed even though the chosen language cannot be read. The name of the game
    // then comes out in its English form, and the bad file is left as the single issue.
    ASSERT_TRUE(loaded.IsResolved()) << loaded.GetError().ToString();
    EXPECT_EQ(texts.Localize("game_name"), "Brantholm");
    ASSERT_EQ(data.Issues().size(), 1u);
    EXPECT_EQ(data.Issues()[0].Rule, V::TABLE_UNREADABLE);
    EXPECT_EQ(data.Issues()[0].Table, "lang_ru");
    EXPECT_EQ(data.Issues()[0].File, "built-in Static/grp_0/lang_ru");
    EXPECT_NE(data.Issues()[0].Message.find("line 4"), std::string::npos) << data.Issues()[0].Message;
}

TEST_F(SampleDataTest, RussianTextsReadAsRussian) {
    const std::vector<std::string> offered = {"ru"};
    static_data::GameLocalization::AddLangsFromServer(&offered);
    static_data::GameLocalization::SetLocaleValue("ru");
    TestEnv env;
    static_data::GameLocalization texts;
    static_data::StaticData data(&texts);
    ASSERT_TRUE(LoadAsTheGameDoes(env, SampleFolder(), data).IsResolved());
    EXPECT_EQ(texts.Localize("game_name"), "Брантхольм");
    // The text for "wave_number" has one mark, @1, which the given parameter replaces: with "3"
    // the Russian text becomes the word for wave followed by 3.
    EXPECT_EQ(texts.Localize("wave_number", {"3"}), "Волна 3");
    // Compared with the test before it, the set is unchanged, so choosing Russian must not raise
    // an issue by itself.
    EXPECT_TRUE(data.Issues().empty());
}

} // namespace
