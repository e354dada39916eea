/*
 * Declares three kinds of records, missions, hunt pass levels and recruit steps, each with a
 * collection that is looked up by code. JsonFields tells the JSON reader which members fill a
 * record, and Bind then connects the record's item counts to the static data. Each collection can
 * be built from no table, with just its name, or from a table that it takes over by move.
 */
#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_code.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace static_data {

// An in-battle mission (record of "missions"); the code is its kind.
class Mission : public StaticCollectionItemCode {
public:
    // The codes are text, so they compare as strings: "10" sorts before "2". They are also not a
    // dense range, as the list goes from "6" to "8", so they can't serve as array indexes.
    static constexpr std::string_view COLLECT_UNITS_COMMON = "1";
    static constexpr std::string_view COLLECT_UNITS_RARE = "2";
    static constexpr std::string_view COLLECT_UNITS_EPIC = "3";
    static constexpr std::string_view COLLECT_UNITS_LEGENDARY = "4";
    static constexpr std::string_view COLLECT_COINS = "5";
    static constexpr std::string_view COLLECT_WAVE_SPECIAL = "6";
    static constexpr std::string_view HUNT_BEFORE_WAVE = "8";
    static constexpr std::string_view BRINK_OF_DEFEAT = "9";
    static constexpr std::string_view SUMMON_EPIC = "10";
    static constexpr std::string_view SUMMON_LEGENDARY = "11";
    static constexpr std::string_view GAMBLE = "12";
    static constexpr std::string_view GAMBLE_FAIL = "13";
    static constexpr std::string_view GAMBLE_LEGENDARY_SUCCEEDED = "14";
    static constexpr std::string_view GAMBLE_LEGENDARY_FAILED = "15";
    static constexpr std::string_view SELL_UNIT = "16";

    std::vector<std::int32_t> Params;
    // Empty when the mission has no reward, so test it before use.
    std::optional<ItemCount> Reward;
    std::string IconPath;

    // Does the base binding and also binds Reward; calling the base version alone would leave the
    // reward unbound.
    void Bind(const StaticData& static_data);
    std::string Title() const;

    static const engine::json::Fields<Mission>& JsonFields();
};

class Missions : public StaticCollectionCode<Mission> {
public:
    Missions() : StaticCollectionCode("Missions") {}
    Missions(RecordTable<Mission> table, const StaticData* static_data)
        : StaticCollectionCode("Missions", std::move(table), static_data) {}
};

// A level of the hunt pass (record of "hunt_pass").
class PassLevel : public StaticCollectionItemCode {
public:
    std::optional<ItemCount> NeedPassPoints;
    std::optional<ItemCount> FreeReward;
    std::optional<ItemCount> PaidReward;

    // Covers all three counts above; a further ItemCount member has to be added to its loop as
    // well.
    void Bind(const StaticData& static_data);

    static const engine::json::Fields<PassLevel>& JsonFields();
};

class PassLevels : public StaticCollectionCode<PassLevel> {
public:
    PassLevels() : StaticCollectionCode("PassLevels") {}
    PassLevels(RecordTable<PassLevel> table, const StaticData* static_data)
        : StaticCollectionCode("PassLevels", std::move(table), static_data) {}
};

// A recruit step (record of "recruit").
class Recruit : public StaticCollectionItemCode {
public:
    // A plain number needs no static data, which is why this record adds no Bind of its own.
    std::int32_t UnitCountToFreeRecruit = 0;

    static const engine::json::Fields<Recruit>& JsonFields();
};

class Recruits : public StaticCollectionCode<Recruit> {
public:
    Recruits() : StaticCollectionCode("Recruits") {}
    Recruits(RecordTable<Recruit> table, const StaticData* static_data)
        : StaticCollectionCode("Recruits", std::move(table), static_data) {}
};

} // namespace static_data
