/*
 * Fires a separate bullet when the skill fires and, on arrival, decides between the skill's hit
 * and the plain one by comparing the skill pointer the bullet carries with the weapon's own.
 */
#include "battle/weapon_unit21.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit21::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_bullet_skill_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_skill_effect_prefab = unit_template.EffectPath(SKILL_EFFECT);
}

engine::Promise<void> WeaponUnit21::Attack() {
    return SkillShotAttack(UnitView::ATTACK2, m_bullet_skill_prefab);
}

void WeaponUnit21::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(false)) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    // A bullet whose skill is no longer the weapon's current one takes the base path too. Past
    // this test `skill` cannot be null, as it equals the bullet's non-null pointer.
    if (bullet.Skill() == nullptr || bullet.Skill() != skill) {
        WeaponRangedView::OnBulletEnd(bullet, monster);
        return;
    }
    if (skill->Range > 0.0f) {
        AreaHit(bullet.GetTransform().Position(), skill->Range, skill);
        if (const UnitView* unit = Unit()) {
            ParticleEffect(m_skill_effect_prefab, unit->GetTransform().Position());
        }
    } else if (monster != nullptr) {
        HitMonster(*monster, skill);
    }
}

} // namespace battle
