/*
 * Sells one side's in-battle upgrades and keeps the level and next price of each group. Init must
 * run first, as it creates the reactive values that Level and Cost dereference. Upgrade checks
 * price and level cap, then raises the level, takes the coins, raises the price and reports the
 * purchase to the summon weights, the statistics and the recording.
 */
#include "match/player_unit_upgrades.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/item_count_data.h"
#include "core/settings.h"
#include "match/summon_controller.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/items.h"
#include "static_data/static_data.h"
#include "static_data/unit_type.h"

#include <fmt/format.h>

namespace match {

// These names also go into the log and the recorded events, so a rename changes what their readers
// see.
const char* PlayerUnitUpgrades::GroupName(Type type) {
    switch (type) {
    case Type::COMMON_RARE:
        return "COMMON_RARE";
    case Type::EPIC:
        return "EPIC";
    case Type::LEGENDARY_MYTHIC:
        return "LEGENDARY_MYTHIC";
    case Type::SUMMON:
        return "SUMMON";
    }
    return "";
}

void PlayerUnitUpgrades::Init(battle::PlayerComponent& player, SummonController* summon) {
    m_player = &player;
    m_summon = summon;
    battle::PlayfieldView* playfield = player.Playfield();
    for (Type type : TYPES) {
        const std::size_t i = Index(type);
        // Calling Init again replaces these objects, and references handed out by Level and Cost
        // would then dangle.
        m_levels[i] = std::make_unique<engine::ReactiveProperty<int>>(1);
        const core::ItemCountData* base =
            playfield != nullptr ? playfield->Settings().GetBaseUnitUpgradeCost(type) : nullptr;
        // Kept apart from the cost, because a group without a base price gets cost 0, which any
        // balance would cover.
        m_priced[i] = base != nullptr;
        m_costs[i] = std::make_unique<engine::ReactiveProperty<std::int64_t>>(base != nullptr ? base->Count : 0);
        if (base == nullptr && playfield != nullptr) {
            core::GameLogger::error(fmt::format(
                "[PlayerUnitUpgrades] The settings give no base cost of the upgrade {0}: it cannot be bought",
                GroupName(type)));
        }
    }
}

const static_data::Item* PlayerUnitUpgrades::CoinItem(Type type) const {
    const battle::PlayfieldView* playfield = m_player != nullptr ? m_player->Playfield() : nullptr;
    if (playfield == nullptr) {
        return nullptr;
    }
    const core::ItemCountData* base = playfield->Settings().GetBaseUnitUpgradeCost(type);
    const static_data::Items& items = playfield->Static().Items();
    if (base == nullptr) {
        return nullptr;
    }
    // An item other than the wave coin, whatever it is, selects the special wave coin.
    return base->ItemId == (items.WaveCoin() != nullptr ? items.WaveCoin()->Id : -1) ? items.WaveCoin()
                                                                                     : items.WaveSpecialCoin();
}

bool PlayerUnitUpgrades::CanUpgrade(Type type) const {
    // An empty first slot means Init has not run, since it fills all four slots together.
    if (m_player == nullptr || m_levels[0] == nullptr || !m_priced[Index(type)]) {
        return false;
    }
    const auto* balance = m_player->GetCoinsReactive(CoinItem(type));
    return balance != nullptr && balance->Value() >= Cost(type).Value();
}

bool PlayerUnitUpgrades::CanUpgradeByMaxLevel(Type type) const {
    if (m_player == nullptr || m_player->Playfield() == nullptr || m_levels[0] == nullptr) {
        return false;
    }
    // With a maximum of 5, level 4 can still rise to 5 and level 5 is refused.
    return Level(type).Value() < m_player->Playfield()->Settings().GetMaxIngameUpgrade(type);
}

bool PlayerUnitUpgrades::Upgrade(Type type) {
    if (!CanUpgrade(type) || !CanUpgradeByMaxLevel(type)) {
        return false;
    }
    const std::size_t i = Index(type);
    // CanUpgradeByMaxLevel has already ruled out a null playfield.
    battle::PlayfieldView& playfield = *m_player->Playfield();
    m_levels[i]->SetValue(m_levels[i]->Value() + 1);
    const static_data::Item* coin = CoinItem(type);
    if (player::UserData* user = m_player->User(); user != nullptr && user->Items() != nullptr && coin != nullptr) {
        // Must come before the price rises, because the stored cost is still the one that was
        // checked. With 130 coins, a cost of 100 and a step of 50, 30 coins remain and the next
        // purchase costs 150.
        user->Items()->Set(coin, user->Items()->Get(coin) - m_costs[i]->Value());
    }
    m_costs[i]->SetValue(m_costs[i]->Value() + playfield.Settings().GetUnitUpgradeCostInc(type));
    if (type == Type::SUMMON && m_summon != nullptr) {
        for (const auto& [id, row] : playfield.Static().SummonsProbabilities().All()) {
            if (const static_data::UnitType* unit_type = row.GetType()) {
                // The row's value is added to the present weight, so repeated purchases build up:
                // a weight of 10 with a value of 2 is set to 12.
                m_summon->ChangeSummonProbability(*unit_type,
                                                  row.UpgradeValue + m_summon->SummonProbability(*unit_type));
            }
        }
    }
    if (playfield.HasStats()) {
        battle::GameStats& stats = playfield.Stats();
        battle::GameStatsBase::PlayerStats& side = m_player->IsCurrentPlayer() ? stats.Player : stats.Bot;
        side.SetUpgradeLevel(GroupName(type), m_levels[i]->Value());
    }
    if (playfield.Recording()) {
        const char* side = battle::PlayfieldView::SideName(*m_player);
        // The first text holds bare JSON members without enclosing braces; the second is the
        // readable form.
        playfield.Record(side, "upgrade", fmt::format(R"("group":"{}","level":{})", GroupName(type), m_levels[i]->Value()),
                         fmt::format("{} upgrade {} to {}", side, GroupName(type), m_levels[i]->Value()));
    }
    return true;
}

// Common and rare share one level, as do legend and mythical. The result is null before Init and
// for a rarity outside the groups, so callers must test it.
const engine::ReadOnlyReactiveProperty<int>*
PlayerUnitUpgrades::GetLevelByUnitType(const static_data::UnitType& type) const {
    if (m_levels[0] == nullptr) {
        return nullptr;
    }
    const std::string& code = type.ModelId;
    if (code == static_data::UnitType::COMMON || code == static_data::UnitType::RARE) {
        return m_levels[Index(Type::COMMON_RARE)].get();
    }
    if (code == static_data::UnitType::EPIC) {
        return m_levels[Index(Type::EPIC)].get();
    }
    if (code == static_data::UnitType::LEGEND || code == static_data::UnitType::MYTHICAL) {
        return m_levels[Index(Type::LEGENDARY_MYTHIC)].get();
    }
    return nullptr;
}

} // namespace match
