#pragma once

#include "core/ad_size_type.h"
#include "core/item_count_data.h"
#include "core/log_file_limit.h"
#include "core/unit_upgrade_group.h"
#include "engine/json_fields.h"

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The global tuning values of the game, read from the balance file "sett" with the other game-design tables and
// read-only afterwards (a reload of the static data makes a new record). Keys are matched ignoring case; a key
// that is missing keeps the default below; keys that name no field are ignored.
//
// Some defaults are 0 although a battle cannot run with them: the data must set them (the static data's load-time
// checks report them).
class Settings {
public:
    static constexpr std::int32_t INT32_MAX_VALUE = std::numeric_limits<std::int32_t>::max();
    static constexpr std::int32_t DEFAULT_MAX_LOCAL_LOGS = 3;
    static constexpr std::string_view FILE_NAME = "sett";

    // One monster of the hunt, as the file lists it: {"id": monster id}.
    struct HuntMonster {
        std::int32_t Id = 0;
        bool operator==(const HuntMonster&) const = default;
        static const engine::json::Fields<HuntMonster>& JsonFields();
    };

    // Logging, reload and start-up.
    std::int32_t LogDelay = 4;
    std::int32_t LogSaveDelay = 5;
    std::vector<ItemCountData> StartItems;
    std::int32_t INACTIVE_TIME = 1;
    std::int32_t INACTIVE_RELOAD_MENU = 0;
    std::int32_t INACTIVE_RELOAD_GAME = 0;
    std::int32_t Group = 0;
    bool NEED_SHOW_LOADER_WHEN_QUERY_LOCKS_SCREEN = true;
    bool NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER = false;
    bool NEED_SHOW_SAVE_PROGRESS_IN_PRELOADER_REG = false;
    bool CAN_DELETE_PROGRESS = true;
    bool CheckFreeSpace = true;
    std::int32_t RATE_US_MIN_LEVEL = 3;

    // Notifications, consent and account. A 0 or false in the file for the four notify keys keeps the default.
    std::int32_t NotifyStart = 8;
    std::int32_t NotifyEnd = 22;
    std::int32_t NotifyMinSeconds = 600;
    bool NotifyStartSeparate = false;
    bool GDPRDefaultValue = true;
    std::string GDPR_TERM1_HREF;
    std::string GDPR_TERM2_HREF;
    // Built after reading from "delete_confirm_langs": language code to the word that confirms deleting progress.
    std::map<std::string, std::string> DeleteConfirmLangs;

    // Store and adverts.
    std::string IAPPrefix = "aa_";
    std::string IAPPrefixOld;
    AdSizeType BannerType = AdSizeType::AnchoredAdaptive;
    std::int32_t BannerReloadDelay = 30;
    float BannerShowDelay = 1.0f;
    float BankLoadWaitTime = 5.0f;
    std::int64_t TestAdvertRewardTime = 5;
    std::int32_t LevelDoubleAdvertId = 10;
    std::int32_t MinPlayerLevelForX2InLevelEnd = 4;
    std::int32_t OfflineRewardx2AdvertId = 0;

    // Shop packs and groups (bank item and bank group ids).
    std::int32_t ArtifactWheelForMoneyId = 0;
    std::int32_t ArtifactWheelForAdvertId = 0;
    std::int32_t BossRewardForAdvertId = 0;
    std::int32_t BossRewardForMoneyId = 0;
    std::int32_t DailyShopResetGroupId = 0;
    std::int32_t ArtifactMiningGroupId = 0;
    std::int32_t StarterPackGroupId = 0;
    std::int32_t DailyShopGroupId = 0;
    std::int32_t ChangeNickPackId = 0;
    std::int32_t HuntPassPackId = 0;
    std::int32_t EnergyMoneyId = 0;
    std::int32_t EnergyAdvertId = 0;
    std::int32_t SpeedX2PackId = 0;
    std::int64_t SpeedX2Time = 0;
    std::int32_t StarterPack1 = 0;
    std::int32_t StarterPack2 = 0;
    std::optional<ItemCountData> EnergyForLevel;
    std::optional<ItemCountData> RecruitCost;

