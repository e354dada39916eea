/*
 * Filters the side's summon attempts by rarity and by outcome, and adds a point for each that
 * passes both. The rarity comes from the first parameter and the outcome from the mission's model
 * id; both are fixed at construction.
 */
#include "match/player_mission_summon_try.h"

#include "battle/player_component.h"
#include "static_data/mission.h"

namespace match {

namespace {

std::optional<bool> NeedSuccessOf(const static_data::Mission& data) {
    using static_data::Mission;
    if (data.ModelId == Mission::GAMBLE_FAIL || data.ModelId == Mission::GAMBLE_LEGENDARY_FAILED) {
        return false;
    }
    if (data.ModelId == Mission::GAMBLE_LEGENDARY_SUCCEEDED) {
        return true;
    }
    return std::nullopt;
}

} // namespace

PlayerMissionSummonTry::PlayerMissionSummonTry(const static_data::Mission& data, battle::PlayerComponent& player,
                                               const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities), m_unit_type(GetUnitType()), m_need_success(NeedSuccessOf(data)) {
    m_subscriptions.Add(player.OnSummonTryEvent().Subscribe([this](const battle::PlayerComponent::SummonTry& attempt) {
        // No rarity means no filter here, so the mission stays valid without one.
        if (m_unit_type != nullptr && attempt.type != m_unit_type) {
            return;
        }
        // The first test asks whether an outcome is required, not what it is: a required false
        // lets failures through and skips successes.
        if (m_need_success && *m_need_success != attempt.success) {
            return;
        }
        AddProgress(1);
    }));
}

std::int32_t PlayerMissionSummonTry::Max() const {
    return Param(1);
}

} // namespace match
