/*
 * Describes an artifact record, with its bonus growing by a fixed step per level and a price list
 * for each level from 2 up, and the collection that holds such records. Bonus arithmetic is done
 * inline here, while price lookup and texts are in the source file. Level 1 is the base level: it
 * has no price and adds no upgrade bonus. An artifact points to its card item without owning it.
 */
#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_code.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

class Item;

// An artifact (record of "artifacts"); its code names the battle bonus it gives.
class Artifact : public StaticCollectionItemCode {
public:
    // Hex colour without a leading "#", used by Desc for the increase.
    static constexpr std::string_view PARAM_COLOR = "00ff00";

    // These are record codes. Name() builds a text key of the same shape from the numeric Id, so
    // "artifact_4" can be either a code or a localization key.
    static constexpr std::string_view ATTACK_INCREASE = "artifact_1";
    static constexpr std::string_view ATTACK_SPEED_INCREASE = "artifact_2";
    static constexpr std::string_view STUN_DURATION_INCREASE = "artifact_3";
    static constexpr std::string_view BOSS_DAMAGE_INCREASE = "artifact_4";
    static constexpr std::string_view SKILL_DAMAGE_INCREASE = "artifact_5";
    static constexpr std::string_view SLOW_EFFECT_INCREASE = "artifact_6";
    static constexpr std::string_view DEFENSE_REDUCTION = "artifact_7";
    static constexpr std::string_view PHYSICAL_DAMAGE_INCREASE = "artifact_8";
    static constexpr std::string_view MAGIC_DAMAGE_INCREASE = "artifact_9";
    static constexpr std::string_view ADD_COINS = "artifact_10";
    static constexpr std::string_view MONSTERS_COUNT_MAX = "artifact_11";
    static constexpr std::string_view ADD_COINS_FOR_WAVE = "artifact_12";
    static constexpr std::string_view DAMAGE_INCREASE_WHEN_STUN = "artifact_13";
    static constexpr std::string_view SUMMON_CHANCE_EPIC = "artifact_14";
    static constexpr std::string_view ADD_WAVE_SPECIAL_COIN_WHEN_SELL = "artifact_15";
    static constexpr std::string_view WAVE_COINS_WHEN_KILL = "artifact_16";
    static constexpr std::string_view SKILL_ACTIVATION_CHANCE = "artifact_17";
    static constexpr std::string_view RARE_CHANCE_INCREASE_FROM_NORMAL_SUMMON = "artifact_18";
    static constexpr std::string_view MOVE_SPEED = "artifact_19";
    static constexpr std::string_view CRIT_CHANCE_INCREASE = "artifact_20";
    static constexpr std::string_view WAVE_SPECIAL_EVERY_10_WAVES = "artifact_21";
    static constexpr std::string_view WAVE_SPECIAL_WHEN_MISSION_CLEAR = "artifact_22";
    static constexpr std::string_view SUMMON_CHANCE_LEGENDARY = "artifact_23";
    static constexpr std::string_view RETURN_MANA = "artifact_24";
    static constexpr std::string_view MAGIC_CRIT_DAMAGE = "artifact_25";
    static constexpr std::string_view WAVE_COIN_WHEN_CRIT = "artifact_26";
    static constexpr std::string_view COINS_HELD_PER_WAVE = "artifact_27";
    static constexpr std::string_view ATTACK_DAMAGE_BY_COINS_HELD = "artifact_28";
    static constexpr std::string_view SUMMON_LOWER_UNIT_ON_GAMBLE_CHANCE_ = "artifact_29";
    static constexpr std::string_view MAX_UNITS = "artifact_30";
    static constexpr std::string_view REFUND_SUMMON_COST_IF_FAIL_CHANCE = "artifact_31";

    // The bonus at level 1.
    float Bonus = 0.0f;
    // Added once for each level above 1.
    float UpgradeBonus = 0.0f;
    // The outer index is the level minus 2; each inner list holds the items that make up one
    // level's price.
    std::vector<std::vector<ItemCount>> Cost;

    void Bind(const StaticData& static_data);

    // Null for levels below 2 and past the last priced level, so callers must check before reading
    // the list.
    const std::vector<ItemCount>* GetPriceByLevel(std::int32_t level) const;
    // The price of max(2, next_level); null past the last priced level.
    const std::vector<ItemCount>* GetLevelCost(std::int32_t next_level) const;
    const Item* Card() const;
    // With Bonus 10 and UpgradeBonus 2.5, level 3 gives 10 + 2.5 * 2 = 15. Levels count from 1 and
    // are not clamped, so level 0 would take one step off.
    float GetBonus(std::int32_t level) const { return Bonus + UpgradeBonus * static_cast<float>(level - 1); }
    float GetUpgradeBonus(std::int32_t level) const { return UpgradeBonus * static_cast<float>(level - 1); }
    // ModelId comes from the record's "#id" key, not from "id".
    std::string IconPath() const { return "img/icons/" + ModelId; }
    std::string Name() const;
    // The increase shown is GetUpgradeBonus(level), the same as GetBonus adds.
    std::string Desc(std::int32_t level) const;
    std::string Desc2() const;

    static const engine::json::Fields<Artifact>& JsonFields();

private:
    // Filled by the const method Card(), hence mutable. Nothing resets it, so a change to Cost
    // after the first successful call does not change the card. The write is not synchronized
    // between threads.
    mutable const Item* m_card = nullptr;
};

// Both constructors pass the base the same collection name. The second also moves the loaded table
// into the base, along with the static data pointer.
class Artifacts : public StaticCollectionCode<Artifact> {
public:
    Artifacts() : StaticCollectionCode("Artifacts") {}
    Artifacts(RecordTable<Artifact> table, const StaticData* static_data)
        : StaticCollectionCode("Artifacts", std::move(table), static_data) {}
};

} // namespace static_data
