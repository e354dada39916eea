#pragma once

#include "battle/weapon_melee_view.h"

#include <cstdint>

namespace battle {

// Model 13: melee; every "Count"-th attack adds a hit forced to be critical, at the attack's start, to the plain
// hit half a period later. The count starts afresh with every new unit.
class WeaponUnit13 : public WeaponMeleeView {
public:
    void Init(UnitView& unit) override;
    engine::Promise<void> Attack() override;

    std::int32_t CritAttackCount() const { return m_crit_attack_count; }
    std::int32_t CurrentAttack() const { return m_current_attack; }

private:
    std::int32_t m_crit_attack_count = 0;
    std::int32_t m_current_attack = 0;
};

} // namespace battle
