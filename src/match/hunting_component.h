#pragma once

#include "battle/hunting_component_base.h"
#include "engine/reactive_property.h"

#include <cstddef>
#include <limits>

namespace battle {
class MonsterView;
class PlayerComponent;
} // namespace battle
namespace static_data {
class Monster;
}

namespace match {

// The hunt offers of one side: the hunt monsters of the settings, one at a time in their order. An offer waits
// until the side accepts it; the accepted monster walks the side's path until its deadline. When it dies both
// sides get its reward; when it dies or escapes, the next offer follows after the pause. Times are battle seconds
// (the playfield's clock, which the hunt monsters' deadlines are measured on).
class HuntingComponent : public battle::HuntingComponentBase {
public:
    // The next offer time while an offer waits or a hunt monster is on the field.
    static constexpr float NO_OFFER_TIME = std::numeric_limits<float>::max();

    // The first offer comes HuntStartDelay seconds after this call.
    void Init(battle::PlayerComponent& player);
    void Tick(float dt) override;
    // Accepts the current offer: spawns it on the side's path with its deadline; none without an offer or when no
    // monster could be spawned.
    battle::MonsterView* GenerateMonster();

    const engine::ReadOnlyReactiveProperty<const static_data::Monster*>& CurrentHuntMonster() const {
        return m_current_hunt_monster;
    }
    float NextOfferTime() const { return m_next_offer_time; }
    std::size_t NextIndex() const { return m_index; }

private:
    float Now() const;
    void ScheduleNextOffer();
    void OnHuntMonsterDied(const static_data::Monster& monster);

    battle::PlayerComponent* m_player = nullptr;
    engine::ReactiveProperty<const static_data::Monster*> m_current_hunt_monster{nullptr};
    float m_next_offer_time = NO_OFFER_TIME;
    std::size_t m_index = 0;
};

} // namespace match
