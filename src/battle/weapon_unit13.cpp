/*
 * Counts attacks up to the skill's Count and adds a forced critical hit each time that number is
 * reached.
 */
#include "battle/weapon_unit13.h"

#include "battle/monster_view.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit13::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    if (const player::UserUnitSkill* skill = Skill()) {
        m_crit_attack_count = skill->Count;
    }
}

engine::Promise<void> WeaponUnit13::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (m_crit_attack_count > 0) {
        ++m_current_attack;
        // With a Count of 3, the first two attacks only raise the counter; the third resets it to
        // 0 and adds the hit.
        if (m_current_attack >= m_crit_attack_count) {
            m_current_attack = 0;
            HitMonster(*CurrentMonster(), nullptr, true);
        }
    }
    return WeaponMeleeView::Attack();
}

} // namespace battle
