/*
 * Derives an artifact's bonus and next upgrade cost from its data and level, checks whether the
 * player can pay, and requests the upgrade. One cost lookup feeds both the getters and the checks,
 * so no cost means no upgrade. Upgrading changes nothing here: the server's answer goes to the
 * context's updater.
 */
#include "player/user_artifact.h"

#include "core/game_logger.h"
#include "network/operations/artifact_upgrade_operation.h"
#include "network/query_manager.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "static_data/artifact.h"
#include "static_data/item.h"

#include <fmt/format.h>
#include <limits>

namespace player {

void UserArtifact::Update(int32_t level) {
    m_level.SetValue(level);
    // Level 1 gives the plain bonus and each further level adds one step: with Bonus 10 and
    // UpgradeBonus 2.5, level 4 gives 17.5.
    m_value = m_data.Bonus + m_data.UpgradeBonus * static_cast<float>(level - 1);
}

const std::vector<static_data::ItemCount>* UserArtifact::GetUpgradeCost() const {
    // The top level has no next one (and Level + 1 would overflow).
    if (m_level.Value() == std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    return m_data.GetLevelCost(m_level.Value() + 1);
}

const static_data::ItemCount* UserArtifact::GetUpgradeMoney1() const {
    if (const auto* cost = GetUpgradeCost()) {
        for (const auto& entry : *cost) {
            const static_data::Item* item = entry.GetItem();
            if (item != nullptr && item->IsMoney1()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const static_data::ItemCount* UserArtifact::GetUpgradeCards() const {
    if (const auto* cost = GetUpgradeCost()) {
        for (const auto& entry : *cost) {
            const static_data::Item* item = entry.GetItem();
            // An entry whose item cannot be resolved counts as cards here, while GetUpgradeMoney1
            // skips it.
            if (item == nullptr || !item->IsMoney1()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool UserArtifact::CanUpgrade() const {
    const auto* cost = GetUpgradeCost();
    return m_is_owned && cost != nullptr && m_context.Checks().EnoughItems(cost, false, false);
}

bool UserArtifact::NeedAlarm() const {
    // Looks at the cards alone, so it can be true while CanUpgrade is false for want of money.
    return m_is_owned && GetUpgradeCost() != nullptr && m_context.Checks().EnoughItems(GetUpgradeCards(), false, false);
}

void UserArtifact::Upgrade() {
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        return;
    }
    // The callbacks run later, so they hold the context and a copy of the id instead of this
    // artifact; the context must outlive the request.
    PlayerContext& context = m_context;
    const int32_t id = m_data.Id;
    queries->RequestPromise(std::make_shared<network::ArtifactUpgradeOperation>(id))
        .Done([&context](
                  const std::shared_ptr<const network::BaseApiResponse>& answer) { context.Updater().Update(*answer); },
              [id](const engine::Error& error) {
                  core::GameLogger::warning(
                      fmt::format("[UserArtifact] upgrading artifact {} failed: {}", id, error.ToString()));
              });
}

} // namespace player
