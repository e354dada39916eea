/*
 * Picks between the ultimate, the main skill and the base ranged attack, then adds the chosen
 * skill's extra effect when its bullet ends. Configure stores ids and effect paths from the
 * template and Init turns those ids into skill objects, so Configure has to run first. Attack
 * sends the skill pointer along with the shot, and OnBulletEnd compares that pointer with the
 * weapon's own skills to tell which shot has ended. Kills take a separate path that adds to the
 * damage in the unit's battle data.
 */
#include "battle/weapon_unit55.h"

#include "battle/bullet_view.h"
#include "battle/monster_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit55::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_skill_explosion_prefab = unit_template.EffectPath(SKILL_EXPLOSION);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_skill_explosion_prefab = unit_template.EffectPath(ULT_SKILL_EXPLOSION);
    m_attack_inc_skill_id = unit_template.ExtraSkillId(ATTACK_INC_SKILL);
}

void WeaponUnit55::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
    m_attack_inc_skill = LookUpSkill(m_attack_inc_skill_id);
}

engine::Promise<void> WeaponUnit55::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    engine::Handle<WeaponUnit55> self(this);
    const player::UserUnitSkill* skill = nullptr;
    const char* animation = nullptr;
    if (SkillFires(m_ult_skill.get())) {
        // Called before the animation starts, so it stands even if the weapon is gone when the
        // animation ends and no bullet is fired.
        unit.UseUltimate();
        skill = m_ult_skill.get();
        animation = UnitView::ATTACK3;
    } else if (SkillFires(Skill())) {
        skill = Skill();
        animation = UnitView::ATTACK2;
    } else {
        return WeaponRangedView::Attack();
    }
    // The skill belongs to this weapon: it is read only while the weapon still exists.
    return unit.AttackAnimation(animation).Then([self, skill]() -> engine::Promise<void> {
        WeaponUnit55* weapon = self.Get();
        if (weapon == nullptr || weapon->Unit() == nullptr || weapon->Playfield() == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(weapon->BulletPrefab(), skill);
    });
}

void WeaponUnit55::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    WeaponRangedView::OnBulletEnd(bullet, monster);
    const player::UserUnitSkill* skill = bullet.Skill();
    if (skill == nullptr || !IsAttackValid(true)) {
        return;
    }
    // The skills are told apart by pointer, not by id. An ultimate needs no surviving target: the
    // area is centred on the bullet, and the effect falls back to that point when monster is null.
    if (skill == m_ult_skill.get()) {
        const engine::Vector3 at = bullet.GetTransform().Position();
        AreaHit(at, skill->Range, skill);
        PlayEffect(m_ult_skill_explosion_prefab, monster != nullptr ? monster->GetTransform().Position() : at);
    } else if (skill == Skill() && monster != nullptr) {
        // This hit comes on top of the base handling of the bullet above, and needs a target.
        HitMonster(*monster, skill);
        PlayEffect(m_skill_explosion_prefab, monster->GetTransform().Position());
    }
}

void WeaponUnit55::OnEnemyKilled() {
    UnitDataInGame* data = Data();
    if (m_attack_inc_skill != nullptr && data != nullptr) {
        // Runs once per kill, so three kills with a PlusDamage of 5 make three calls of 5 each.
        data->AddPlusDamage(m_attack_inc_skill->PlusDamage);
    }
}

} // namespace battle