    // Battle.
    std::int32_t WaveCoinStartCount = 100;
    std::int32_t WaveSpecialCoinStartCount = 0;
    std::int32_t SummonCostBase = 20;
    std::int32_t SummonCostInc = 2;
    std::int32_t UnitsMaxCount = 20;
    std::int32_t MonstersMaxCount = 0;
    std::int32_t MonstersYellowCount = 70;
    std::int32_t MonstersRedCount = 90;
    float MoveUnitsTime = 0.1f;
    float CritChance = 5.0f;
    float CritDamage = 150.0f;
    float ManaRestoreSpeed = 0.05f;
    float BossFastClearTime = 0.0f;
    std::optional<ItemCountData> BossFastClearReward;
    float BossRewardChanceEpic = 0.0f;
    float BossRewardChanceLegend = 0.0f;
    float Def_c = 0.0f;
    float Def_d = 0.0f;
    float Def_b = 0.0f;
    float Speed_c = 0.0f;
    float Speed_d = 0.0f;
    float Speed_b = 0.0f;
    float RandomPowKoef = 1.5f;
    float RandomAlpha = 0.5f;

    // In-battle upgrades.
    std::optional<ItemCountData> SummonUpgradeCost;
    std::optional<ItemCountData> CommonRareUpgradeCost;
    std::int32_t CommonRareUpgradeCostInc = 0;
    std::optional<ItemCountData> EpicUpgradeCost;
    std::int32_t EpicUpgradeCostInc = 0;
    std::optional<ItemCountData> LegendaryMythicUpgradeCost;
    std::int32_t LegendaryMythicUpgradeCostInc = 0;
    std::int32_t MaxIngameUpgradeLevelCommonRare = INT32_MAX_VALUE;
    std::int32_t MaxIngameUpgradeLevelEpic = INT32_MAX_VALUE;
    std::int32_t MaxIngameUpgradeLevelLegendaryMythic = INT32_MAX_VALUE;
    std::int32_t MaxIngameUpgradeLevelSummon = INT32_MAX_VALUE;

    // Gamble summons by unit type.
    float SummonRareProb = 0.0f;
    float SummonEpicProb = 0.0f;
    float SummonLegendProb = 0.0f;
    std::optional<ItemCountData> SummonRareCost;
    std::optional<ItemCountData> SummonEpicCost;
    std::optional<ItemCountData> SummonLegendCost;

    // Hunt.
    std::vector<HuntMonster> HuntMonstersIds;
    std::int32_t HuntStartDelay = 0;
    std::int64_t HuntDuration = 0;
    std::int32_t HuntPause = 0;

    // Reads a "sett" object. Throws engine::json::JsonError naming the file and the key on a value of the wrong
    // type or out of range; nothing is half-applied, since a new record is returned.
    static Settings FromJson(const engine::json::Json& json);
    static Settings FromText(std::string_view text);
    // As FromText, without exceptions: nullopt and the message in *error.
    static std::optional<Settings> TryFromText(std::string_view text, std::string* error = nullptr);

    std::int32_t GetMaxIngameUpgrade(UnitUpgradeGroup type) const;
    // Null for a value outside the four groups or when the file has no price for the group.
    const ItemCountData* GetBaseUnitUpgradeCost(UnitUpgradeGroup type) const;
    // The summon upgrade's price never rises: 0 for SUMMON and for any other value.
    std::int32_t GetUnitUpgradeCostInc(UnitUpgradeGroup type) const;
    // By the exact unit type code "Rare", "Epic" or "Legend"; 0 (or null) for any other.
    float GetBaseSummonUnitProbability(std::string_view unit_type) const;
    const ItemCountData* GetBaseSummonUnitCost(std::string_view unit_type) const;
    // The language's word, else the English one, else "OK".
    std::string GetDeleteConfirmStringForLang(std::string_view language) const;

    // The logger's number of kept log files ("max_local_logs"): reading the key sets it.
    std::int32_t MAX_LOCAL_LOGS() const;
    void SetMAX_LOCAL_LOGS(std::int32_t value);
    // Where MAX_LOCAL_LOGS reads and writes; null keeps the value in a process-wide default of 3.
    static void ConnectLogFileLimit(ILogFileLimit* limit);

    static const engine::json::Fields<Settings>& JsonFields();

private:
    std::optional<std::int32_t> m_max_local_logs;
    std::optional<engine::json::Json> m_delete_confirm_langs;

    void BuildDeleteConfirmLangs();
};

} // namespace core
