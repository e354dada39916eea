/*
 * Starts a series of area pulses where a skill bullet lands, then gives every bullet, skill or
 * plain, the base class's single hit.
 */
#include "battle/weapon_unit24.h"

#include "battle/bullet_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit24::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_stun_effect_prefab = unit_template.EffectPath(STUN_EFFECT);
}

engine::Promise<void> WeaponUnit24::Attack() {
    return SkillShotAttack(UnitView::ATTACK, BulletPrefab());
}

void WeaponUnit24::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || Unit() == nullptr) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    if (skill != nullptr && bullet.Skill() == skill) {
        const engine::Vector3 landing = bullet.GetTransform().Position();
        // The landing point is captured by value, since later pulses run after the bullet has gone
        // back to the pool. The skill is read again at each pulse. A Count of 3 with an Interval
        // of 0.5 pulses at 0, 0.5 and 1 second.
        Pulses(skill->Count, skill->Interval, [landing](WeaponAbstractView& weapon) {
            if (const player::UserUnitSkill* pulse_skill = weapon.Skill()) {
                weapon.AreaHit(landing, pulse_skill->Range, pulse_skill, nullptr, true);
            }
        });
        HoldEffect(m_stun_effect_prefab, landing, skill->Duration);
    }
    WeaponRangedView::OnBulletEnd(bullet, monster);
}

} // namespace battle
