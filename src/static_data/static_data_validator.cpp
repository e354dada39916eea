/*
 * Goes through the loaded static data and lists what is missing, unreadable, out of range or
 * pointing at a record that does not exist. Validate runs the checks in a fixed order, and they
 * write through one Collector into one list, which adds the copy of the file each issue came from.
 * The checks read the data and change nothing, so none depends on the result of another. Several
 * skip an absent table because CheckFiles has dealt with it; reference checks do not, so one
 * missing table can bring many reference issues with it.
 */
#include "static_data/static_data_validator.h"

#include "engine/formula.h"
#include "static_data/static_data.h"
#include "static_data/static_data_file_name.h"

#include <fmt/format.h>

namespace static_data {

std::string StaticDataIssue::ToString() const {
    std::string where = Table;
    // Empty parts are skipped so that no double blanks appear: table "sett" with field "speed_d"
    // and no record gives "sett speed_d".
    for (const std::string* part : {&Record, &Field}) {
        if (!part->empty()) {
            where += " " + *part;
        }
    }
    if (!File.empty()) {
        where += " in " + File;
    }
    return "[StaticData] " + where + ": " + Message;
}

namespace {

using V = StaticDataValidator;
namespace N = StaticDataFileName;

constexpr std::string_view ENGLISH_TEXTS = "lang_en";

// Appends issues in the order of the calls. It holds references to the data and the list, so both
// must outlive it.
class Collector {
public:
    Collector(const StaticData& data, std::vector<StaticDataIssue>& out) : m_data(data), m_out(out) {}

