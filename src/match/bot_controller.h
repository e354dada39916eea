#pragma once

#include "battle/bot_controller_base.h"
#include "match/time_delay_checker.h"

#include <array>
#include <vector>

namespace battle {
class PlayerComponent;
class UnitPositionView;
class UnitViewBase;
} // namespace battle
namespace static_data {
class UnitType;
}

namespace match {

class PlayerUnitUpgrades;
class SummonController;

enum class BotStrategy {
    UNIT_GENERATION = 0,
    UPGRADE_MYTHIC = 1,
};

// Plays the partner's side: once a second it sells a Common unit when the side is full, summons when it can pay,
// spends its surplus by its strategy (gambles for rarer units, or upgrades of the Legend and Mythical group),
// accepts hunt offers, merges by moving equal units together or else arranges melee and ranged units on their
// recommended cells; every two seconds it summons a mythic unit whose recipe is complete instead. The timers run on
// the battle clock, which stands still while the battle is paused.
class BotController : public battle::BotControllerBase {
public:
    static constexpr double DELAY = 1.0;
    static constexpr double MYTHIC_DELAY = 2.0;
    static constexpr float UPGRADE_MYTHIC_CHANCE = 0.5f;

    // Binds the side with its summon rules and upgrades (found on the side's object).
    void Init(battle::PlayerComponent& player);
    void Tick(float dt) override;
    void GetBossReward(const std::vector<static_data::Wave::BonusType>& bonuses) override;

    BotStrategy Strategy() const { return m_strategy; }
    void ChangeStrategySpecialWaveCoin();
    // Moves one misplaced melee group, else one misplaced ranged group, onto a recommended cell; false when none
    // could move.
    bool CheckRecommendedPositions();

private:
    bool MoveOneOf(const std::vector<battle::UnitPositionView*>& cells);
    void SellRandomCommon();
    void RunStrategy();

    battle::PlayerComponent* m_player = nullptr;
    SummonController* m_summon = nullptr;
    PlayerUnitUpgrades* m_upgrades = nullptr;
    std::array<const static_data::UnitType*, 3> m_summon_types{};
    BotStrategy m_strategy = BotStrategy::UNIT_GENERATION;
    TimeDelayChecker m_delay_checker{DELAY};
    TimeDelayChecker m_mythic_delay_checker{MYTHIC_DELAY};
    std::vector<battle::UnitViewBase*> m_units_scratch;
    std::vector<battle::UnitPositionView*> m_melee_scratch;
    std::vector<battle::UnitPositionView*> m_ranged_scratch;
    std::vector<battle::UnitPositionView*> m_targets_scratch;
};

} // namespace match
