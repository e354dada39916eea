#pragma once

#include "battle/player_unit_upgrades_base.h"
#include "core/unit_upgrade_group.h"
#include "engine/reactive_property.h"

#include <array>
#include <cstdint>
#include <memory>

namespace battle {
class PlayerComponent;
}
namespace static_data {
class Item;
}

namespace match {

class SummonController;

// One side's in-battle upgrades, a component on the side's object: a level per group (starting at 1) that rises by
// one per purchase, and the price of the next purchase, which rises by the group's step (the summon group's price
// stays). A group's currency is the item of its base price: wave coins for the wave coin, special wave coins for
// anything else. A group without a base price in the settings cannot be bought (logged once).
class PlayerUnitUpgrades : public battle::PlayerUnitUpgradesBase {
public:
    using Type = core::UnitUpgradeGroup;
    static constexpr std::array<Type, 4> TYPES = {Type::COMMON_RARE, Type::EPIC, Type::LEGENDARY_MYTHIC, Type::SUMMON};

    // `summon` receives the summon group's weight rises; it may be null.
    void Init(battle::PlayerComponent& player, SummonController* summon);

    bool CanUpgrade(Type type) const;
    bool CanUpgradeByMaxLevel(Type type) const;
    bool Upgrade(Type type);
    const engine::ReadOnlyReactiveProperty<int>* GetLevelByUnitType(const static_data::UnitType& type) const override;
    std::int64_t GetNeedCoinsToUpgrade(Type type) const { return Cost(type).Value(); }

    const engine::ReadOnlyReactiveProperty<int>& Level(Type type) const { return *m_levels[Index(type)]; }
    const engine::ReadOnlyReactiveProperty<std::int64_t>& Cost(Type type) const { return *m_costs[Index(type)]; }
    // The upgrade group's name in the battle statistics.
    static const char* GroupName(Type type);

private:
    static std::size_t Index(Type type) { return static_cast<std::size_t>(type) - 1; }
    const static_data::Item* CoinItem(Type type) const;

    battle::PlayerComponent* m_player = nullptr;
    SummonController* m_summon = nullptr;
    std::array<std::unique_ptr<engine::ReactiveProperty<int>>, 4> m_levels;
    std::array<std::unique_ptr<engine::ReactiveProperty<std::int64_t>>, 4> m_costs;
    std::array<bool, 4> m_priced{};
};

} // namespace match
