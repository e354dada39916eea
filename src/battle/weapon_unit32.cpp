/*
 * Fires a skill shot that damages an area in repeated pulses where the bullet ends. Attack chooses
 * between the skill shot and the base ranged attack, and OnBulletEnd recognises the skill shot by
 * the skill the bullet carries. It then starts the pulses, holds an effect at that spot and passes
 * the bullet on to the base class.
 */
#include "battle/weapon_unit32.h"

#include "battle/bullet_view.h"
#include "battle/playfield_view.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/transform.h"
#include "player/user_unit_skill.h"

namespace battle {

void WeaponUnit32::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_stun_effect_prefab = unit_template.EffectPath(STUN_EFFECT);
}

engine::Promise<void> WeaponUnit32::Attack() {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused()) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    // A missing unit or target resolves the attack, while a missing, finished or paused playfield
    // rejects it.
    if (Unit() == nullptr || CurrentMonster() == nullptr) {
        return engine::Promise<void>::Resolved();
    }
    if (!SkillFires(Skill())) {
        return WeaponRangedView::Attack();
    }
    engine::Handle<WeaponUnit32> self(this);
    return Unit()->AttackAnimation(UnitView::ATTACK).Then([self]() -> engine::Promise<void> {
        WeaponUnit32* weapon = self.Get();
        if (weapon == nullptr) {
            return engine::Promise<void>::Rejected(engine::Error());
        }
        return weapon->Shoot(weapon->BulletPrefab(), weapon->Skill());
    });
}

void WeaponUnit32::OnBulletEnd(BulletView& bullet, MonsterView* monster) {
    if (!IsAttackValid(false)) {
        return;
    }
    const player::UserUnitSkill* skill = Skill();
    // Compared by pointer, so a bullet without a skill, or with another one, skips the pulses and
    // gets just the base handling.
    if (skill != nullptr && bullet.Skill() == skill) {
        const engine::Vector3 at = bullet.GetTransform().Position();
        // The first pulse lands at once and the loop below schedules the rest. With Count 3 and
        // Interval 0.5 the pulses come at 0, 0.5 and 1.0 seconds; with Count 0 there are none.
        if (skill->Count > 0) {
            Pulse(at);
        }
        engine::Handle<WeaponUnit32> self(this);
        for (int i = 1; i < skill->Count; ++i) {
            // Scheduled pulses outlive a removed unit; each checks that its weapon is still there and valid.
            Schedule(static_cast<double>(skill->Interval) * i, [self, at] {
                if (WeaponUnit32* weapon = self.Get()) {
                    weapon->Pulse(at);
                }
            });
        }
        HoldEffect(m_stun_effect_prefab, at, skill->Duration);
    }
    WeaponRangedView::OnBulletEnd(bullet, monster);
}

// Reads the skill afresh for each pulse, so only the position is carried over from the bullet's
// end. The null passed to AreaHit means that no monster is spared.
void WeaponUnit32::Pulse(engine::Vector3 at) {
    const player::UserUnitSkill* skill = Skill();
    if (skill == nullptr || !IsAttackValid(false)) {
        return;
    }
    AreaHit(at, skill->Range, skill, nullptr, true);
}

} // namespace battle
