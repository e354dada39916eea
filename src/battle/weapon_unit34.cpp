/*
 * Adds splash damage to each valid bullet arrival on a monster. Attack fires the second skill's
 * own bullet when that skill fires and otherwise leaves the shot to the base class. OnBulletEnd
 * picks the skill for the splash, lets the base class deal with the target, then hits the
 * neighbours.
 */
#include "battle/weapon_unit34.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <vector>

namespace battle {

void WeaponUnit34::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_skill2_id = unit_template.ExtraSkillId(SKILL2);
    m_skill2_bullet_prefab = unit_template.BulletPath(SKILL2_BULLET);
    m_skill2_explosion = unit_template.EffectPath(SKILL2_EXPLOSION);
}

void WeaponUnit34::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_skill2 = LookUpSkill(m_skill2_id);
}

engine::Promise<void> WeaponUnit34::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // Only the second skill is tried here; when it does not fire, the base attack decides what to
    // shoot.
    if (!SkillFires(m_skill2.get())) {
        return WeaponRangedView::Attack();
    }
    return AnimateThenShoot(UnitView::ATTACK2, m_skill2_bullet_prefab, m_skill2.get());
}

void WeaponUnit34::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(true) || monster == nullptr) {
        return;
    }
    // A bullet without a skill borrows the main skill for its splash. If that is null too, the
    // base handling is all that happens.
    const player::UserUnitSkill* skill = bullet.Skill() != nullptr ? bullet.Skill() : Skill();
    if (skill == nullptr) {
        WeaponRangedView::OnBulletEnd(bullet, monster);
        return;
    }
    // Taken before the target is hit, so the splash and the explosion stay centred where it stood
    // even if it dies.
    const engine::Vector3 at = monster->GetTransform().Position();
    const std::vector<MonsterView*>& area = MonstersInArea(at, skill->Range, monster);
    // The splash is chosen before the target's hit, which may kill it and change the wave's list.
    const std::vector<engine::Handle<MonsterView>> splashed(area.begin(), area.end());
    WeaponRangedView::OnBulletEnd(bullet, monster);
    for (const engine::Handle<MonsterView>& handle : splashed) {
        if (MonsterView* other = handle.Get()) {
            HitMonster(*other, skill);
        }
    }
    // The skill is not null at this point, so a match also proves that m_skill2 can be
    // dereferenced.
    if (skill == m_skill2.get()) {
        HoldEffect(m_skill2_explosion, at, m_skill2->StunTime);
    }
}

} // namespace battle
