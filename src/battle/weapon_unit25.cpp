/*
 * Swaps the plain hit for an area hit around a point fixed at the attack's start when the skill
 * fires.
 */
#include "battle/weapon_unit25.h"

#include "battle/monster_view.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

engine::Promise<void> WeaponUnit25::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // Read before the animation and captured by value, so the area stays put even if the target
    // moves or dies meanwhile.
    const engine::Vector3 center = CurrentMonster()->GetTransform().Position();
    if (!SkillFires(Skill())) {
        return WeaponMeleeView::Attack();
    }
    engine::Handle<WeaponUnit25> self(this);
    return Unit()->AttackAnimation(UnitView::ATTACK).Then([self, center] {
        WeaponUnit25* weapon = self.Get();
        if (weapon == nullptr || weapon->Unit() == nullptr) {
            return;
        }
        const player::UserUnitSkill* skill = weapon->Skill();
        weapon->AreaHit(center, skill->Range, skill);
    });
}

} // namespace battle
