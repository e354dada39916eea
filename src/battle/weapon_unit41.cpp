/*
 * Fires two kinds of skill shot and handles their landing, telling them apart by the skill pointer
 * the bullet carries. A main skill shot splashes once; another skill's shot starts pulses that go
 * on after the bullet has ended. In both cases the base class handles the bullet first, and the
 * monster it struck is left out of the area hits.
 */
#include "battle/weapon_unit41.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit41::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_skill2_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_skill_bullet_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_skill2_bullet_prefab = unit_template.BulletPath(SKILL2_BULLET);
    m_skill2_explosion = unit_template.EffectPath(SKILL2_EXPLOSION);
    m_skill_ult_explosion = unit_template.EffectPath(SKILL_ULT_EXPLOSION);
}

void WeaponUnit41::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_skill_ult = LookUpSkill(m_skill2_id);
}

engine::Promise<void> WeaponUnit41::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    // The order matters: the ultimate is tested, and spent, only when the main skill has not
    // fired.
    if (SkillFires(Skill())) {
        return AnimateThenShoot(UnitView::ATTACK2, m_skill_bullet_prefab, Skill());
    }
    if (SkillFires(m_skill_ult.get())) {
        // Spent as the attack begins, before the animation and the shot.
        unit.UseUltimate();
        return AnimateThenShoot(UnitView::ATTACK3, m_skill2_bullet_prefab, m_skill_ult.get());
    }
    return WeaponRangedView::Attack();
}

void WeaponUnit41::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(true) || monster == nullptr) {
        return;
    }
    // Read before the base handling, whose hit may kill the monster.
    const engine::Vector3 center = monster->GetTransform().Position();
    WeaponRangedView::OnBulletEnd(bullet, monster);
    const player::UserUnitSkill* skill = bullet.Skill();
    if (skill == nullptr) {
        return;
    }
    if (skill == Skill()) {
        AreaHit(center, skill->Range, skill, monster);
        PlayEffect(m_skill2_explosion, center);
        return;
    }
    const engine::Handle<MonsterView> except(monster);
    // A monster object can come back in a new life, so the handle alone does not identify the
    // monster that was struck; the life number is kept with it.
    const std::uint32_t except_life = monster->Life();
    // The skill belongs to this weapon: the pulses read it only while the weapon still exists.
    Pulses(skill->Count, skill->Interval, [center, skill, except, except_life](WeaponAbstractView& weapon) {
        // The cast holds because the pulses were started by a WeaponUnit41 and get that same
        // weapon back.
        static_cast<WeaponUnit41&>(weapon).UltPulse(center, *skill, except, except_life);
    });
    HoldEffect(m_skill_ult_explosion, center, m_skill_ult != nullptr ? m_skill_ult->Duration : skill->Duration);
}

void WeaponUnit41::UltPulse(engine::Vector3 center, const player::UserUnitSkill& skill,
                            engine::Handle<MonsterView> except, std::uint32_t except_life) {
    MonsterView* spared = except.Get();
    // If the struck monster had life 4 and the object now has life 5, it is a newcomer and takes
    // the pulse like the others.
    if (spared != nullptr && spared->Life() != except_life) {
        spared = nullptr;
    }
    AreaHit(center, skill.Range, &skill, spared);
}

} // namespace battle
