#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_code.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace static_data {

// A rarity type (record of "unit_types").
class UnitType : public StaticCollectionItemCode {
public:
    static constexpr std::string_view COMMON = "Common";
    static constexpr std::string_view RARE = "Rare";
    static constexpr std::string_view EPIC = "Epic";
    static constexpr std::string_view LEGEND = "Legend";
    static constexpr std::string_view MYTHICAL = "Mythical";
    // The rarity order, lowest first.
    static constexpr std::array<std::string_view, 5> Range = {COMMON, RARE, EPIC, LEGEND, MYTHICAL};

    std::optional<ItemCount> SellReward;

    void Bind(const StaticData& static_data);

    // What three merged units of this type become: Common -> Rare -> Epic -> Legend; null otherwise.
    const UnitType* MergeType() const;
    bool CanMerge() const { return MergeType() != nullptr; }
    const UnitType* GetLowerType() const;
    // Index in Range; -1 for a code not listed.
    std::int32_t RangeNum() const;
    bool BetterThan(const UnitType& other) const { return other.RangeNum() < RangeNum(); }

    static const engine::json::Fields<UnitType>& JsonFields();
};

// The unit types; the unknown item is a type with id 0 and code "unknown".
class UnitTypes : public StaticCollectionCode<UnitType> {
public:
    UnitTypes();
    UnitTypes(RecordTable<UnitType> table, const StaticData* static_data);

    const UnitType* Common() const { return Cached(m_common, UnitType::COMMON); }
    const UnitType* Rare() const { return Cached(m_rare, UnitType::RARE); }
    const UnitType* Epic() const { return Cached(m_epic, UnitType::EPIC); }
    const UnitType* Legend() const { return Cached(m_legend, UnitType::LEGEND); }
    const UnitType* Mythical() const { return Cached(m_mythical, UnitType::MYTHICAL); }

private:
    const UnitType* Cached(const UnitType*& slot, std::string_view code) const {
        if (slot == nullptr) {
            slot = Get(code, true);
        }
        return slot;
    }

    mutable const UnitType* m_common = nullptr;
    mutable const UnitType* m_rare = nullptr;
    mutable const UnitType* m_epic = nullptr;
    mutable const UnitType* m_legend = nullptr;
    mutable const UnitType* m_mythical = nullptr;
};

// A rarity type's weights in the normal summon (record of "summon").
class SummonProbabilities : public StaticCollectionItem {
public:
    std::int32_t UnitTypeId = 0;
    float Value = 0.0f;
    float UpgradeValue = 0.0f;

    const UnitType* GetType() const;

    static const engine::json::Fields<SummonProbabilities>& JsonFields();

private:
    mutable const UnitType* m_type = nullptr;
};

class SummonsProbabilities : public StaticCollection<SummonProbabilities> {
public:
    SummonsProbabilities() : StaticCollection("SummonsProbabilities") {}
    SummonsProbabilities(RecordTable<SummonProbabilities> table, const StaticData* static_data)
        : StaticCollection("SummonsProbabilities", std::move(table), static_data) {}
};

} // namespace static_data
