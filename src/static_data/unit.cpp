/*
 * Turns the ids held by unit and level cost records into pointers to other records. The lookups
 * run on first use through m_static, and their results stay in mutable members, so const getters
 * can fill them. Bind has to come first: without m_static these lookups find nothing. The two
 * types lean on each other: a Unit finds its UnitLevelCost by asking the records for their unit,
 * then takes its level prices and its card from there.
 */
#include "static_data/unit.h"

#include "foundation/game_hooks.h"
#include "static_data/static_data.h"

namespace static_data {

void Unit::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    // Price sits by value inside the record, so its binding is passed on from here; a unit without
    // a price skips this.
    if (Price) {
        Price->Bind(static_data);
    }
}

const UnitType* Unit::GetUnitType() const {
    if (m_type == nullptr && m_static != nullptr) {
        m_type = m_static->UnitTypes().Get(UnitTypeId, true);
    }
    return m_type;
}

const std::vector<const Unit*>& Unit::NeedUnits() const {
    // The optional tells a list not built yet from one built empty. A call before binding stores
    // the empty list for good, so bind first.
    if (!m_need_units) {
        std::vector<const Unit*> units;
        if (m_static != nullptr) {
            units.reserve(NeedUnitIds.size());
            for (std::int32_t id : NeedUnitIds) {
                units.push_back(m_static->Units().Get(id, true));
            }
        }
        m_need_units = std::move(units);
    }
    return *m_need_units;
}

const UnitLevelCost* Unit::LevelCosts() const {
    if (m_level_costs == nullptr && m_static != nullptr) {
        // The match is by address, so it works for the Unit stored in the collection, not for a
        // fresh copy. The first match wins. A failed search is not remembered, so the next call
        // scans again.
        for (const auto& [id, cost] : m_static->UnitLevelCosts().All()) {
            if (cost.GetUnit() == this) {
                m_level_costs = &cost;
                break;
            }
        }
    }
    return m_level_costs;
}

const std::vector<ItemCount>* Unit::GetLevelCost(std::int32_t next_level) const {
    const UnitLevelCost* costs = LevelCosts();
    return costs != nullptr ? costs->GetPriceByLevel(next_level) : nullptr;
}

const Item* Unit::Card() const {
    if (m_card == nullptr) {
        // Level 2 is the first priced level, Cost[0]. The card is the first resolved item there
        // that is not money1: a price of money1 followed by item X gives X.
        if (const auto* price = GetLevelCost(2)) {
            for (const auto& entry : *price) {
                const Item* item = entry.GetItem();
                if (item != nullptr && !item->IsMoney1()) {
                    m_card = item;
                    break;
                }
            }
        }
    }
    return m_card;
}

const Item* Unit::UnitItem() const {
    if (m_unit_item == nullptr && m_static != nullptr) {
        m_unit_item = m_static->Items().Get(UnitItemId, true);
    }
    return m_unit_item;
}

std::string Unit::Name() const {
    // The key uses the numeric Id, not ModelId: Id 12 asks for unit_12.
    return foundation::Localize("unit_" + std::to_string(Id));
}

std::string Unit::Desc() const {
    return foundation::Localize("unit_desc_" + std::to_string(Id));
}

const engine::json::Fields<Unit>& Unit::JsonFields() {
    static const auto fields = engine::json::Fields<Unit>()
                                   .Field("id", &Unit::Id)
                                   .Field("#id", &Unit::ModelId)
                                   .Field("type", &Unit::UnitTypeId)
                                   .Field("dmg", &Unit::Damage)
                                   .Field("pdmg", &Unit::PlusDamage)
                                   .Field("udmg", &Unit::UpgradeDamage)
                                   .Field("aspeed", &Unit::AttackSpeed)
                                   .Field("paspeed", &Unit::PlusAttackSpeed)
                                   .Field("uaspeed", &Unit::UpgradeAttackSpeed)
                                   .Field("r", &Unit::AttackRange)
                                   .Field("ms", &Unit::MoveSpeed)
                                   .Field("sp", &Unit::Mana)
                                   .Field("attack_type", &Unit::AttackType)
                                   .Field("recomended_pos", &Unit::RecommendedPositions)
                                   .Field("price", &Unit::Price)
                                   .Field("need_units", &Unit::NeedUnitIds)
                                   .Field("item", &Unit::UnitItemId);
    return fields;
}

void UnitLevelCost::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    for (auto& level : Cost) {
        for (auto& entry : level) {
            entry.Bind(static_data);
        }
    }
}

const Unit* UnitLevelCost::GetUnit() const {
    if (m_unit == nullptr && m_static != nullptr) {
        m_unit = m_static->Units().Get(UnitId, true);
    }
    return m_unit;
}

const std::vector<ItemCount>* UnitLevelCost::GetPriceByLevel(std::int32_t level) const {
    // Entry 0 prices level 2, so with three entries levels 2 to 4 map to 0 to 2, while levels 1
    // and 5 give null. Widening to 64 bits before subtracting keeps the lowest int32 from
    // overflowing.
    const std::int64_t index = static_cast<std::int64_t>(level) - 2;
    if (index < 0 || index >= static_cast<std::int64_t>(Cost.size())) {
        return nullptr;
    }
    return &Cost[static_cast<std::size_t>(index)];
}

const engine::json::Fields<UnitLevelCost>& UnitLevelCost::JsonFields() {
    static const auto fields = engine::json::Fields<UnitLevelCost>()
                                   .Field("id", &UnitLevelCost::Id)
                                   .Field("unit", &UnitLevelCost::UnitId)
                                   .Field("cost", &UnitLevelCost::Cost);
    return fields;
}

} // namespace static_data
