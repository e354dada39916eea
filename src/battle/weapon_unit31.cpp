/*
 * Picks one of three attacks each time: an area strike when the main skill fires, a chain of hits
 * when the chain skill is unlocked, or else the base melee attack. Configure stores the ids and
 * effect paths, then Init turns the chain id into a skill. The strikes run only after the attack
 * animation, so they look up their target again instead of relying on what Attack saw.
 */
#include "battle/weapon_unit31.h"

#include "battle/monster_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <algorithm>
#include <vector>

namespace battle {

void WeaponUnit31::Configure(const UnitTemplate& unit_template) {
    WeaponMeleeView::Configure(unit_template);
    m_chain_skill_model_id = unit_template.ExtraSkillId(CHAIN_SKILL);
    m_skill_effect_prefab = unit_template.EffectPath(SKILL_EFFECT);
    m_chain_effect_prefab = unit_template.EffectPath(CHAIN_EFFECT);
}

void WeaponUnit31::Init(UnitView& unit) {
    WeaponMeleeView::Init(unit);
    // Needs the id that Configure stored, so Configure has to run first. The result may be null,
    // which Attack and ChainStrike both test for.
    m_chain_skill = LookUpSkill(m_chain_skill_model_id);
}

engine::Promise<void> WeaponUnit31::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // The callbacks below run after the animation, when this weapon may be gone; the handle then
    // gives null and the strike is dropped.
    engine::Handle<WeaponUnit31> self(this);
    if (SkillFires(Skill())) {
        return Unit()->AttackAnimation(UnitView::ATTACK2).Then([self] {
            if (WeaponUnit31* weapon = self.Get()) {
                weapon->AreaStrike();
            }
        });
    }
    // The chain needs no roll: once unlocked it is the unit's plain attack.
    if (m_chain_skill != nullptr && m_chain_skill->Count > 0) {
        return Unit()->AttackAnimation(UnitView::ATTACK).Then([self] {
            if (WeaponUnit31* weapon = self.Get()) {
                weapon->ChainStrike();
            }
        });
    }
    return WeaponMeleeView::Attack();
}

void WeaponUnit31::AreaStrike() {
    MonsterView* target = CurrentMonster();
    const player::UserUnitSkill* skill = Skill();
    if (target == nullptr || Unit() == nullptr || skill == nullptr) {
        return;
    }
    // Copied before the hits, which may kill the target, so the effect still plays where it stood.
    const engine::Vector3 at = target->GetTransform().Position();
    AreaHit(at, skill->Range, skill);
    PlayEffect(m_skill_effect_prefab, at);
}

void WeaponUnit31::ChainStrike() {
    // The battle may have changed during the animation. CurrentMonster() is dereferenced below
    // with no null test of its own, so this check has to stay first.
    if (!IsAttackValid(true) || m_chain_skill == nullptr) {
        return;
    }
    const player::UserUnitSkill* chain = m_chain_skill.get();
    const std::vector<MonsterView*>& area = MonstersInArea(CurrentMonster()->GetTransform().Position(), chain->Range);
    // A negative Count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With 5 monsters in the area a Count of 3 hits 3; with 2 in the area it hits both.
    const auto count = std::min(area.size(), static_cast<std::size_t>(std::max(chain->Count, 0)));
    // A hit may kill and so change the wave's list: the chain is fixed before the first hit.
    const std::vector<engine::Handle<MonsterView>> chained(area.begin(),
                                                           area.begin() + static_cast<std::ptrdiff_t>(count));
    bool first = true;
    for (const engine::Handle<MonsterView>& handle : chained) {
        MonsterView* monster = handle.Get();
        if (monster == nullptr) {
            continue;
        }
        const engine::Vector3 at = monster->GetTransform().Position();
        // The last argument is true for the first monster actually hit: if the first handle is
        // empty, the second monster gets it.
        HitMonster(*monster, chain, false, first);
        first = false;
        PlayEffect(m_chain_effect_prefab, at);
    }
}

} // namespace battle
