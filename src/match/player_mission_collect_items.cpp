/*
 * Adds up the rises of one coin balance by comparing each new value with the previous one. The
 * first parameter picks the balance and the second is the target.
 */
#include "match/player_mission_collect_items.h"

#include "battle/player_component.h"
#include "static_data/mission.h"

#include <algorithm>

namespace match {

PlayerMissionCollectItems::PlayerMissionCollectItems(const static_data::Mission& data, battle::PlayerComponent& player,
                                                     const AbilitiesController* abilities)
    : PlayerMission(data, player, abilities) {
    const engine::ReadOnlyReactiveProperty<std::int64_t>* balance =
        Param(0) == 0 ? player.WaveCoinReactive() : player.WaveSpecialCoinReactive();
    if (balance == nullptr) {
        return;
    }
    // Taken before subscribing, so coins already held don't count.
    m_last_item_count = balance->Value();
    m_subscriptions.Add(balance->Subscribe([this](std::int64_t value) { OnBalance(value); }));
}

std::int32_t PlayerMissionCollectItems::Max() const {
    return Param(1);
}

void PlayerMissionCollectItems::OnBalance(std::int64_t balance) {
    if (balance > m_last_item_count && !Completed().Value()) {
        // Summed in 64 bits and capped at Max before narrowing: from 100 to 130 coins with
        // progress 20 and Max 40 gives 50, stored as 40.
        const std::int64_t progress = static_cast<std::int64_t>(Progress().Value()) + (balance - m_last_item_count);
        SetProgress(static_cast<std::int32_t>(std::min<std::int64_t>(Max(), progress)));
    }
    // Falls are stored too, so coins regained after spending count again.
    m_last_item_count = balance;
}

} // namespace match
