#pragma once

#include "engine/reactive_property.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <vector>

namespace static_data {
class Artifact;
}

namespace player {

class PlayerContext;

// A player's record of one static artifact: ownership, level and the bonus at that level.
class UserArtifact {
public:
    UserArtifact(PlayerContext& context, const static_data::Artifact& data) : m_context(context), m_data(data) {}
    UserArtifact(const UserArtifact&) = delete;
    UserArtifact& operator=(const UserArtifact&) = delete;

    const static_data::Artifact& Data() const { return m_data; }
    const engine::ReadOnlyReactiveProperty<int32_t>& Level() const { return m_level; }
    bool IsOwned() const { return m_is_owned; }
    // "bonus" + "upgrade_bonus" x (level - 1); 0 until the first update.
    float Value() const { return m_value; }

    // Once owned, always owned.
    void SetOwned() { m_is_owned = true; }
    void Update(int32_t level);

    // The cost of the next level; null past the last one.
    const std::vector<static_data::ItemCount>* GetUpgradeCost() const;
    const static_data::ItemCount* GetUpgradeMoney1() const;
    const static_data::ItemCount* GetUpgradeCards() const;
    bool CanUpgrade() const;
    // Owned, a next level exists and the current player holds its cards; false without a next level.
    bool NeedAlarm() const;
    // "artifact_upgrade" with the input lock; the answer is applied.
    void Upgrade();

private:
    PlayerContext& m_context;
    const static_data::Artifact& m_data;
    engine::ReactiveProperty<int32_t> m_level{1};
    bool m_is_owned = false;
    float m_value = 0.0f;
};

} // namespace player
