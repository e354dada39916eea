/*
 * Reads the balance settings from JSON into a Settings object and answers lookups on them. Text
 * goes through FromText to FromJson, which applies the table from JsonFields; its last step builds
 * the delete-confirmation texts and passes a given log file limit on. That limit is shared by the
 * whole process: it lives in the connected ILogFileLimit or, without one, in a number kept here.
 * The remaining getters select a field by upgrade group, unit type or language and have a fixed
 * answer for one that is not known.
 */
#include "core/settings.h"

#include "core/game_logger.h"

#include <stdexcept>
#include <utility>

namespace core {

namespace {

using engine::json::Json;
using engine::json::JsonError;
using engine::json::Opt;

// Not owned. While it is null, MAX_LOCAL_LOGS and SetMAX_LOCAL_LOGS use the number below.
ILogFileLimit* g_log_file_limit = nullptr;
std::int32_t g_own_max_local_logs = Settings::DEFAULT_MAX_LOCAL_LOGS;

// Must match the start of the codec's message for a value read with an empty path; with another
// wording ReadBare would leave the prefix in.
constexpr std::string_view TOP_LEVEL_PREFIX = "at top level: ";

// The codec's reason for a bad value, without a path: the field table adds the key.
template <class M> M ReadBare(const Json& json) {
    M value{};
    try {
        engine::json::ReadValue(json, value, engine::json::Path());
    } catch (const JsonError& e) {
        // This view points into the exception's own text, so it is copied into a string before the
        // handler ends.
        std::string_view message = e.what();
        if (message.starts_with(TOP_LEVEL_PREFIX)) {
            message.remove_prefix(TOP_LEVEL_PREFIX.size());
        }
        throw std::runtime_error(std::string(message));
    }
    return value;
}

// The file's zero (0 or false) counts as absent: the default stays.
template <class M> Opt<M> NonZeroOr(M fallback) {
    // Default covers a missing key and the converter a zero that is present. For
    // "notify_start_time" a missing key and 0 both give 8, while 9 stays 9; the file therefore
    // cannot ask for hour 0.
    return Opt<M>().Default(fallback).Converter(
        [fallback](const Json& json) {
            M value = ReadBare<M>(json);
            return engine::json::IsZeroValue(value) ? fallback : value;
        },
        {});
}

// Sets only the value for a missing key. Unlike NonZeroOr it has no converter that swaps a zero
// for the default, so use it where 0 or false is a meaningful setting.
template <class M> Opt<M> Def(M value) {
    return Opt<M>().Default(std::move(value));
}

// "delete_confirm_langs" is an object of objects; anything else is refused with the language it is about.
std::optional<Json> ReadDeleteConfirmLangs(const Json& json) {
    // Null means no texts at all, which BuildDeleteConfirmLangs turns into an empty map.
    if (json.is_null()) {
        return std::nullopt;
    }
    if (!json.is_object()) {
        throw std::runtime_error("expected an object of languages, found " + engine::json::TypeName(json));
    }
    // One bad language refuses the whole value. Checking here lets the error name the language,
    // and it lets BuildDeleteConfirmLangs take the stored value as an object of objects without
    // testing again.
    for (const auto& [language, entry] : json.get_ref<const Json::object_t&>()) {
        if (!entry.is_object()) {
            throw std::runtime_error("language \"" + language + "\": expected object, found " +
                                     engine::json::TypeName(entry));
        }
        const Json* confirm = engine::json::Find(entry, "confirm");
        // A missing or null "confirm" passes and is skipped later. Numbers and booleans pass too
        // and are turned into text then; only nested objects and arrays are refused.
        if (confirm != nullptr && (confirm->is_object() || confirm->is_array())) {
            throw std::runtime_error("language \"" + language + "\": \"confirm\" must be text, found " +
                                     engine::json::TypeName(*confirm));
        }
    }
    // The JSON is kept as it was read, beside the map that is built from it after reading.
    return json;
}

} // namespace

// The table is built on the first call and shared from then on. Initialization of a local static
// is thread-safe, and the returned reference stays valid until the program ends.
const engine::json::Fields<Settings::HuntMonster>& Settings::HuntMonster::JsonFields() {
    static const auto fields = engine::json::Fields<HuntMonster>().Field("id", &HuntMonster::Id).IgnoreCase();
    return fields;
}

const engine::json::Fields<Settings>& Settings::JsonFields() {
    using S = Settings;
    using I32 = std::int32_t;
    using I64 = std::int64_t;
    // Each entry ties a file key to a member, and the third argument says what happens without a
    // usable value: Def gives a default, NonZeroOr also replaces a zero. A new setting needs its
    // member and an entry here. The four max_ingame_upgrade_level entries default to the largest
    // 32-bit number, so a file without them sets no practical cap on upgrades.
    static const auto fields =
        engine::json::Fields<Settings>()
            .Field("log_delay", &S::LogDelay, Def<I32>(4))
            .Field("log_save_delay", &S::LogSaveDelay, Def<I32>(5))
            .Field("max_local_logs", &S::m_max_local_logs, Opt<std::optional<I32>>().SkipIfZero())
            .Field("start_user_items", &S::StartItems)
            .Field("inactive_time", &S::INACTIVE_TIME, Def<I32>(1))
            .Field("inactive_reload_menu", &S::INACTIVE_RELOAD_MENU, Def<I32>(0))
            .Field("inactive_reload_game", &S::INACTIVE_RELOAD_GAME, Def<I32>(0))
            .Field("grp", &S::Group, Def<I32>(0))
            .Field("need_show_loader_when_query_locks_screen", &S::NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN, Def(true))
            .Field("need_show_save_progress_in_preloader", &S::NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER, Def(false))
            .Field("need_show_save_progress_in_preloader_reg", &S::NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG, Def(false))
            .Field("can_delete_progress", &S::CAN_DELETE_PROGRESS, Def(true))
            .Field("check_free_space", &S::CheckFreeSpace, Def(true))
            .Field("rate_us_min_level", &S::RATE_US_MIN_LEVEL, Def<I32>(3))
            .Field("notify_start_time", &S::NotifyStart, NonZeroOr<I32>(8))
            .Field("notify_end_time", &S::NotifyEnd, NonZeroOr<I32>(22))
            .Field("notify_min_sec", &S::NotifyMinSeconds, NonZeroOr<I32>(600))
            .Field("notify_start_time_separate", &S::NotifyStartSeparate, NonZeroOr(false))
            .Field("show_gdpr_default", &S::GDPRDefaultValue, Def(true))
            .Field("gdpr_term1", &S::GDPR_TERM1_HREF)
            .Field("gdpr_term2", &S::GDPR_TERM2_HREF)
            .Field("delete_confirm_langs", &S::m_delete_confirm_langs,
                   Opt<std::optional<Json>>().SkipIfZero().Converter(ReadDeleteConfirmLangs, {}))
            .Field("iap_prefix", &S::IAPPrefix, Def<std::string>("aa_"))
            .Field("iap_prefix_old", &S::IAPPrefixOld)
            .Field("ad_banner_type", &S::BannerType, Def(AdSizeType::AnchoredAdaptive))
            .Field("banner_reload_delay", &S::BannerReloadDelay, Def<I32>(30))
            .Field("banner_show_delay", &S::BannerShowDelay, Def(1.0f))
            .Field("bank_time", &S::BankLoadWaitTime, Def(5.0f))
            .Field("test_advert_reward_time", &S::TestAdvertRewardTime, Def<I64>(5))
            .Field("level_double_advert_id", &S::LevelDoubleAdvertId, Def<I32>(10))
            .Field("min_player_level_fox_x2_in_level_end", &S::MinPlayerLevelForX2InLevelEnd, Def<I32>(4))
            .Field("offline_reward_x2_advert_id", &S::OfflineRewardx2AdvertId, Def<I32>(0))
            .Field("lucky_wheel_pack_id_1", &S::ArtifactWheelForMoneyId, Def<I32>(0))
            .Field("lucky_wheel_pack_id_2", &S::ArtifactWheelForAdvertId, Def<I32>(0))
            .Field("boss_reward_advert_pack_id", &S::BossRewardForAdvertId, Def<I32>(0))
            .Field("boss_reward_pack_id", &S::BossRewardForMoneyId, Def<I32>(0))
            .Field("daily_shop_reset_group_id", &S::DailyShopResetGroupId, Def<I32>(0))
            .Field("artifact_mining_group_id", &S::ArtifactMiningGroupId, Def<I32>(0))
            .Field("starter_pack_group_id", &S::StarterPackGroupId, Def<I32>(0))
            .Field("daily_shop_group_id", &S::DailyShopGroupId, Def<I32>(0))
            .Field("change_nick_pack_id", &S::ChangeNickPackId, Def<I32>(0))
            .Field("hunt_pass_pack_id", &S::HuntPassPackId, Def<I32>(0))
            .Field("energy_for_money_pack_id", &S::EnergyMoneyId, Def<I32>(0))
            .Field("energy_for_advert_pack_id", &S::EnergyAdvertId, Def<I32>(0))
            .Field("speed_x2_pack_id", &S::SpeedX2PackId, Def<I32>(0))
            .Field("speed_x2_time", &S::SpeedX2Time, Def<I64>(0))
            .Field("starter_pack_1", &S::StarterPack1, Def<I32>(0))
            .Field("starter_pack_2", &S::StarterPack2, Def<I32>(0))
            .Field("energy_level_start", &S::EnergyForLevel)
            .Field("recruit_cost", &S::RecruitCost)
            .Field("wave_coin_start_count", &S::WaveCoinStartCount, Def<I32>(100))
            .Field("wave_special_coin_start_count", &S::WaveSpecialCoinStartCount, Def<I32>(0))
            .Field("summon_cost_base", &S::SummonCostBase, Def<I32>(20))
            .Field("summon_cost_inc", &S::SummonCostInc, Def<I32>(2))
            .Field("units_max_count", &S::UnitsMaxCount, Def<I32>(20))
            .Field("monsters_max_count", &S::MonstersMaxCount, Def<I32>(0))
            .Field("MonstersYellowCount", &S::MonstersYellowCount, Def<I32>(70))
            .Field("MonstersRedCount", &S::MonstersRedCount, Def<I32>(90))
            .Field("move_units_time", &S::MoveUnitsTime, Def(0.1f))
            .Field("crit_chance", &S::CritChance, Def(5.0f))
            .Field("crit_damage", &S::CritDamage, Def(150.0f))
            .Field("mana_restore", &S::ManaRestoreSpeed, Def(0.05f))
            .Field("boss_fast_clear_time", &S::BossFastClearTime, Def(0.0f))
            .Field("boss_fast_reward", &S::BossFastClearReward)
            .Field("boss_reward_chance_Epic", &S::BossRewardChanceEpic, Def(0.0f))
            .Field("boss_reward_chance_Legend", &S::BossRewardChanceLegend, Def(0.0f))
            .Field("def_c", &S::Def_c, Def(0.0f))
            .Field("def_d", &S::Def_d, Def(0.0f))
            .Field("def_b", &S::Def_b, Def(0.0f))
            .Field("speed_c", &S::Speed_c, Def(0.0f))
            .Field("speed_d", &S::Speed_d, Def(0.0f))
            .Field("speed_b", &S::Speed_b, Def(0.0f))
            .Field("random_pow_koef", &S::RandomPowKoef, Def(1.5f))
            .Field("random_alpha", &S::RandomAlpha, Def(0.5f))
            .Field("summon_upgrade_cost", &S::SummonUpgradeCost)
            .Field("common_rare_upgrade_cost", &S::CommonRareUpgradeCost)
            .Field("common_rare_upgrade_cost_inc", &S::CommonRareUpgradeCostInc, Def<I32>(0))
            .Field("epic_upgrade_cost", &S::EpicUpgradeCost)
            .Field("epic_upgrade_cost_inc", &S::EpicUpgradeCostInc, Def<I32>(0))
            .Field("legendary_mythic_upgrade_cost", &S::LegendaryMythicUpgradeCost)
            .Field("legendary_mythic_upgrade_cost_inc", &S::LegendaryMythicUpgradeCostInc, Def<I32>(0))
            .Field("max_ingame_upgrade_level_1", &S::MaxIngameUpgradeLevelCommonRare, Def(INT32_MAX_VALUE))
            .Field("max_ingame_upgrade_level_2", &S::MaxIngameUpgradeLevelEpic, Def(INT32_MAX_VALUE))
            .Field("max_ingame_upgrade_level_3", &S::MaxIngameUpgradeLevelLegendaryMythic, Def(INT32_MAX_VALUE))
            .Field("max_ingame_upgrade_level_4", &S::MaxIngameUpgradeLevelSummon, Def(INT32_MAX_VALUE))
            .Field("summon_rare_prob", &S::SummonRareProb, Def(0.0f))
            .Field("summon_epic_prob", &S::SummonEpicProb, Def(0.0f))
            .Field("summon_legend_prob", &S::SummonLegendProb, Def(0.0f))
            .Field("summon_rare_cost", &S::SummonRareCost)
            .Field("summon_epic_cost", &S::SummonEpicCost)
            .Field("summon_legend_cost", &S::SummonLegendCost)
            .Field("hunt_monsters", &S::HuntMonstersIds)
            .Field("hunt_start_delay", &S::HuntStartDelay, Def<I32>(0))
            .Field("hunt_duration", &S::HuntDuration, Def<I64>(0))
            .Field("hunt_pause", &S::HuntPause, Def<I32>(0))
            .IgnoreCase()
            .AfterRead([](Settings& settings) {
                // Runs once the fields are filled, because it derives the map from
                // m_delete_confirm_langs.
                settings.BuildDeleteConfirmLangs();
                // Without a number in the file the current limit stays. With one, reading has an
                // effect beyond the returned object: the limit changes for the whole process, even
                // when the caller throws the Settings away.
                if (settings.m_max_local_logs) {
                    settings.SetMAX_LOCAL_LOGS(*settings.m_max_local_logs);
                }
            });
    return fields;
}

// Puts the settings file's name in front of the reader's message and keeps the type JsonError, so
// callers need to catch only that type for malformed or unsuitable content.
Settings Settings::FromJson(const Json& json) {
    try {
        return engine::json::Read<Settings>(json);
    } catch (const JsonError& e) {
        throw JsonError("settings \"" + std::string(FILE_NAME) + "\": " + e.what());
    }
}

Settings Settings::FromText(std::string_view text) {
    Json json;
    try {
        json = engine::json::Parse(text);
    } catch (const JsonError& e) {
        throw JsonError("settings \"" + std::string(FILE_NAME) + "\": " + e.what());
    }
    // Called outside the try block, because FromJson already adds the file name to its errors;
    // inside it, the name would appear twice.
    return FromJson(json);
}

// Turns a JsonError into an empty result. Other exceptions, such as a failed allocation, still
// reach the caller, and error is written only on failure, so its old content remains after a
// success.
std::optional<Settings> Settings::TryFromText(std::string_view text, std::string* error) {
    try {
        return FromText(text);
    } catch (const JsonError& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return std::nullopt;
    }
}

void Settings::BuildDeleteConfirmLangs() {
    // Starting from an empty map keeps languages of an earlier read from surviving when the same
    // object is filled again.
    DeleteConfirmLangs.clear();
    if (!m_delete_confirm_langs) {
        return;
    }
    // get_ref throws for a value of another type; ReadDeleteConfirmLangs has let only objects
    // through.
    for (const auto& [language, entry] : m_delete_confirm_langs->get_ref<const Json::object_t&>()) {
        const Json* confirm = engine::json::Find(entry, "confirm");
        // A language without a text gets no entry, so asking for it leads to the "en" text rather
        // than to an empty one.
        if (confirm == nullptr || confirm->is_null()) {
            continue;
        }
        // Text is taken directly, since dumping it as JSON would add quotes. Other values are
        // written as JSON: 5 becomes "5" and true becomes "true".
        DeleteConfirmLangs.insert_or_assign(language, confirm->is_string() ? confirm->get<std::string>()
                                                                           : engine::json::Dump(*confirm));
    }
}

// The switch has no default case, so compilers can warn when a new upgrade group is not handled
// here.
std::int32_t Settings::GetMaxIngameUpgrade(UnitUpgradeGroup type) const {
    switch (type) {
    case UnitUpgradeGroup::COMMON_RARE:
        return MaxIngameUpgradeLevelCommonRare;
    case UnitUpgradeGroup::EPIC:
        return MaxIngameUpgradeLevelEpic;
    case UnitUpgradeGroup::LEGENDARY_MYTHIC:
        return MaxIngameUpgradeLevelLegendaryMythic;
    case UnitUpgradeGroup::SUMMON:
        return MaxIngameUpgradeLevelSummon;
    }
    // Reached only by a number outside the enumerators; it is treated as having no practical cap.
    return INT32_MAX_VALUE;
}

// The pointer leads into this Settings object: it is valid while the object lives and the cost is
// not reassigned. Null means that the file gave no cost or that the group is unknown, so callers
// must check it.
const ItemCountData* Settings::GetBaseUnitUpgradeCost(UnitUpgradeGroup type) const {
    const std::optional<ItemCountData>* cost = nullptr;
    switch (type) {
    case UnitUpgradeGroup::COMMON_RARE:
        cost = &CommonRareUpgradeCost;
        break;
    case UnitUpgradeGroup::EPIC:
        cost = &EpicUpgradeCost;
        break;
    case UnitUpgradeGroup::LEGENDARY_MYTHIC:
        cost = &LegendaryMythicUpgradeCost;
        break;
    case UnitUpgradeGroup::SUMMON:
        cost = &SummonUpgradeCost;
        break;
    }
    // The first star reaches the optional and the second its content, which may be read only after
    // has_value.
    return cost != nullptr && cost->has_value() ? &**cost : nullptr;
}

std::int32_t Settings::GetUnitUpgradeCostInc(UnitUpgradeGroup type) const {
    switch (type) {
    case UnitUpgradeGroup::COMMON_RARE:
        return CommonRareUpgradeCostInc;
    case UnitUpgradeGroup::EPIC:
        return EpicUpgradeCostInc;
    case UnitUpgradeGroup::LEGENDARY_MYTHIC:
        return LegendaryMythicUpgradeCostInc;
    // Summon upgrades have a base cost but no increment setting, so theirs is fixed at 0.
    case UnitUpgradeGroup::SUMMON:
        return 0;
    }
    return 0;
}

// Names are compared exactly, including case: "Rare" finds its setting, while "rare" and
// "Legendary" give 0. GetBaseSummonUnitCost tests the same three names, so a new type has to be
// added to both.
float Settings::GetBaseSummonUnitProbability(std::string_view unit_type) const {
    if (unit_type == "Rare") {
        return SummonRareProb;
    }
    if (unit_type == "Epic") {
        return SummonEpicProb;
    }
    if (unit_type == "Legend") {
        return SummonLegendProb;
    }
    return 0.0f;
}

// Null for a unit type outside the three names and for one whose cost is not set; the caller
// cannot tell the two apart. As with GetBaseUnitUpgradeCost, the pointer leads into this object.
const ItemCountData* Settings::GetBaseSummonUnitCost(std::string_view unit_type) const {
    const std::optional<ItemCountData>* cost = nullptr;
    if (unit_type == "Rare") {
        cost = &SummonRareCost;
    } else if (unit_type == "Epic") {
        cost = &SummonEpicCost;
    } else if (unit_type == "Legend") {
        cost = &SummonLegendCost;
    }
    return cost != nullptr && cost->has_value() ? &**cost : nullptr;
}

// Tries the exact language, then "en", then a fixed word. With only "en" set to "DELETE", a
// request for "de" returns "DELETE"; with an empty map it returns "OK". An entry that holds an
// empty text counts as found and is returned as it is.
std::string Settings::GetDeleteConfirmStringForLang(std::string_view language) const {
    if (auto it = DeleteConfirmLangs.find(std::string(language)); it != DeleteConfirmLangs.end()) {
        return it->second;
    }
    if (auto it = DeleteConfirmLangs.find("en"); it != DeleteConfirmLangs.end()) {
        return it->second;
    }
    return "OK";
}

// The answer does not come from this object's own fields: two Settings objects report the same
// number, whichever was read last.
std::int32_t Settings::MAX_LOCAL_LOGS() const {
    return g_log_file_limit != nullptr ? g_log_file_limit->GetMaxLogs() : g_own_max_local_logs;
}

void Settings::SetMAX_LOCAL_LOGS(std::int32_t value) {
    // A value below 1 is only reported; it is still handed on unchanged below.
    if (value < 1) {
        GameLogger::warning("[Settings] max_local_logs " + std::to_string(value) +
                            " keeps no log file; the logger keeps at least one");
    }
    if (g_log_file_limit != nullptr) {
        g_log_file_limit->SetMaxLogs(value);
    } else {
        g_own_max_local_logs = value;
    }
}

// Only the pointer is stored, so the limit must outlive its use here or be disconnected with null.
// Connecting does not copy the number kept here into the new limit; after a null the methods use
// that number again.
void Settings::ConnectLogFileLimit(ILogFileLimit* limit) {
    g_log_file_limit = limit;
}

} // namespace core
