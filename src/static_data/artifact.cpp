/*
 * Resolves an artifact's upgrade prices, its card item and its localized texts from the loaded
 * record. Bind hands the static data to the price entries, and the card is then found from the
 * first price list and cached. Texts are looked up by keys built from the numeric id, not from the
 * code.
 */
#include "static_data/artifact.h"

#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"
#include "static_data/decimal_text.h"
#include "static_data/static_data.h"

#include <algorithm>

namespace static_data {

void Artifact::Bind(const StaticData& static_data) {
    StaticCollectionItem::Bind(static_data);
    for (auto& level : Cost) {
        for (auto& entry : level) {
            entry.Bind(static_data);
        }
    }
}

// Prices start at level 2, which is Cost[0], so level 5 reads Cost[3]. The subtraction is done in
// 64 bits so that a very low level cannot overflow. The pointer refers into Cost and lasts only as
// long as that list is unchanged.
const std::vector<ItemCount>* Artifact::GetPriceByLevel(std::int32_t level) const {
    const std::int64_t index = static_cast<std::int64_t>(level) - 2;
    if (index < 0 || index >= static_cast<std::int64_t>(Cost.size())) {
        return nullptr;
    }
    return &Cost[static_cast<std::size_t>(index)];
}

const std::vector<ItemCount>* Artifact::GetLevelCost(std::int32_t next_level) const {
    return GetPriceByLevel(std::max(2, next_level));
}

// Takes the first entry of the level 2 price that resolves to an item and is not money 1. Only a
// found item is cached; while none is found, each call searches again.
const Item* Artifact::Card() const {
    if (m_card == nullptr) {
        if (const auto* price = GetPriceByLevel(2)) {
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

std::string Artifact::Name() const {
    return foundation::Localize("artifact_" + std::to_string(Id));
}

// With an upgrade bonus of 0.5, level 4 appends "(+1.5)" to the base bonus. The base goes through
// the kilo format, the increase through DecimalText.
std::string Artifact::Desc(std::int32_t level) const {
    const std::string increase =
        foundation::TextFormatting::GetColoredText("(+" + DecimalText(GetUpgradeBonus(level)) + ")", PARAM_COLOR);
    return foundation::Localize("artifact_desc_" + std::to_string(Id),
                                {foundation::TextFormatting::ToKiloFormat(Bonus) + increase});
}

std::string Artifact::Desc2() const {
    return foundation::Localize("artifact_desc2_" + std::to_string(Id));
}

const engine::json::Fields<Artifact>& Artifact::JsonFields() {
    static const auto fields = engine::json::Fields<Artifact>()
                                   .Field("id", &Artifact::Id)
                                   .Field("#id", &Artifact::ModelId)
                                   .Field("bonus", &Artifact::Bonus)
                                   .Field("upgrade_bonus", &Artifact::UpgradeBonus)
                                   .Field("cost", &Artifact::Cost);
    return fields;
}

} // namespace static_data
