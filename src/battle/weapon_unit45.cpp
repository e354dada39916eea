/*
 * Chooses between a storm along the target's path, a gale on one spot and the ordinary ranged
 * shot. Attack notes the target's position, path and path length before the animation, so both
 * area skills strike by where the target was, not where it has got to. The storm goes on without a
 * target but needs its path, while the gale and the plain shot need a valid target again after the
 * animation.
 */
#include "battle/weapon_unit45.h"

#include "battle/monster_view.h"
#include "battle/monsters_path.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit45::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_storm_skill_id = unit_template.ExtraSkillId(STORM_SKILL);
    m_gale_explosion_prefab = unit_template.EffectPath(GALE_EXPLOSION);
    m_storm_explosion_prefab = unit_template.EffectPath(STORM_EXPLOSION);
}

// Needs the id stored by Configure, so Configure has to come first.
void WeaponUnit45::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_storm_skill = LookUpSkill(m_storm_skill_id);
}

engine::Promise<void> WeaponUnit45::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    UnitView& unit = *Unit();
    const MonsterView& target = *CurrentMonster();
    const engine::Vector3 center = target.GetTransform().Position();
    // The path is held by handle because it may disappear during the animation; Storm tests it
    // again before use.
    const engine::Handle<MonstersPath> path(target.Path());
    const float length = target.CurrentPathLength();
    engine::Handle<WeaponUnit45> self(this);
    if (SkillFires(m_storm_skill.get())) {
        unit.UseUltimate();
        return unit.AttackAnimation(UnitView::ATTACK2).Then([self, path, length]() {
            WeaponUnit45* weapon = self.Get();
            if (weapon == nullptr || !weapon->Storm(path, length)) {
                return engine::Promise<void>::Rejected(engine::Error());
            }
            return engine::Promise<void>::Resolved();
        });
    }
    const bool gale = SkillFires(Skill());
    return unit.AttackAnimation(gale ? UnitView::ATTACK2 : UnitView::ATTACK).Then([self, gale, center]() {
        WeaponUnit45* weapon = self.Get();
        // Asked for the gale too, although it strikes the remembered centre: losing the target
        // during the animation rejects the attack.
        if (weapon == nullptr || !weapon->IsAttackValid(true)) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        if (!gale) {
            // Named through the base class, since an unqualified call would come back to this
            // override.
            return weapon->WeaponRangedView::Attack();
        }
        weapon->AreaHit(center, weapon->Skill()->Range, weapon->Skill());
        weapon->HoldEffect(weapon->m_gale_explosion_prefab, center, EFFECT_TIME);
        return engine::Promise<void>::Resolved();
    });
}

bool WeaponUnit45::Storm(engine::Handle<MonstersPath> path, float length) {
    PlayfieldView* playfield = Playfield();
    MonstersPath* walked = path.Get();
    const player::UserUnitSkill* storm = m_storm_skill.get();
    if (Unit() == nullptr || playfield == nullptr || walked == nullptr || !walked->IsValid() || storm == nullptr) {
        return false;
    }
    // Path positions share the frame of the monsters that walk them.
    const engine::GameObject* container = playfield->MonstersContainer();
    // A target noted at length 5 gives spots at 5, 4 and 6. Each spot is a separate area hit, so a
    // monster within reach of two of them can be struck twice.
    for (const float at : {length, length - 1.0f, length + 1.0f}) {
        const engine::Vector3 local = walked->GetPosition(at);
        // Area hits and effects take world positions, hence the conversion; with no container the
        // path position is used as it is.
        const engine::Vector3 point = container != nullptr ? container->GetTransform().TransformPoint(local) : local;
        AreaHit(point, storm->Range, storm);
        HoldEffect(m_storm_explosion_prefab, point, EFFECT_TIME);
    }
    return true;
}

} // namespace battle
