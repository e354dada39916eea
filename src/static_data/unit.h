#pragma once

#include "engine/json_fields.h"
#include "static_data/item_count.h"
#include "static_data/static_collection_code.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace static_data {

class Item;
class UnitLevelCost;
class UnitType;

enum class UnitAttackType : std::int32_t { NONE = 0, MELEE = 1, RANGED = 2 };

// One kind of defender (record of "units"); its code names its art. The resolved type is GetUnitType(), since the
// class UnitType shares the plain name.
class Unit : public StaticCollectionItemCode {
public:
    std::int32_t UnitTypeId = 0;
    float Damage = 0.0f;
    float PlusDamage = 0.0f;
    float UpgradeDamage = 0.0f;
    float AttackSpeed = 0.0f;
    float PlusAttackSpeed = 0.0f;
    float UpgradeAttackSpeed = 0.0f;
    float AttackRange = 0.0f;
    float MoveSpeed = 0.0f;
    float Mana = 0.0f;
    UnitAttackType AttackType = UnitAttackType::NONE;
    std::vector<std::int32_t> RecommendedPositions;
    std::optional<ItemCount> Price;
    std::vector<std::int32_t> NeedUnitIds;
    std::int32_t UnitItemId = 0;

    void Bind(const StaticData& static_data);

    const UnitType* GetUnitType() const;
    // One entry per listed id, in order (null where an id is missing); empty without a recipe.
    const std::vector<const Unit*>& NeedUnits() const;
    const UnitLevelCost* LevelCosts() const;
    // The price of reaching that collection level; null past the highest priced level.
    const std::vector<ItemCount>* GetLevelCost(std::int32_t next_level) const;
    const Item* Card() const;
    bool CanSummonByUser() const { return Card() != nullptr; }
    const Item* UnitItem() const;
    std::string TemplatePath() const { return "Units/" + ModelId; }
    std::string IconPath() const { return "img/icons/" + ModelId; }
    std::string Name() const;
    std::string Desc() const;

    static const engine::json::Fields<Unit>& JsonFields();

private:
    mutable const UnitType* m_type = nullptr;
    mutable std::optional<std::vector<const Unit*>> m_need_units;
    mutable const UnitLevelCost* m_level_costs = nullptr;
    mutable const Item* m_card = nullptr;
    mutable const Item* m_unit_item = nullptr;
};

class Units : public StaticCollectionCode<Unit> {
public:
    Units() : StaticCollectionCode("Units") {}
    Units(RecordTable<Unit> table, const StaticData* static_data)
        : StaticCollectionCode("Units", std::move(table), static_data) {}
};

// The prices of one unit's collection levels (record of "unit_level_cost"): entry k prices level k + 2.
class UnitLevelCost : public StaticCollectionItem {
public:
    std::int32_t UnitId = 0;
    std::vector<std::vector<ItemCount>> Cost;

    void Bind(const StaticData& static_data);

    const Unit* GetUnit() const;
    const std::vector<ItemCount>* GetPriceByLevel(std::int32_t level) const;

    static const engine::json::Fields<UnitLevelCost>& JsonFields();

private:
    mutable const Unit* m_unit = nullptr;
};

class UnitLevelCosts : public StaticCollection<UnitLevelCost> {
public:
    UnitLevelCosts() : StaticCollection("UnitLevelCosts") {}
    UnitLevelCosts(RecordTable<UnitLevelCost> table, const StaticData* static_data)
        : StaticCollection("UnitLevelCosts", std::move(table), static_data) {}
};

} // namespace static_data
