#pragma once

#include "battle/bot_controller_base.h"
#include "match/time_delay_checker.h"

#include <vector>

namespace battle {
class PlayerComponent;
class UnitPositionView;
class UnitViewBase;
} // namespace battle
namespace match {
class HuntingComponent;
class PlayerUnitUpgrades;
class SummonController;
} // namespace match

namespace app {

// Stands in for the person on the player's side of a headless battle, playing as a sensible player would, twice a
// second of battle time: it summons a mythic unit whose recipe is complete; merges equal units, the lowest rarity
// first; summons while under the unit limit; gambles its special coins for rare units while it has room, or, when
// it holds Legend or Mythical units, buys their upgrade; when full, upgrades the groups its units belong to with
// its wave coins, or sells its weakest lone unit to make room when a summon is affordable; in a boss wave keeps a cell
// free for the boss reward; and accepts a hunt only when the hunt cannot outlast a boss wave. The boss rewards are
// taken in their window, by the auto-pilot.
class PlayerBot : public battle::BotControllerBase {
public:
    static constexpr double DELAY = 0.5;

    void Init(battle::PlayerComponent& player);
    void Tick(float dt) override;

private:
    bool SummonMythic();
    bool Merge();
    bool Gamble();
    bool CanGamble() const;
    bool UpgradeWithWaveCoins();
    bool SellWeakestLoneUnit();
    void ConsiderHunt();
    bool InBossWave() const;

    battle::PlayerComponent* m_player = nullptr;
    match::SummonController* m_summon = nullptr;
    match::PlayerUnitUpgrades* m_upgrades = nullptr;
    match::HuntingComponent* m_hunting = nullptr;
    match::TimeDelayChecker m_delay{DELAY};
    std::vector<battle::UnitViewBase*> m_units_scratch;
};

} // namespace app
