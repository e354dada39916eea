/*
 * Turns a melee attack into one of three area strikes or a plain hit with an optional splash.
 * Attack settles the choice and the centre before the animation, and the area strikes then land on
 * that centre whatever has become of the target. The plain hit instead takes the target current at
 * the end of the animation and goes through PlainHitWithSplash. Init depends on the three ids that
 * Configure stores.
 */
#include "battle/weapon_unit51.h"

#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit51::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_range_skill_id = unit_template.ExtraSkillId(RANGE_SKILL);
    m_hammer_skill_id = unit_template.ExtraSkillId(HAMMER_SKILL);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_skill_explosion_prefab = unit_template.EffectPath(ULT_SKILL_EXPLOSION);
}

void WeaponUnit51::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    m_range_skill = LookUpSkill(m_range_skill_id);
    m_hammer_skill = LookUpSkill(m_hammer_skill_id);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
}

engine::Promise<void> WeaponUnit51::Attack() {
    // Every path but the plain one strikes where the target stands now, so a target is needed from the start.
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    const engine::Vector3 center = CurrentMonster()->GetTransform().Position();
    engine::Handle<WeaponUnit51> self(this);
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        return unit.AttackAnimation(UnitView::ATTACK4).Then([self, center] {
            WeaponUnit51* weapon = self.Get();
            // No target is asked for here: the strike needs just the playfield and the skill, so
            // it lands even if the target died during the animation.
            if (weapon == nullptr || weapon->Playfield() == nullptr || weapon->m_ult_skill == nullptr) {
                return;
            }
            weapon->AreaHit(center, weapon->m_ult_skill->Range, weapon->m_ult_skill.get());
            weapon->HoldEffect(weapon->m_ult_skill_explosion_prefab, center, 0.0f);
        });
    }
    // The hammer is tested when the main skill did not fire, so one attack never uses both.
    const player::UserUnitSkill* chosen = nullptr;
    if (SkillFires(Skill())) {
        chosen = Skill();
    } else if (SkillFires(m_hammer_skill.get())) {
        chosen = m_hammer_skill.get();
    }
    if (chosen != nullptr) {
        // Settled before the animation, since the two skills share the code below and differ in
        // animation and data.
        const bool main = chosen == Skill();
        // The skill belongs to this weapon: it is read only while the weapon still exists.
        return unit.AttackAnimation(main ? UnitView::ATTACK2 : UnitView::ATTACK3).Then([self, center, chosen] {
            WeaponUnit51* weapon = self.Get();
            if (weapon != nullptr && weapon->Playfield() != nullptr) {
                weapon->AreaHit(center, chosen->Range, chosen);
            }
        });
    }
    return unit.AttackAnimation(UnitView::ATTACK).Then([self] {
        WeaponUnit51* weapon = self.Get();
        // Unlike the area strikes, the plain hit needs a live target at this point, and is dropped
        // without one.
        if (weapon != nullptr && weapon->IsAttackValid(true)) {
            weapon->PlainHitWithSplash();
        }
    });
}

void WeaponUnit51::PlainHitWithSplash() {
    MonsterView* target = CurrentMonster();
    if (target == nullptr) {
        return;
    }
    // Position, handle and Life() are all read before the hit, which may kill the target and leave
    // nothing reliable to read afterwards.
    const engine::Vector3 center = target->GetTransform().Position();
    const engine::Handle<MonsterView> handle(target);
    const std::uint32_t life = target->Life();
    HitMonster(*target, nullptr);
    if (m_range_skill != nullptr) {
        // The target has already taken the plain hit, so the splash leaves it out, provided the
        // handle still resolves and Life() is unchanged. With 3 before and 3 after it is spared;
        // with 4 after, nobody is.
        MonsterView* spared = handle.Get();
        AreaHit(center, m_range_skill->Range, m_range_skill.get(),
                spared != nullptr && spared->Life() == life ? spared : nullptr);
    }
}

} // namespace battle
