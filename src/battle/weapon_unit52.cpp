/*
 * Strikes random monsters of the wave with the ultimate, or one spot with the storm or the flower,
 * and otherwise makes the ordinary ranged attack. Attack makes the choice before the animation and
 * hands over to Volley or FollowUp once it ends. Volley fixes its spots at once but spreads the
 * strikes over time, each checking the weapon again. FollowUp still wants a valid target, even for
 * the skills that strike the remembered centre.
 */
#include "battle/weapon_unit52.h"

#include "battle/monster_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "battle/wave_controller.h"
#include "engine/random.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

#include <algorithm>
#include <vector>

namespace battle {

void WeaponUnit52::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_ult_skill_id = unit_template.ExtraSkillId(ULT_SKILL);
    m_ult_skill_explosion_prefab = unit_template.EffectPath(ULT_SKILL_EXPLOSION);
    m_ice_flower_skill_id = unit_template.ExtraSkillId(ICE_FLOWER_SKILL);
    m_ice_flower_prefab = unit_template.EffectPath(ICE_FLOWER);
    m_snow_storm_prefab = unit_template.EffectPath(SNOW_STORM);
}

// Both lookups use ids stored by Configure, which therefore has to run first.
void WeaponUnit52::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_ult_skill = LookUpSkill(m_ult_skill_id);
    m_ice_flower_skill = LookUpSkill(m_ice_flower_skill_id);
}

engine::Promise<void> WeaponUnit52::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    const engine::Vector3 center = CurrentMonster()->GetTransform().Position();
    engine::Handle<WeaponUnit52> self(this);
    if (SkillFires(m_ult_skill.get())) {
        unit.UseUltimate();
        return unit.AttackAnimation(UnitView::ATTACK3).Then([self]() {
            WeaponUnit52* weapon = self.Get();
            return weapon != nullptr ? weapon->Volley() : engine::Promise<void>::Rejected(engine::Error());
        });
    }
    // Both skills are tested before either is used, so the flower gets its roll even when the
    // storm fires and takes its place.
    const bool storm = SkillFires(Skill());
    const bool flower = SkillFires(m_ice_flower_skill.get());
    return unit.AttackAnimation(storm || flower ? UnitView::ATTACK2 : UnitView::ATTACK)
        .Then([self, storm, flower, center]() {
            WeaponUnit52* weapon = self.Get();
            return weapon != nullptr ? weapon->FollowUp(storm, flower, center)
                                     : engine::Promise<void>::Rejected(engine::Error());
        });
}

// Picks from the whole wave without regard to distance. The returned promise resolves once the
// strikes are scheduled, before the later ones land; an empty wave resolves with no strike.
engine::Promise<void> WeaponUnit52::Volley() {
    PlayfieldView* playfield = Playfield();
    if (Unit() == nullptr || playfield == nullptr || m_ult_skill == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    std::vector<MonsterView*> monsters;
    for (MonsterView* monster : playfield->Wave().Monsters()) {
        // The list can hold monsters that are dead or back in the pool; a strike on them would be
        // wasted.
        if (!monster->IsDead() && !monster->InPool()) {
            monsters.push_back(monster);
        }
    }
    // Each strike takes a different monster, so a wave smaller than the volley gets one strike per monster.
    const int picks = std::min(m_ult_skill->Count, static_cast<int>(monsters.size()));
    engine::Random& random = playfield->Random();
    engine::Handle<WeaponUnit52> self(this);
    for (int i = 0; i < picks; ++i) {
        const int left = static_cast<int>(monsters.size()) - i;
        // A partial shuffle: the first i entries are already taken, and the pick comes from the
        // rest. With 5 monsters and i = 1, left is 4 and chosen lies between 1 and 4, which counts
        // on Range leaving out its upper bound. The swap then moves the pick out of later draws.
        const int chosen = i + random.Range(0, left);
        std::swap(monsters[static_cast<std::size_t>(i)], monsters[static_cast<std::size_t>(chosen)]);
        // The position is copied instead of the monster, so a strike lands on this spot even if
        // the monster has since moved or died.
        const engine::Vector3 at = monsters[static_cast<std::size_t>(i)]->GetTransform().Position();
        // Three picks strike at 0, 0.1 and 0.2 seconds; a strike whose check fails is skipped
        // without stopping the others.
        Schedule(VOLLEY_INTERVAL * i, [self, at] {
            WeaponUnit52* weapon = self.Get();
            if (weapon == nullptr || !weapon->IsAttackValid(false) || weapon->m_ult_skill == nullptr) {
                return;
            }
            weapon->AreaHit(at, weapon->m_ult_skill->Range, weapon->m_ult_skill.get());
            weapon->PlayEffect(weapon->m_ult_skill_explosion_prefab, at);
        });
    }
    return engine::Promise<void>::Resolved();
}

engine::Promise<void> WeaponUnit52::FollowUp(bool storm, bool flower, engine::Vector3 center) {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // Tested before the flower, so when both fired just the storm strikes.
    if (storm) {
        AreaHit(center, Skill()->Range, Skill());
        // The damage is dealt once, above; Duration sets how long the effect stays, not how long
        // it hurts.
        HoldEffect(m_snow_storm_prefab, center, Skill()->Duration);
        return engine::Promise<void>::Resolved();
    }
    if (flower) {
        AreaHit(center, m_ice_flower_skill->Range, m_ice_flower_skill.get());
        HoldEffect(m_ice_flower_prefab, center, m_ice_flower_skill->Duration);
        return engine::Promise<void>::Resolved();
    }
    // Qualified to reach the base attack; the virtual call would lead back to Attack here and roll
    // the skills again.
    return WeaponRangedView::Attack();
}

} // namespace battle
