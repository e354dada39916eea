/*
 * Links unit types to their neighbours on a fixed ladder: COMMON, RARE, EPIC, LEGEND. One method
 * steps up and another down, both choosing by ModelId and fetching the neighbour from the
 * collection of the bound StaticData. The collection's constructors also register an item coded
 * unknown, and summon probability records look up their type on first use.
 */
#include "static_data/unit_type.h"

#include "static_data/static_data.h"

#include <algorithm>

namespace static_data {

void UnitType::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    if (SellReward) {
        SellReward->Bind(static_data);
    }
}

const UnitType* UnitType::MergeType() const {
    if (m_static == nullptr) {
        return nullptr;
    }
    const auto& types = m_static->UnitTypes();
    if (ModelId == COMMON) {
        return types.Rare();
    }
    if (ModelId == RARE) {
        return types.Epic();
    }
    if (ModelId == EPIC) {
        return types.Legend();
    }
    // LEGEND has no step above it and a code outside the ladder has no neighbours, so both end
    // here with null.
    return nullptr;
}

const UnitType* UnitType::GetLowerType() const {
    if (m_static == nullptr) {
        return nullptr;
    }
    const auto& types = m_static->UnitTypes();
    if (ModelId == RARE) {
        return types.Common();
    }
    if (ModelId == EPIC) {
        return types.Rare();
    }
    if (ModelId == LEGEND) {
        return types.Epic();
    }
    return nullptr;
}

std::int32_t UnitType::RangeNum() const {
    auto it = std::find(Range.begin(), Range.end(), ModelId);
    // The position counts from 0: a code found third in Range gives 2, and one that is not listed
    // gives -1.
    return it == Range.end() ? -1 : static_cast<std::int32_t>(it - Range.begin());
}

const engine::json::Fields<UnitType>& UnitType::JsonFields() {
    static const auto fields = engine::json::Fields<UnitType>()
                                   .Field("id", &UnitType::Id)
                                   .Field("#id", &UnitType::ModelId)
                                   .Field("sell", &UnitType::SellReward);
    return fields;
}

UnitTypes::UnitTypes() : StaticCollectionCode("UnitTypes") {
    UnitType unknown;
    unknown.ModelId = "unknown";
    SetUnknownItem(std::move(unknown));
}

UnitTypes::UnitTypes(RecordTable<UnitType> table, const StaticData* static_data)
    : StaticCollectionCode("UnitTypes", std::move(table), static_data) {
    UnitType unknown;
    unknown.ModelId = "unknown";
    // Binding comes before the move, since the local is handed to the collection right after; with
    // a null static_data the item stays unbound.
    if (static_data != nullptr) {
        unknown.Bind(*static_data);
    }
    SetUnknownItem(std::move(unknown));
}

const UnitType* SummonProbabilities::GetType() const {
    // Before binding the answer is null and nothing is stored, so a later call can still succeed;
    // once found, the pointer is reused.
    if (m_type == nullptr && m_static != nullptr) {
        m_type = m_static->UnitTypes().Get(UnitTypeId, true);
    }
    return m_type;
}

const engine::json::Fields<SummonProbabilities>& SummonProbabilities::JsonFields() {
    static const auto fields = engine::json::Fields<SummonProbabilities>()
                                   .Field("id", &SummonProbabilities::Id)
                                   .Field("type", &SummonProbabilities::UnitTypeId)
                                   .Field("init", &SummonProbabilities::Value)
                                   .Field("upgrade", &SummonProbabilities::UpgradeValue);
    return fields;
}

} // namespace static_data