    // Looks up the copy that was read for the table, so callers need not know it. Without a report
    // the file stays empty and ToString leaves out the "in" part.
    void Add(std::string_view rule, std::string_view table, std::string record, std::string field,
             std::string message) {
        const FileReadReport* read = m_data.ReadOf(table);
        AddIn(rule, table, std::move(record), std::move(field), std::move(message),
              read != nullptr ? read->Describe() : std::string());
    }
    // For issues about a copy other than the one in use, such as a dropped download, where the
    // look-up of Add would name the wrong file.
    void AddIn(std::string_view rule, std::string_view table, std::string record, std::string field,
               std::string message, std::string file) {
        m_out.push_back({std::string(rule), std::string(table), std::move(record), std::move(field), std::move(message),
                         std::move(file)});
    }

private:
    const StaticData& m_data;
    std::vector<StaticDataIssue>& m_out;
};

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// ---- files

void CheckFiles(Collector& issues, const StaticData& data) {
    for (const std::string& name : N::GetAllForBuild()) {
        const FileReadReport* read = data.ReadOf(name);
        // Does not end the check of this file: the built-in copy that took over may itself be
        // absent or unreadable, which is tested next.
        if (read != nullptr && read->DroppedDownload) {
            issues.AddIn(V::DOWNLOAD_DROPPED, name, "", "",
                         fmt::format("the newer download does not do ({}); the built-in copy is read instead",
                                     *read->DroppedDownload),
                         "downloaded " + read->DroppedPath);
        }
        if (data.IsAbsent(name)) {
            // A file that is there but does not read is reported for any table. A file that is
            // simply not there counts for essential tables only, so a missing "drops" passes and a
            // broken one does not.
            if (read != nullptr && read->Error) {
                issues.Add(V::TABLE_UNREADABLE, name, "", "",
                           fmt::format("the file does not read, so the table is empty: {}", *read->Error));
            } else if (N::IsEssential(name)) {
                issues.Add(V::TABLE_MISSING, name, "", "",
                           "the file is missing (neither built in nor downloaded), so the table is empty");
            }
        }
    }
    // The texts of the language, and those of lang_en when they stood in for them.
    std::vector<std::string> texts = {N::LANG()};
    // Keeps "lang_en" from being checked and reported twice when it is already the current
    // language.
    if (texts.front() != ENGLISH_TEXTS) {
        texts.emplace_back(ENGLISH_TEXTS);
    }
    for (const std::string& name : texts) {
        const FileReadReport* read = data.ReadOf(name);
        if (read == nullptr) {
            continue;
        }
        if (read->DroppedDownload) {
            issues.AddIn(V::DOWNLOAD_DROPPED, name, "", "",
                         fmt::format("the newer download does not do ({}); the built-in copy is read instead",
                                     *read->DroppedDownload),
                         "downloaded " + read->DroppedPath);
        }
        if (read->Error) {
            issues.Add(V::TABLE_UNREADABLE, name, "", "",
                       fmt::format("the texts do not read, so those of {} are shown: {}", ENGLISH_TEXTS, *read->Error));
        }
    }
}

// Works for collections of different record types, as long as they offer DuplicateIds and All.
template <class Collection> void CheckTable(Collector& issues, std::string_view name, const Collection& collection) {
    for (const std::int32_t id : collection.DuplicateIds()) {
        issues.Add(V::DUPLICATE_ID, name, std::to_string(id), "",
                   "the file lists this id more than once; the later record replaces the earlier");
    }
    // An empty table that is not essential is valid data.
    if (collection.All().empty() && N::IsEssential(name)) {
        issues.Add(V::TABLE_EMPTY, name, "", "", "the table has no records");
    }
}

// Covers the record tables. The settings are a single object without ids, so CheckSettings handles
// them instead.
void CheckTables(Collector& issues, const StaticData& data) {
    // An absent file is reported as missing or unreadable; emptiness is reported for the tables that were read.
    auto check = [&](std::string_view name, const auto& collection) {
        if (!data.IsAbsent(name)) {
            CheckTable(issues, name, collection);
        }
    };
    check(N::ITEMS, data.Items());
    check(N::DROPS, data.Drops());
    check(N::BANK, data.Bank());
    check(N::LEVELS, data.PlayerLevels());
    check(N::UNIT_TYPES, data.UnitTypes());
    check(N::UNITS, data.Units());
    check(N::MONSTERS, data.Monsters());
    check(N::WAVES, data.Waves());
    check(N::SUMMONS, data.SummonsProbabilities());
    check(N::SKILL_PARAMETERS, data.SkillParameters());
    check(N::SKILLS, data.Skills());
    check(N::UNIT_UPGRADE_TYPES, data.UnitUpgradeTypes());
    check(N::UNIT_UPGRADES, data.UnitUpgrades());
    check(N::UNIT_LEVEL_COSTS, data.UnitLevelCosts());
    check(N::ARTIFACTS, data.Artifacts());
    check(N::MISSIONS, data.Missions());
    check(N::PASS_LEVELS, data.PassLevels());
    check(N::RECRUITS, data.Recruits());
}

// ---- item references

void CheckItemId(Collector& issues, const StaticData& data, std::string_view table, const std::string& record,
                 const std::string& field, std::int32_t item_id) {
    // Id 0 stands for no item and passes. With items 1 and 2 loaded, 0 and 2 are accepted and 3 is
    // reported.
    if (item_id != 0 && !data.Items().Contains(item_id)) {
        issues.Add(V::ITEM_REFERENCE, table, record, field, fmt::format("item {} is not in \"items\"", item_id));
    }
}

// Follows the chain of alternatives until one has none, adding ".alt" at each step: a bad id in
// the second alternative of "price" is reported at "price.alt.alt.id".
void CheckCount(Collector& issues, const StaticData& data, std::string_view table, const std::string& record,
                const std::string& field, const ItemCount& count) {
    CheckItemId(issues, data, table, record, field + ".id", count.ItemId);
    if (count.AlternativeItemCount) {
        CheckCount(issues, data, table, record, field + ".alt", *count.AlternativeItemCount);
    }
}

// An absent count is no issue here; a price that must be present goes through CheckCost.
void CheckCount(Collector& issues, const StaticData& data, std::string_view table, const std::string& record,
                const std::string& field, const std::optional<ItemCount>& count) {
    if (count) {
        CheckCount(issues, data, table, record, field, *count);
    }
}

void CheckCounts(Collector& issues, const StaticData& data, std::string_view table, const std::string& record,
                 const std::string& field, const std::vector<ItemCount>& counts) {
    for (std::size_t i = 0; i < counts.size(); ++i) {
        // Positions count from 0, so the third entry of "monster_drop" is reported at
        // "monster_drop[2].id".
        CheckCount(issues, data, table, record, fmt::format("{}[{}]", field, i), counts[i]);
    }
}

// The outer index is the level and the inner one the price within it: "cost[1][0].id" is the first
// price of the second level.
void CheckPriceLevels(Collector& issues, const StaticData& data, std::string_view table, const std::string& record,
                      const std::vector<std::vector<ItemCount>>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        CheckCounts(issues, data, table, record, fmt::format("cost[{}]", i), levels[i]);
    }
}

// A code look-up that fails gives the unknown item (a copy of "Money1"), never the real one.
bool HasItemCode(const StaticData& data, std::string_view code) {
    const Item* item = data.Items().Get(code, false);
    // Compares addresses and not contents, since the unknown item looks like a real one. Without
    // this test a misspelt code would pass as found.
    return item != nullptr && item != data.Items().UnknownItem();
}

void CheckWellKnownItems(Collector& issues, const StaticData& data) {
    // Without the table no code could be found, and CheckFiles has already reported the absent
    // file.
    if (data.IsAbsent(N::ITEMS)) {
        return;
    }
    static constexpr std::string_view CODES[] = {
        Item::MONEY1, Item::MONEY2,     Item::ARTIFACT_KEY, Item::ENERGY,    Item::SCROLL,
        Item::MYTHIC, Item::PASS_PAID,  Item::PASS_POINT,   Item::WAVE_COIN, Item::WAVE_SPECIAL_COIN,
        Item::EXP,    Item::QUEST_POINT};
    for (std::string_view code : CODES) {
        if (!HasItemCode(data, code)) {
            // The record stays empty because there is none to point to; "#id" names the field in
            // which the code was expected.
            issues.Add(V::WELL_KNOWN_ITEM, N::ITEMS, "", "#id",
                       fmt::format("no item has the code {}, which the game looks up", Quoted(code)));
        }
    }
}

// Checks the names a formula uses and does not calculate it. Each name must be a built-in argument
// or lead to an item code that exists.
void CheckFormula(Collector& issues, const StaticData& data, const std::string& record, const std::string& formula) {
    std::vector<std::string> names;
    try {
        names = engine::FormulaNames(formula);
    } catch (const engine::FormulaError& e) {
        issues.Add(V::FORMULA_ARGUMENT, N::ITEMS, record, "formula", fmt::format("it does not compile: {}", e.what()));
        // No names are known for a formula that does not compile, so there is nothing left to
        // check.
        return;
    }
    for (const std::string& name : names) {
        // These arguments are no items and are accepted without a look-up.
        if (name == "tier" || name == "n_tier" || name == "n") {
            continue;
        }
        std::string_view code;
        if (name.rfind("item__", 0) == 0) {
            // Cuts off the six characters of "item__", so "item__key" looks up the code "key".
            // Taking the view first makes substr return a view into name; std::string's own substr
            // would give a temporary that dies at the end of the line.
            code = std::string_view(name).substr(6);
        } else if (name.rfind("gps_", 0) == 0) {
            // Here the prefix belongs to the code, so the whole name is looked up.
            code = name;
        } else {
            issues.Add(V::FORMULA_ARGUMENT, N::ITEMS, record, "formula",
                       fmt::format("the argument {} names no value of the player; it counts 0", Quoted(name)));
            // There is no code to look up for this name, but the remaining names are still
            // checked.
            continue;
        }
        if (!HasItemCode(data, code)) {
            issues.Add(V::FORMULA_ARGUMENT, N::ITEMS, record, "formula",
                       fmt::format("the argument {} reads the item {}, which is not in \"items\"", Quoted(name),
                                   Quoted(code)));
        }
    }
}

void CheckItems(Collector& issues, const StaticData& data) {
    for (const auto& [id, item] : data.Items().All()) {
        const std::string record = std::to_string(id);
        // A reference of 0 or below counts as not set, here and for the artifact and the drop
        // table below.
        if (item.UnitId > 0 && !data.Units().Contains(item.UnitId)) {
            issues.Add(V::UNIT_REFERENCE, N::ITEMS, record, "unit",
                       fmt::format("unit {} is not in \"units\"", item.UnitId));
        }
        if (item.ArtifactId > 0 && !data.Artifacts().Contains(item.ArtifactId)) {
            issues.Add(V::ARTIFACT_REFERENCE, N::ITEMS, record, "artifact",
                       fmt::format("artifact {} is not in \"artifacts\"", item.ArtifactId));
        }
        if (item.DropId > 0 && data.Drops().GetDrop(item.DropId) == nullptr) {
            issues.Add(V::DROP_REFERENCE, N::ITEMS, record, "drop",
                       fmt::format("drop table {} is not in \"drops\"", item.DropId));
        }
        // HasTimeItem must come first, since the right side reads the value of TimeItemId.
        if (item.HasTimeItem() && !HasItemCode(data, *item.TimeItemId)) {
            issues.Add(V::ITEM_REFERENCE, N::ITEMS, record, "time_item",
                       fmt::format("no item has the code {}", Quoted(*item.TimeItemId)));
        }
        // An item without a formula, or with an empty one, is valid.
        if (item.Formula && !item.Formula->empty()) {
            CheckFormula(issues, data, record, *item.Formula);
        }
    }
}

// ---- settings

void CheckCost(Collector& issues, const StaticData& data, std::string_view rule, std::string_view key,
               const std::optional<core::ItemCountData>& cost) {
    // These prices are required, so an absent one is an issue. Id 0 gets no exception, unlike in
    // CheckItemId.
    if (!cost) {
        issues.Add(rule, N::SETTINGS, "", std::string(key), "price is missing");
    } else if (!data.Items().Contains(cost->ItemId)) {
        issues.Add(rule, N::SETTINGS, "", std::string(key) + ".id",
                   fmt::format("item {} is not in \"items\"", cost->ItemId));
    }
}

// For settings that may be left out: neither an absent value nor item id 0 is reported.
void CheckSettingsItem(Collector& issues, const StaticData& data, const std::string& field,
                       const std::optional<core::ItemCountData>& count) {
    if (count) {
        CheckItemId(issues, data, N::SETTINGS, "", field + ".id", count->ItemId);
    }
}

void CheckSettings(Collector& issues, const StaticData& data) {
    const core::Settings* settings = data.Settings();
    // An absent settings file is already reported by CheckFiles, as the file is essential.
    if (settings == nullptr) {
        return;
    }
    if (settings->MonstersMaxCount <= 0) {
        issues.Add(V::MONSTERS_MAX_COUNT, N::SETTINGS, "", "monsters_max_count",
                   fmt::format("{} must be above 0, or every battle is lost at once", settings->MonstersMaxCount));
    }
    // Tests for exactly 0, so a negative factor passes, as does a negative speed_d below.
    if (settings->Speed_c == 0.0f) {
        issues.Add(V::SPEED_DIVISOR, N::SETTINGS, "", "speed_c",
                   "the monster speed factor is 0: no monster would move");
    }
    if (settings->Speed_d == 0.0f) {
        issues.Add(V::SPEED_DIVISOR, N::SETTINGS, "", "speed_d", "the monster speed divisor is 0");
    }
    if (settings->Speed_b <= 0.0f) {
        issues.Add(
            V::SPEED_DIVISOR, N::SETTINGS, "", "speed_b",
            fmt::format("{} must be above 0: the monster speed divides by speed_b plus the slows", settings->Speed_b));
    }
    // A cell count of 0 gives nothing to compare with, so the check is skipped. With 18 cells, a
    // limit of 18 passes and 19 is reported.
    if (data.CellCount() > 0 && settings->UnitsMaxCount > data.CellCount()) {
        issues.Add(V::UNITS_MAX_COUNT, N::SETTINGS, "", "units_max_count",
                   fmt::format("{} is above the {} cells of a side", settings->UnitsMaxCount, data.CellCount()));
    }
    // The seven prices from here on must be present and name an existing item; the rule tells
    // upgrade prices from summon prices.
    CheckCost(issues, data, V::UPGRADE_COST, "summon_upgrade_cost", settings->SummonUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "common_rare_upgrade_cost", settings->CommonRareUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "epic_upgrade_cost", settings->EpicUpgradeCost);
    CheckCost(issues, data, V::UPGRADE_COST, "legendary_mythic_upgrade_cost", settings->LegendaryMythicUpgradeCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_rare_cost", settings->SummonRareCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_epic_cost", settings->SummonEpicCost);
    CheckCost(issues, data, V::GAMBLE_COST, "summon_legend_cost", settings->SummonLegendCost);
    // From here on a missing value is accepted and only the item id is checked.
    CheckSettingsItem(issues, data, "energy_level_start", settings->EnergyForLevel);
    CheckSettingsItem(issues, data, "recruit_cost", settings->RecruitCost);
    CheckSettingsItem(issues, data, "boss_fast_reward", settings->BossFastClearReward);
    for (std::size_t i = 0; i < settings->StartItems.size(); ++i) {
        CheckItemId(issues, data, N::SETTINGS, "", fmt::format("start_user_items[{}].id", i),
                    settings->StartItems[i].ItemId);
    }
    for (std::size_t i = 0; i < settings->HuntMonstersIds.size(); ++i) {
        const std::int32_t id = settings->HuntMonstersIds[i].Id;
        // Id 0 is no exception here: an entry in this list has to name a monster that exists.
        if (!data.Monsters().Contains(id)) {
            issues.Add(V::HUNT_MONSTER, N::SETTINGS, "", fmt::format("hunt_monsters[{}].id", i),
                       fmt::format("monster {} is not in \"monsters\"", id));
        }
    }
}

// ---- units, upgrades, skills

void CheckUnits(Collector& issues, const StaticData& data) {
    // Skipped for an absent table, where each rarity would be reported on top of the missing file.
    if (!data.IsAbsent(N::UNIT_TYPES)) {
        for (std::string_view code : UnitType::Range) {
            // The look-up hands back the unknown type for a code it does not find, so the pointers
            // are compared.
            if (data.UnitTypes().Get(code, false) == data.UnitTypes().UnknownItem()) {
                issues.Add(V::UNIT_TYPE, N::UNIT_TYPES, "", "#id",
                           fmt::format("the rarity type {} is missing", Quoted(code)));
            }
        }
    }
    for (const auto& [id, type] : data.UnitTypes().All()) {
        CheckCount(issues, data, N::UNIT_TYPES, std::to_string(id), "sell", type.SellReward);
    }
    // Collected over the whole table and compared after the loop, because the two units may stand
    // in any order.
    bool has_generator = false;
    bool has_generated = false;
    for (const auto& [id, unit] : data.Units().All()) {
        const std::string record = std::to_string(id);
        // Catches negative speeds as well as 0, for which the inverse has no finite value.
        if (unit.AttackSpeed <= 0.0f) {
            issues.Add(V::ATTACK_SPEED, N::UNITS, record, "aspeed",
                       fmt::format("{} must be above 0: the time between attacks is its inverse", unit.AttackSpeed));
        }
        if (!data.UnitTypes().Contains(unit.UnitTypeId)) {
            issues.Add(V::UNIT_TYPE, N::UNITS, record, "type",
                       fmt::format("unit type {} is not in \"unit_types\"", unit.UnitTypeId));
        }
        for (std::size_t i = 0; i < unit.RecommendedPositions.size(); ++i) {
            const std::int32_t cell = unit.RecommendedPositions[i];
            // Cells count from 1: with 18 cells, 1 and 18 pass while 0 and 19 are reported.
            // Without a known cell count nothing is reported.
            if (data.CellCount() > 0 && (cell < 1 || cell > data.CellCount())) {
                issues.Add(V::RECOMMENDED_CELL, N::UNITS, record, fmt::format("recomended_pos[{}]", i),
                           fmt::format("cell {} is not one of the cells 1 to {} of a side", cell, data.CellCount()));
            }
        }
        for (std::size_t i = 0; i < unit.NeedUnitIds.size(); ++i) {
            // Each listed unit has to exist; 0 is not accepted as an empty place.
            if (!data.Units().Contains(unit.NeedUnitIds[i])) {
                issues.Add(V::UNIT_REFERENCE, N::UNITS, record, fmt::format("need_units[{}]", i),
                           fmt::format("unit {} is not in \"units\"", unit.NeedUnitIds[i]));
            }
        }
        // The item of a unit may be 0, which CheckItemId takes as none.
        CheckItemId(issues, data, N::UNITS, record, "item", unit.UnitItemId);
        CheckCount(issues, data, N::UNITS, record, "price", unit.Price);
        has_generator = has_generator || unit.ModelId == V::GENERATOR_UNIT_CODE;
        has_generated = has_generated || unit.ModelId == V::GENERATED_UNIT_CODE;
    }
    // The generated unit is needed only if the unit that makes it is in the data.
    if (has_generator && !has_generated) {
        // The record holds the unit's code here and not a number as elsewhere, because the loop
        // kept two flags and no id.
        issues.Add(V::GENERATED_UNIT, N::UNITS, std::string(V::GENERATOR_UNIT_CODE), "#id",
                   "its weapon makes the unit \"unit_68\", which is not in \"units\"");
    }
    for (const auto& [id, row] : data.SummonsProbabilities().All()) {
        if (!data.UnitTypes().Contains(row.UnitTypeId)) {
            issues.Add(V::UNIT_TYPE, N::SUMMONS, std::to_string(id), "type",
                       fmt::format("unit type {} is not in \"unit_types\"", row.UnitTypeId));
        }
    }
    // The id of a cost row is not the id of its unit, so the issue names the row and the message
    // names the unit.
    for (const auto& [id, costs] : data.UnitLevelCosts().All()) {
        const std::string record = std::to_string(id);
        if (!data.Units().Contains(costs.UnitId)) {
            issues.Add(V::UNIT_REFERENCE, N::UNIT_LEVEL_COSTS, record, "unit",
                       fmt::format("unit {} is not in \"units\"", costs.UnitId));
        }
        CheckPriceLevels(issues, data, N::UNIT_LEVEL_COSTS, record, costs.Cost);
    }
}

// Each parameter of a skill must refer to a known parameter type; the field gives its position, so
// the second one is "param[1].type".
void CheckSkills(Collector& issues, const StaticData& data) {
    for (const auto& [id, skill] : data.Skills().All()) {
        for (std::size_t i = 0; i < skill.Params.size(); ++i) {
            if (!data.SkillParameters().Contains(skill.Params[i].TypeId)) {
                issues.Add(V::SKILL_PARAMETER_REFERENCE, N::SKILLS, std::to_string(id),
                           fmt::format("param[{}].type", i),
                           fmt::format("skill parameter {} is not in \"skill_parameters\"", skill.Params[i].TypeId));
            }
        }
    }
}

// Follows a track from its unit to the upgrade type of each level and on to the skill it changes.
// Issues along the way do not stop the check, so one level can bring several.
void CheckUpgrades(Collector& issues, const StaticData& data) {
    for (const auto& [id, track] : data.UnitUpgrades().All()) {
        const std::string record = std::to_string(id);
        if (!data.Units().Contains(track.UnitId)) {
            issues.Add(V::UNIT_UPGRADE_REFERENCE, N::UNIT_UPGRADES, record, "unit",
                       fmt::format("unit {} is not in \"units\"", track.UnitId));
        }
        for (const UnitUpgradeByLevel& level : track.All) {
            // The track is held sorted by level; the field names the level where the file writes it.
            const std::string at = fmt::format("upgrade[{}]", level.FilePosition);
            if (!data.UnitUpgradeTypes().Contains(level.TypeId)) {
                issues.Add(V::UNIT_UPGRADE_REFERENCE, N::UNIT_UPGRADES, record, at + ".type",
                           fmt::format("upgrade type {} is not in \"upgrade_types\"", level.TypeId));
            }
            // A level that changes no skill is complete once its type is known.
            if (!level.SkillUpgrade) {
                continue;
            }
            if (!data.Skills().Contains(level.SkillUpgrade->SkillId)) {
                issues.Add(V::UNIT_UPGRADE_REFERENCE, N::UNIT_UPGRADES, record, at + ".skill.id",
                           fmt::format("skill {} is not in \"skills\"", level.SkillUpgrade->SkillId));
            }
            // Type 0 means that no parameter is named and passes, whereas the skill id above must
            // always exist.
            if (level.SkillUpgrade->TypeId != 0 && !data.SkillParameters().Contains(level.SkillUpgrade->TypeId)) {
                issues.Add(
                    V::UNIT_UPGRADE_REFERENCE, N::UNIT_UPGRADES, record, at + ".skill.type",
                    fmt::format("skill parameter {} is not in \"skill_parameters\"", level.SkillUpgrade->TypeId));
            }
        }
    }
}

// ---- monsters, waves, drops and the meta tables

void CheckWaves(Collector& issues, const StaticData& data) {
    for (const auto& [id, monster] : data.Monsters().All()) {
        CheckCount(issues, data, N::MONSTERS, std::to_string(id), "reward", monster.Reward);
        // A speed of 0 is allowed, unlike the attack speed of a unit.
        if (monster.MoveSpeed < 0.0f) {
            issues.Add(V::MONSTER_SPEED, N::MONSTERS, std::to_string(id), "ms",
                       fmt::format("speed {} must not be below 0", monster.MoveSpeed));
        }
    }
    for (const auto& [id, wave] : data.Waves().All()) {
        const std::string record = std::to_string(id);
        // Monster 0 is accepted only in a wave with a boss: 0 with boss 7 passes here, 0 without a
        // boss is looked up like any other id, and an unknown monster 5 is reported with or
        // without a boss.
        if (!data.Monsters().Contains(wave.MonsterId) && !(wave.MonsterId == 0 && wave.BossId != 0)) {
            issues.Add(V::WAVE_MONSTER, N::WAVES, record, "mnstr",
                       fmt::format("monster {} is not in \"monsters\"", wave.MonsterId));
        }
        // Checked on its own, so a wave with boss 7 and no monster still needs monster 7 to exist.
        if (wave.BossId != 0 && !data.Monsters().Contains(wave.BossId)) {
            issues.Add(V::WAVE_MONSTER, N::WAVES, record, "boss",
                       fmt::format("monster {} is not in \"monsters\"", wave.BossId));
        }
        for (std::size_t i = 0; i < wave.BonusUnits.size(); ++i) {
            if (!data.UnitTypes().Contains(wave.BonusUnits[i].UnitTypeId)) {
                issues.Add(V::UNIT_TYPE, N::WAVES, record, fmt::format("bonus_card[{}].type", i),
                           fmt::format("unit type {} is not in \"unit_types\"", wave.BonusUnits[i].UnitTypeId));
            }
        }
        CheckCounts(issues, data, N::WAVES, record, "monster_drop", wave.DropOnDeath);
        CheckCount(issues, data, N::WAVES, record, "road_reward", wave.RoadReward);
    }
}

// Checks first the entries of each table, then the cycles that Drops has recorded among nested
// tables.
void CheckDrops(Collector& issues, const StaticData& data) {
    for (const auto& [id, drop] : data.Drops().All()) {
        const std::string record = std::to_string(id);
        for (const DropItem& entry : drop.DropItems()) {
            // Uses the index stored in the entry and not a loop counter, so the field names the
            // entry by its own number.
            const std::string field = fmt::format("it.{}", entry.EntryIndex);
            if (entry.DropId != 0 && data.Drops().GetDrop(entry.DropId) == nullptr) {
                issues.Add(V::DROP_REFERENCE, N::DROPS, record, field,
                           fmt::format("drop table {} is not in \"drops\"", entry.DropId));
            }
            // An entry that leads to a nested table can leave its item at 0, which passes.
            CheckItemId(issues, data, N::DROPS, record, field, entry.ItemId);
        }
    }
    for (const Drops::Cycle& cycle : data.Drops().Cycles()) {
        std::string tables;
        // Joins the ids into a readable path: 3, 5, 3 becomes "3 -> 5 -> 3".
        for (std::size_t i = 0; i < cycle.Tables.size(); ++i) {
            tables += (i == 0 ? "" : " -> ") + std::to_string(cycle.Tables[i]);
        }
        // The last table is the one returned to, so the one before it holds the entry that closes
        // the cycle: 5 for 3, 5, 3. The list needs at least two tables, or the unsigned index
        // would wrap around.
        const std::int32_t holder = cycle.Tables[cycle.Tables.size() - 2];
        issues.Add(V::DROP_CYCLE, N::DROPS, std::to_string(holder), fmt::format("it.{}", cycle.EntryIndex),
                   fmt::format("nested tables form a cycle {}; the entry is left out", tables));
    }
}

// These tables are checked for their item references alone; amounts and the order of levels are
// not looked at.
void CheckMeta(Collector& issues, const StaticData& data) {
    for (const auto& [id, level] : data.PlayerLevels().All()) {
        const std::string record = std::to_string(id);
        CheckCount(issues, data, N::LEVELS, record, "need", level.ExpToNext);
        CheckCounts(issues, data, N::LEVELS, record, "reward", level.Reward);
    }
    for (const auto& [id, artifact] : data.Artifacts().All()) {
        CheckPriceLevels(issues, data, N::ARTIFACTS, std::to_string(id), artifact.Cost);
    }
    for (const auto& [id, mission] : data.Missions().All()) {
        CheckCount(issues, data, N::MISSIONS, std::to_string(id), "reward", mission.Reward);
    }
    for (const auto& [id, pass] : data.PassLevels().All()) {
        const std::string record = std::to_string(id);
        CheckCount(issues, data, N::PASS_LEVELS, record, "need", pass.NeedPassPoints);
        CheckCount(issues, data, N::PASS_LEVELS, record, "free_reward", pass.FreeReward);
        CheckCount(issues, data, N::PASS_LEVELS, record, "paid_reward", pass.PaidReward);
    }
}

} // namespace

// Returns the issues in the order of the checks below; an empty list means that no rule found
// anything. The collector writes into result, so result has to be declared before it.
std::vector<StaticDataIssue> StaticDataValidator::Validate(const StaticData& data) const {
    std::vector<StaticDataIssue> result;
    Collector issues(data, result);
    CheckFiles(issues, data);
    CheckTables(issues, data);
    CheckWellKnownItems(issues, data);
    CheckItems(issues, data);
    CheckSettings(issues, data);
    CheckUnits(issues, data);
    CheckSkills(issues, data);
    CheckUpgrades(issues, data);
    CheckWaves(issues, data);
    CheckDrops(issues, data);
    CheckMeta(issues, data);
    return result;
}

} // namespace static_data
