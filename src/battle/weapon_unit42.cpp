/*
 * Fires an ultimate shot that splashes once and a main skill shot that pulses, both resolved in
 * OnBulletEnd. The skill carried by the bullet selects the branch: none means base handling alone,
 * the main skill means pulses, and anything else is treated as the ultimate. The centre and radius
 * are read before the base class handles the bullet.
 */
#include "battle/weapon_unit42.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit42::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_skill_bullet_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_ult_skill_bullet_prefab = unit_template.BulletPath(ULT_SKILL_BULLET);
    m_skill_explosion_prefab = unit_template.EffectPath(SKILL_EXPLOSION);
    m_ult_skill_explosion_prefab = unit_template.EffectPath(ULT_SKILL_EXPLOSION);
}

void WeaponUnit42::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit42::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    // Tested first, so when both skills could fire the ultimate wins and the main skill is not
    // tested in that attack.
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        return AnimateThenShoot(UnitView::ATTACK2, m_ult_skill_bullet_prefab, m_ult_skill.get());
    }
    if (SkillFires(Skill())) {
        return AnimateThenShoot(UnitView::ATTACK3, m_skill_bullet_prefab, Skill());
    }
    return WeaponRangedView::Attack();
}

void WeaponUnit42::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(true) || monster == nullptr) {
        return;
    }
    const engine::Vector3 center = monster->GetTransform().Position();
    const player::UserUnitSkill* skill = bullet.Skill();
    // Zero only stands in for a bullet without a skill, which returns before the radius is used.
    const float radius = skill != nullptr ? skill->Range : 0.0f;
    WeaponRangedView::OnBulletEnd(bullet, monster);
    if (skill == nullptr) {
        return;
    }
    if (skill == Skill()) {
        const engine::Handle<MonsterView> except(monster);
        // The life number is kept beside the handle because a monster object may return in a new
        // life.
        const std::uint32_t except_life = monster->Life();
        // The skill belongs to this weapon: the pulses read it only while the weapon still exists.
        Pulses(skill->Count, skill->Interval, [center, radius, skill, except, except_life](WeaponAbstractView& weapon) {
            MonsterView* spared = except.Get();
            // Spares the struck monster only while it is still in the same life; if it is gone or
            // has a new life, null is passed and nobody is spared.
            weapon.AreaHit(center, radius, skill, spared != nullptr && spared->Life() == except_life ? spared : nullptr);
        });
        // The held effect sits where the bullet ended, while the pulses are centred on the struck
        // monster's position.
        HoldEffect(m_skill_explosion_prefab, bullet.GetTransform().Position(), skill->Duration);
        return;
    }
    AreaHit(center, radius, skill, monster);
    // The effect follows the current target, which need not be the monster that was struck; with
    // no current target none is played.
    if (MonsterView* target = CurrentMonster()) {
        PlayEffect(m_ult_skill_explosion_prefab, target->GetTransform().Position());
    }
}

} // namespace battle
