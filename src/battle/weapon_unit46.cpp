/*
 * Restores mana alongside attacking: to nearby units through the ultimate, or to the unit itself
 * when the main skill's shot is fired. Attack tries these in turn and leaves the rest to the base
 * ranged attack, animation included. The skill's projectile later comes back through OnBulletEnd,
 * which adds its explosion.
 */
#include "battle/weapon_unit46.h"

#include "battle/bullet_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"
#include "static_data/unit.h"

namespace battle {

void WeaponUnit46::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_skill_bullet_prefab = unit_template.BulletPath(SKILL_BULLET);
    m_skill_bullet_expl = unit_template.EffectPath(SKILL_BULLET_EXPLOSION);
}

// Looks up the id that Configure stored, so the order of the two calls matters.
void WeaponUnit46::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit46::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    engine::Handle<WeaponUnit46> self(this);
    if (SkillFires(m_ult_skill.get())) {
        // Spent before the animation; if the check after it fails, no mana is restored but the
        // ultimate is gone.
        unit.UseUltimate();
        return unit.AttackAnimation(UnitView::ATTACK3).Then([self] {
            WeaponUnit46* weapon = self.Get();
            if (weapon != nullptr && weapon->IsAttackValid(false)) {
                weapon->RestoreManaAround();
            }
        });
    }
    if (SkillFires(Skill())) {
        return unit.AttackAnimation(UnitView::ATTACK2).Then([self]() -> engine::Promise<void> {
            WeaponUnit46* weapon = self.Get();
            if (weapon == nullptr) {
                return engine::Promise<void>::Rejected(engine::Error());
            }
            engine::Promise<void> shot = weapon->Shoot(weapon->m_skill_bullet_prefab, weapon->Skill());
            // Given as soon as the shot is fired, without waiting for its promise, so the mana
            // does not depend on a hit.
            weapon->RestoreOwnMana();
            return shot;
        });
    }
    return WeaponRangedView::Attack();
}

void WeaponUnit46::RestoreManaAround() {
    PlayfieldView* playfield = Playfield();
    const player::UserUnitSkill* ult = m_ult_skill.get();
    if (playfield == nullptr || ult == nullptr || Unit() == nullptr) {
        return;
    }
    for (UnitViewBase* near : playfield->GetUnitsInRange(Unit()->GetTransform().Position(), ult->Range)) {
        if (auto* unit = dynamic_cast<UnitView*>(near)) {
            // RestoreMana takes a percentage, so the same setting gives more points to a unit with
            // a larger bar.
            unit->RestoreMana(ult->ManaRegenPrc);
        }
    }
}

void WeaponUnit46::RestoreOwnMana() {
    UnitView* unit = Unit();
    const player::UserUnitSkill* skill = Skill();
    if (unit == nullptr || skill == nullptr || unit->StaticUnit() == nullptr) {
        return;
    }
    const float capacity = unit->StaticUnit()->Mana;
    if (capacity > 0.0f) {
        // Turns points into the percentage RestoreMana expects: 15 points on a bar of 60 give 25.
        // The test above keeps a unit without a mana bar from causing a division by zero.
        unit->RestoreMana(skill->ManaRegenVal / capacity * 100.0f);
    }
}

void WeaponUnit46::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    WeaponRangedView::OnBulletEnd(bullet, monster);
    // Plain bullets may carry no skill, and the weapon may have none either; without the null test
    // those two nulls would match and show the explosion.
    if (bullet.Skill() != nullptr && bullet.Skill() == Skill()) {
        PlayEffect(m_skill_bullet_expl, bullet.GetTransform().Position());
    }
}

} // namespace battle
