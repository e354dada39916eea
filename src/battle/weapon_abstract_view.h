#pragma once

#include "battle/battle_timers.h"
#include "battle/skill_abstract_view.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace battle {

class MonsterView;
class UnitDataInGame;

// The weapon of a unit: its attack loop waits for the unit's attack period, keeps or re-picks a target among the
// monsters in range (bosses first, then the hunt monster whose hunt ends latest, then the fewest hit points, then
// the furthest along the path; remaining ties keep the wave's order) and starts an attack. Each unit model derives
// its weapon from WeaponMeleeView or WeaponRangedView and adds its skills through the helpers below. Every time is
// battle time: waits and delayed hits run on the playfield's timer queue, never on drawing.
class WeaponAbstractView : public SkillAbstractView {
public:
    // One step of the attack loop; the unit view calls it from its battle step.
    void TickAttack();
    // Starts one attack. The loop does not await the promise: the next attack is due one period after this start.
    virtual engine::Promise<void> Attack() = 0;
    // Whether the unit has a mana-driven ultimate; its mana bar shows only then.
    virtual bool IsManaSkillAvailable() const = 0;
    // A monster was killed by a hit of this unit.
    virtual void OnEnemyKilled() {}

    // The playfield exists, the battle has no result, the playfield is not paused, the unit exists and, when
    // `check_attacking_monster`, a target exists.
    bool IsAttackValid(bool check_attacking_monster) const;
    // Re-picks the target among the monsters within the unit's attack range.
    void ResetCurrentMonster();
    // The target of this life of the monster view; none once it went back to its pool or began a new life.
    MonsterView* CurrentMonster() const;
    void SetCurrentMonster(MonsterView* monster);
    double LastAttackTime() const { return m_last_attack_time; }
    UnitDataInGame* Data() const;
    // The static attack range of the unit.
    float AttackRange() const;
    engine::Vector3 Position() const;

    // Hit `monster` with `skill` (none: a plain physical hit): the unit's damage record, then the monster's Attack.
    void HitMonster(MonsterView& monster, const player::UserUnitSkill* skill, bool force_crit = false,
                    bool show_number = true);
    // The monsters within `radius` of `center` (playfield space), in the wave's order, without `except`; the list
    // is the weapon's own and is reused by the next call.
    const std::vector<MonsterView*>& MonstersInArea(engine::Vector3 center, float radius,
                                                    const MonsterView* except = nullptr);
    // Hits every monster of the area with `skill`; with `first_only_numbers` only the first shows its number.
    void AreaHit(engine::Vector3 center, float radius, const player::UserUnitSkill* skill,
                 const MonsterView* except = nullptr, bool first_only_numbers = false);
    // Effects by template path; an empty path plays nothing. Play: one explosion, back to the pool when its
    // animation ends.
    void PlayEffect(const std::string& effect_template, engine::Vector3 position);
    // Hold: in then idle, kept for `seconds` of game time, then out and returned.
    void HoldEffect(const std::string& effect_template, engine::Vector3 position, float seconds);
    // A particle effect made under the playfield and freed when it has finished.
    void ParticleEffect(const std::string& effect_template, engine::Vector3 position);
    // Runs `fn` after `seconds` of battle time (0: at the next timer step). It runs even when the unit has gone in
    // the meantime, so it must check IsAttackValid itself.
    BattleTimers::TimerId Schedule(double seconds, engine::InlineCallback<void()> fn);
    // A promise resolved after `seconds` of battle time.
    engine::Promise<void> Wait(double seconds);
    // Runs `pulse` `count` times, `interval` seconds apart, the first at once; each run only while this weapon still
    // exists and its attack is valid (pulses already scheduled outlive a removed unit and then do nothing).
    void Pulses(std::int32_t count, float interval, std::function<void(WeaponAbstractView&)> pulse);
    // Plays the attack sound.
    void PlayAttackSound() const;

protected:
    // Starts the attack from the loop; the plain weapons run theirs without promises.
    virtual void StartAttack();

private:
    double m_last_attack_time = 0.0;
    engine::Handle<MonsterView> m_target;
    std::uint32_t m_target_life = 0;
    std::vector<MonsterView*> m_scratch;
    // The handles an area hit works through (see AreaHit).
    std::vector<engine::Handle<MonsterView>> m_area_targets;
};

} // namespace battle
