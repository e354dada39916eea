/*
 * Shoots volleys, heavy single shots or base ranged attacks, and at times speeds up its own unit.
 * Attack tests the volley and strike skills before the animation and hands both results to Strike,
 * which runs after it. Strike may start a speed boost first and then launches exactly one kind of
 * attack. The stored end of the boost also serves as the flag that one is running.
 */
#include "battle/weapon_unit35.h"

#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_template.h"
#include "battle/unit_view.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "engine/game_object.h"
#include "player/user_unit_skill.h"

#include <vector>

namespace battle {

void WeaponUnit35::Configure(const UnitTemplate& unit_template) {
    WeaponRangedView::Configure(unit_template);
    m_bird_strike_skill_id = unit_template.ExtraSkillId(BIRD_STRIKE_SKILL);
    m_speed_increase_skill_id = unit_template.ExtraSkillId(SPEED_INCREASE_SKILL);
    m_bird_strike_bullet = unit_template.BulletPath(BIRD_STRIKE_BULLET);
}

void WeaponUnit35::Init(UnitView& unit) {
    WeaponRangedView::Init(unit);
    m_bird_strike_skill = LookUpSkill(m_bird_strike_skill_id);
    m_speed_increase_skill = LookUpSkill(m_speed_increase_skill_id);
}

engine::Promise<void> WeaponUnit35::Attack() {
    if (!IsAttackValid(true)) {
        return engine::Promise<void>::Rejected(engine::Error());
    }
    const bool volley = SkillFires(Skill());
    // Both skills are tested on every attack. If both fire, the animation is ATTACK2 but Strike
    // shoots the volley, because it looks at that flag first.
    const bool strike = SkillFires(m_bird_strike_skill.get());
    engine::Handle<WeaponUnit35> self(this);
    return Unit()
        ->AttackAnimation(strike ? UnitView::ATTACK2 : UnitView::ATTACK)
        .Then([self, volley, strike]() -> engine::Promise<void> {
            WeaponUnit35* weapon = self.Get();
            // Strike uses the skills and the target, so the weapon is checked again once the
            // animation is over. A failed check here resolves the attack instead of rejecting it.
            if (weapon == nullptr || !weapon->IsAttackValid(true)) {
                return engine::Promise<void>::Resolved();
            }
            return weapon->Strike(volley, strike);
        });
}

engine::Promise<void> WeaponUnit35::Strike(bool volley, bool strike) {
    // Independent of the shot that follows: a boost can start with any of the three kinds of
    // attack. While one is running no second one starts, so the bonus is added only once.
    if (SkillFires(m_speed_increase_skill.get()) && !m_speed_increase_speed_finished.has_value()) {
        StartSpeedBoost();
    }
    if (volley) {
        std::vector<engine::Promise<void>> shots;
        // The shots are launched together with no delay between them, and the combined promise
        // covers them all.
        for (int i = 0; i < Skill()->Count; ++i) {
            shots.push_back(Shoot(BulletPrefab(), Skill()));
        }
        return engine::Promise<void>::All(std::move(shots));
    }
    if (strike) {
        return Shoot(m_bird_strike_bullet, m_bird_strike_skill.get());
    }
    return WeaponRangedView::Attack();
}

void WeaponUnit35::StartSpeedBoost() {
    UnitDataInGame* data = Data();
    if (data == nullptr) {
        return;
    }
    // The skill holds a percentage: an AttackSpeed of 25 adds 0.25 to the multiplier. The callback
    // captures this same amount, so what it takes away at the end matches what was added here.
    const float amount = m_speed_increase_skill->AttackSpeed / 100.0f;
    const double seconds = m_speed_increase_skill->Duration;
    data->ChangeAttackSpeedMultiplayer(amount);
    engine::Handle<WeaponUnit35> self(this);
    // Real time, not the battle clock: a sped-up or paused battle does not stretch or hold the boost. The end goes
    // with the unit's object, so a unit removed during its boost takes the boost with it.
    engine::Disposable end = GetEngine().Streams().Interval(seconds).First().Subscribe([self, amount](long long) {
        WeaponUnit35* weapon = self.Get();
        if (weapon == nullptr) {
            return;
        }
        // Cleared before the unit's data is looked up, so a later boost can start even if that
        // data is missing.
        weapon->m_speed_increase_speed_finished.reset();
        if (UnitDataInGame* unit_data = weapon->Data()) {
            unit_data->ChangeAttackSpeedMultiplayer(-amount);
        }
    });
    // From here on has_value() reports the boost as running, until the callback clears it.
    m_speed_increase_speed_finished = engine::AddTo(end, GetGameObject());
}

} // namespace battle
