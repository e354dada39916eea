/*
 * Swaps the plain hit for an area hit around the unit when the skill fires.
 */
#include "battle/weapon_unit23.h"

#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

engine::Promise<void> WeaponUnit23::Attack() {
    if (!IsAttackValid(false)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    if (!SkillFires(Skill())) {
        return WeaponMeleeView::Attack();
    }
    engine::Handle<WeaponUnit23> self(this);
    return Unit()->AttackAnimation(UnitView::ATTACK2).Then([self] {
        WeaponUnit23* weapon = self.Get();
        // Tested again because the battle may have changed during the animation. The area is
        // centred on the unit's position now, not at the attack's start.
        if (weapon == nullptr || !weapon->IsAttackValid(false)) {
            return;
        }
        const player::UserUnitSkill* skill = weapon->Skill();
        weapon->AreaHit(weapon->Unit()->GetTransform().Position(), skill->Range, skill, nullptr, true);
    });
}

} // namespace battle
