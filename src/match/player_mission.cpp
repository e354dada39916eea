/*
 * Keeps a mission's progress and pays its reward. An event reaches a subclass's callback, which
 * calls AddProgress or SetProgress; that publishes the progress and runs Check, which compares it
 * with the subclass's Max. The side is held through a handle that can turn null, so it is tested
 * before use.
 */
#include "match/player_mission.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "match/abilities_controller.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/mission.h"
#include "static_data/static_data.h"
#include "static_data/unit_type.h"

namespace match {

PlayerMission::PlayerMission(const static_data::Mission& data, battle::PlayerComponent& player,
                             const AbilitiesController* abilities)
    : m_data(data), m_player(&player), m_abilities(abilities) {}

PlayerMission::~PlayerMission() {
    m_subscriptions.Dispose();
}

std::int32_t PlayerMission::Param(std::size_t index) const {
    return index < m_data.Params.size() ? m_data.Params[index] : 0;
}

// Reads base state alone, so a subclass may call it while initialising its own members.
const static_data::UnitType* PlayerMission::GetUnitType() const {
    battle::PlayerComponent* side = Player();
    if (m_data.Params.empty() || side == nullptr || side->Playfield() == nullptr) {
        return nullptr;
    }
    const static_data::UnitTypes& types = side->Playfield()->Static().UnitTypes();
    switch (m_data.Params[0]) {
    case 0:
        return types.Common();
    case 1:
        return types.Rare();
    case 2:
        return types.Epic();
    case 3:
        return types.Legend();
    default:
        return nullptr;
    }
}

void PlayerMission::SetProgress(std::int32_t progress) {
    if (m_completed.Value()) {
        return;
    }
    m_progress.SetValue(progress);
    Check();
}

void PlayerMission::Check() {
    if (!m_valid || Max() <= 0 || m_completed.Value() || m_progress.Value() < Max()) {
        return;
    }
    // Set before anything is paid: the coins added below can raise a balance that a collect
    // mission watches, and a nested Check must find this mission closed or it would pay twice. If
    // the side is gone, the mission completes without a reward.
    m_completed.SetValue(true);
    battle::PlayerComponent* side = Player();
    if (side == nullptr) {
        return;
    }
    if (m_data.Reward && side->User() != nullptr && side->User()->Items() != nullptr) {
        side->User()->Items()->AddItems(*m_data.Reward);
    }
    if (m_abilities != nullptr && m_abilities->WaveSpecialForMission.Value() > 0.0f) {
        side->AddWaveSpecialCoins(m_abilities->WaveSpecialForMission.Value());
    }
}

} // namespace match
