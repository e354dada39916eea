/*
 * Chooses between an ultimate that pulses on a fixed spot and a normal attack that may add a swing
 * around the unit. Attack tests the ultimate first, and the main skill only if the ultimate does
 * not fire. The damage in either case waits for the animation, and the normal path ends in the
 * base melee attack.
 */
#include "battle/weapon_unit43.h"

#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit43::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_expl_prefab = unit_template.EffectPath(ULT_EXPLOSION);
}

void WeaponUnit43::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit43::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    engine::Handle<WeaponUnit43> self(this);
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        // Fixed before the animation, so the pulses and the explosion stay where the target stood
        // when the attack began.
        const engine::Vector3 center = CurrentMonster()->GetTransform().Position();
        return unit.AttackAnimation(UnitView::ATTACK3).Then([self, center] {
            WeaponUnit43* weapon = self.Get();
            // The target is not checked again: the ultimate needs only its saved centre, so it
            // still goes off if the target has died meanwhile.
            if (weapon == nullptr || weapon->m_ult_skill == nullptr) {
                return;
            }
            const player::UserUnitSkill* ult = weapon->m_ult_skill.get();
            // The skill belongs to this weapon: the pulses read it only while the weapon still exists.
            weapon->Pulses(ult->Count, ult->Interval,
                           [center, ult](WeaponAbstractView& pulsing) { pulsing.AreaHit(center, ult->Range, ult); });
            weapon->PlayEffect(weapon->m_ult_expl_prefab, center);
        });
    }
    const bool swing = SkillFires(Skill());
    return unit.AttackAnimation(swing ? UnitView::ATTACK2 : UnitView::ATTACK).Then([self, swing]() {
        WeaponUnit43* weapon = self.Get();
        if (weapon == nullptr || !weapon->IsAttackValid(true)) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        if (swing) {
            // Centred on the unit itself and not on its target, with no monster spared.
            weapon->AreaHit(weapon->Unit()->GetTransform().Position(), weapon->Skill()->Range, weapon->Skill(), nullptr,
                            true);
        }
        // The qualified name selects the base version; a bare Attack() would call this override
        // again and start another animation.
        return weapon->WeaponMeleeView::Attack();
    });
}

} // namespace battle
