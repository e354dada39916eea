/*
 * Answers questions about one item record: which unit, artifact or drop it stands for, how much of
 * it the player owns, and which texts and icon show it. Links are stored as ids or codes and
 * resolved through m_static, so they yield null until static data is set. Player queries go one
 * step further, from m_static to its PlayerState, and fall back to 0, false or null without one.
 * The unit, the artifact and the count formula are kept after first use in mutable fields, which
 * lets the const accessors fill them.
 */
#include "static_data/item.h"

#include "foundation/game_hooks.h"
#include "static_data/artifact.h"
#include "static_data/item_count_formula.h"
#include "static_data/player_state.h"
#include "static_data/static_data.h"

#include <algorithm>
#include <fmt/format.h>

namespace static_data {

const std::vector<std::string>& Item::TimeItems() {
    static const std::vector<std::string> codes;
    return codes;
}

// The pointer found first is kept and returned from then on, so UnitId and the static data must be
// final before the first call. A null result is not kept and is looked up again next time.
const Unit* Item::GetUnit() const {
    if (UnitId <= 0 || m_static == nullptr) {
        return nullptr;
    }
    if (m_unit == nullptr) {
        m_unit = m_static->Units().Get(UnitId, true);
    }
    return m_unit;
}

const Artifact* Item::GetArtifact() const {
    if (ArtifactId <= 0 || m_static == nullptr) {
        return nullptr;
    }
    if (m_artifact == nullptr) {
        m_artifact = m_static->Artifacts().Get(ArtifactId, true);
    }
    return m_artifact;
}

// Unlike the unit and the artifact, the drop is looked up anew on each call.
const Drop* Item::GetDrop() const {
    if (DropId <= 0 || m_static == nullptr) {
        return nullptr;
    }
    return m_static->Drops().GetDrop(DropId);
}

bool Item::IsMoney1() const {
    return m_static != nullptr && m_static->Items().Money1() == this;
}

// Compares addresses, so a copy of the mythic item does not count as mythic.
bool Item::IsMythicStone() const {
    return m_static != nullptr && m_static->Items().Mythic() == this;
}

const Item* Item::TimeItem() const {
    if (!HasTimeItem() || m_static == nullptr) {
        return nullptr;
    }
    // HasTimeItem has already ruled out an unset optional, which makes the dereference valid.
    return m_static->Items()[*TimeItemId];
}

bool Item::IsTimeItem() const {
    const auto& codes = TimeItems();
    return std::find(codes.begin(), codes.end(), ModelId) != codes.end();
}

bool Item::IsEternalBoostAdd() const {
    const auto& codes = TimeItems();
    return TimeItemId && std::find(codes.begin(), codes.end(), *TimeItemId) != codes.end();
}

bool Item::IsTimerActive() const {
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    // The amount is read as an end time in seconds. An end equal to the server's now still counts
    // as active: with now at 1000, an amount of 1000 passes and 999 does not.
    return player != nullptr && player->ItemAmount(*this) >= player->ServerNowSeconds();
}

std::string Item::Name() const {
    return foundation::Localize("item_" + std::to_string(Id));
}

std::string Item::GetDescription(const std::vector<std::string>& parameters) const {
    return foundation::Localize("item_desc_" + std::to_string(Id), parameters);
}

std::string Item::IconPath() const {
    // An icon override that is present but empty falls back to the code in ModelId.
    return "img/icons/" + (IconReplace && !IconReplace->empty() ? *IconReplace : ModelId);
}

const ItemCountFormula* Item::GetItemCountFormula() const {
    if (!Formula || Formula->empty()) {
        return nullptr;
    }
    if (!m_formula) {
        // The formula takes this item's id and static data pointer at this moment, so a formula
        // built before the static data is set stays without it. Copies of the item made afterwards
        // share the same formula object.
        m_formula = std::make_shared<ItemCountFormula>(this, *Formula);
    }
    return m_formula.get();
}

ItemCount Item::CreateItemCount(std::int64_t count) const {
    return ItemCount(this, count);
}

std::int64_t Item::UserAmount() const {
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    return player != nullptr ? player->ItemAmount(*this) : 0;
}

ItemCount Item::UserItemCount() const {
    return CreateItemCount(UserAmount());
}

// Null without a player, so callers must check before they subscribe.
const engine::ReadOnlyReactiveProperty<std::int64_t>* Item::UserReactive() const {
    PlayerState* player = m_static != nullptr ? m_static->Player() : nullptr;
    return player != nullptr ? player->ObserveItem(*this) : nullptr;
}

std::string Item::ToString() const {
    return fmt::format("Item {} [{}]", ModelId, Id);
}

const engine::json::Fields<Item>& Item::JsonFields() {
    using engine::json::Opt;
    static const auto fields = engine::json::Fields<Item>()
                                   .Field("id", &Item::Id)
                                   .Field("#id", &Item::ModelId)
                                   .Field("type", &Item::Type)
                                   .Field("val", &Item::Value)
                                   .Field("level", &Item::NeedLevel)
                                   .Field("icon", &Item::IconReplace)
                                   .Field("time_item", &Item::TimeItemId)
                                   .Field("other_panel_level", &Item::NeedLocatedInOtherResourcePanelLevel)
                                   .Field("unit", &Item::UnitId)
                                   .Field("artifact", &Item::ArtifactId)
                                   .Field("drop", &Item::DropId)
                                   .Field("formula", &Item::Formula);
    return fields;
}

} // namespace static_data
