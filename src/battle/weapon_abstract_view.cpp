/*
 * Decides when a unit strikes and whom, and gives derived weapons shared helpers for hits, areas,
 * effects and timing. TickAttack checks the attack period, keeps or re-picks the target and hands
 * over to StartAttack, which calls the derived Attack. The target is remembered as a handle plus a
 * life number, since monster views are reused. Range queries share one scratch list, so each new
 * query overwrites the previous result. Delayed work goes through Schedule to the playfield's
 * timers and must check again that the attack is still valid.
 */
#include "battle/weapon_abstract_view.h"

#include "battle/explosion_animation.h"
#include "battle/lock_component.h"
#include "battle/monster_view.h"
#include "battle/particles_view.h"
#include "battle/playfield_pool_manager.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "battle/unit_group_base.h"
#include "battle/unit_view.h"
#include "core/game_logger.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "static_data/unit.h"

#include <algorithm>

namespace battle {

namespace {

// True when `a` goes before `b` in the target priority.
bool Before(const MonsterView& a, const MonsterView& b) {
    // Each key decides only when the earlier ones tie: of two ordinary monsters with equal hunt
    // times, one with 50 hit points goes before one with 80. A full tie gives false both ways,
    // which ResetCurrentMonster needs to keep the earlier one.
    const bool a_boss = a.IsBoss();
    const bool b_boss = b.IsBoss();
    if (a_boss != b_boss) {
        return a_boss;
    }
    if (a.HuntToTime() != b.HuntToTime()) {
        return a.HuntToTime() > b.HuntToTime();
    }
    if (a.HP().Value() != b.HP().Value()) {
        return a.HP().Value() < b.HP().Value();
    }
    return a.CurrentPathLength() > b.CurrentPathLength();
}

} // namespace

UnitDataInGame* WeaponAbstractView::Data() const {
    UnitView* unit = Unit();
    return unit != nullptr ? unit->Data() : nullptr;
}

float WeaponAbstractView::AttackRange() const {
    const UnitView* unit = Unit();
    return unit != nullptr && unit->StaticUnit() != nullptr ? unit->StaticUnit()->AttackRange : 0.0f;
}

engine::Vector3 WeaponAbstractView::Position() const {
    return GetTransform().Position();
}

// A pooled view can come back as a different monster at the same address. If the target was taken
// in life 3 and the view is now in life 4, the result is null. A dead monster not yet back in the
// pool is still returned, so callers test IsDead themselves.
MonsterView* WeaponAbstractView::CurrentMonster() const {
    MonsterView* monster = m_target.Get();
    if (monster == nullptr || monster->InPool() || monster->Life() != m_target_life) {
        return nullptr;
    }
    return monster;
}

void WeaponAbstractView::SetCurrentMonster(MonsterView* monster) {
    m_target = engine::Handle<MonsterView>(monster);
    m_target_life = monster != nullptr ? monster->Life() : 0;
}

bool WeaponAbstractView::IsAttackValid(bool check_attacking_monster) const {
    const PlayfieldView* playfield = Playfield();
    if (playfield == nullptr || playfield->IsFinished() || playfield->IsPaused() || Unit() == nullptr) {
        return false;
    }
    return !check_attacking_monster || CurrentMonster() != nullptr;
}

// Without a unit or playfield the old target stays; with both, an empty range clears it.
void WeaponAbstractView::ResetCurrentMonster() {
    PlayfieldView* playfield = Playfield();
    if (Unit() == nullptr || playfield == nullptr) {
        return;
    }
    // The same buffer backs MonstersInArea, so a list obtained from there is no longer valid after
    // this call.
    m_scratch.clear();
    playfield->GetMonstersInRange(Position(), AttackRange(), nullptr, m_scratch);
    MonsterView* best = nullptr;
    for (MonsterView* monster : m_scratch) {
        if (monster->IsDead() || monster->InPool()) {
            continue;
        }
        // Only a strictly better monster replaces the best so far: the first of a stable sort.
        if (best == nullptr || Before(*monster, *best)) {
            best = monster;
        }
    }
    SetCurrentMonster(best);
}

void WeaponAbstractView::TickAttack() {
    UnitView* unit = Unit();
    PlayfieldView* playfield = Playfield();
    if (!Inited() || unit == nullptr || playfield == nullptr || unit->Group() == nullptr ||
        unit->Group()->Lock().IsLocked()) {
        return;
    }
    const UnitDataInGame* data = unit->Data();
    const double now = playfield->Now();
    // With a delay of 1.5 and a last attack at 10.0, the next may start from 11.5 on. A step that
    // finds no target leaves the time unchanged, so a waiting weapon strikes on the first step
    // with a monster in range.
    if (data == nullptr || now - m_last_attack_time < static_cast<double>(data->AttackTimeDelay())) {
        return;
    }
    MonsterView* target = CurrentMonster();
    // Both points are taken into the playfield's local space, so its own placement and scale do
    // not alter the range. A target still alive and in range is kept even if a higher-priority
    // monster has arrived.
    if (target == nullptr || target->IsDead() ||
        engine::Vector3::Distance(playfield->GetTransform().InverseTransformPoint(target->GetTransform().Position()),
                                  playfield->GetTransform().InverseTransformPoint(Position())) > AttackRange()) {
        ResetCurrentMonster();
        target = CurrentMonster();
    }
    if (target == nullptr) {
        return;
    }
    unit->UpdateDirection(target->GetTransform().Position());
    // Set to the current time rather than advanced by one period, so time lost to a late step or a
    // missing target is not made up with extra attacks.
    m_last_attack_time = now;
    StartAttack();
}

void WeaponAbstractView::StartAttack() {
    // Nothing awaits the attack, so a failure is reported here. An empty error is dropped without
    // a log line.
    Attack().Catch([](const engine::Error& error) {
        if (!error.IsEmpty()) {
            core::GameLogger::warning("[WeaponAbstractView] An attack failed: " + error.ToString());
        }
    });
}

void WeaponAbstractView::HitMonster(MonsterView& monster, const player::UserUnitSkill* skill, bool force_crit,
                                    bool show_number) {
    UnitDataInGame* data = Data();
    if (data == nullptr) {
        return;
    }
    DamageData damage = data->GetDamage(monster, skill, force_crit);
    // The flag can only hide the number; it does not force one that the damage record has turned
    // off.
    if (!show_number) {
        damage.ShowLifeChange = false;
    }
    monster.Attack(damage);
}

// Without a playfield the list comes back empty. Copy it before hitting anything, since a hit may
// lead to another query.
const std::vector<MonsterView*>& WeaponAbstractView::MonstersInArea(engine::Vector3 center, float radius,
                                                                    const MonsterView* except) {
    m_scratch.clear();
    if (PlayfieldView* playfield = Playfield()) {
        playfield->GetMonstersInRange(center, radius, except, m_scratch);
    }
    return m_scratch;
}

void WeaponAbstractView::AreaHit(engine::Vector3 center, float radius, const player::UserUnitSkill* skill,
                                 const MonsterView* except, bool first_only_numbers) {
    MonstersInArea(center, radius, except);
    // A hit may kill and so change the wave's list: work on a copy of the handles, in a buffer this weapon keeps. A
    // hit that comes back here finds the buffer taken and uses one of its own.
    std::vector<engine::Handle<MonsterView>> targets = std::move(m_area_targets);
    targets.assign(m_scratch.begin(), m_scratch.end());
    bool first = true;
    for (const engine::Handle<MonsterView>& handle : targets) {
        if (MonsterView* monster = handle.Get()) {
            // With first_only_numbers and three targets, the flags passed are true, false, false.
            // A target whose handle has gone empty does not use up the number.
            HitMonster(*monster, skill, false, !first_only_numbers || first);
            first = false;
        }
    }
    // Cleared and moved back so that the next area hit reuses the allocated memory.
    targets.clear();
    m_area_targets = std::move(targets);
}

void WeaponAbstractView::PlayEffect(const std::string& effect_template, engine::Vector3 position) {
    PlayfieldView* playfield = Playfield();
    if (effect_template.empty() || playfield == nullptr) {
        return;
    }
    ExplosionAnimation::PlayExplosionAndDestroy(playfield->PoolManager(), effect_template, position);
}

void WeaponAbstractView::HoldEffect(const std::string& effect_template, engine::Vector3 position, float seconds) {
    PlayfieldView* playfield = Playfield();
    if (effect_template.empty() || playfield == nullptr) {
        return;
    }
    // A negative duration is treated as zero.
    ExplosionAnimation::PlayAndDestroy(playfield->PoolManager(), effect_template, position, std::max(seconds, 0.0f));
}

void WeaponAbstractView::ParticleEffect(const std::string& effect_template, engine::Vector3 position) {
    PlayfieldView* playfield = Playfield();
    if (effect_template.empty() || playfield == nullptr) {
        return;
    }
    if (ParticlesView* effect = ParticlesView::Create(playfield->GetGameObject(), effect_template)) {
        effect->SetPosition(position).FreeWhenCompleted();
    }
}

void WeaponAbstractView::Pulses(std::int32_t count, float interval, std::function<void(WeaponAbstractView&)> pulse) {
    if (count <= 0) {
        return;
    }
    engine::Handle<WeaponAbstractView> self(this);
    // All pulses share one callable, so state it captures carries over from one pulse to the next.
    auto shared = std::make_shared<std::function<void(WeaponAbstractView&)>>(std::move(pulse));
    auto run = [self, shared] {
        WeaponAbstractView* weapon = self.Get();
        // Tested for each pulse separately: one that falls in a pause is lost, but later ones can
        // still run.
        if (weapon != nullptr && weapon->IsAttackValid(false)) {
            (*shared)(*weapon);
        }
    };
    run();
    for (std::int32_t i = 1; i < count; ++i) {
        // Delays are measured from the start and not chained, so lateness does not build up. A
        // count of 4 with an interval of 0.5 runs at once, then at 0.5, 1.0 and 1.5 seconds.
        Schedule(static_cast<double>(interval) * i, run);
    }
}

// Without a playfield the callback is dropped without running and the id is 0, which Wait uses to
// tell that nothing was scheduled.
BattleTimers::TimerId WeaponAbstractView::Schedule(double seconds, engine::InlineCallback<void()> fn) {
    PlayfieldView* playfield = Playfield();
    if (playfield == nullptr) {
        return 0;
    }
    return playfield->Timers().Schedule(seconds, std::move(fn));
}

engine::Promise<void> WeaponAbstractView::Wait(double seconds) {
    engine::Promise<void> done;
    // Resolving at once when no timer could be set keeps code that awaits this promise from
    // hanging. The callback's copy of the promise must share its state with the returned one.
    if (Schedule(seconds, [done] { done.Resolve(); }) == 0) {
        done.Resolve();
    }
    return done;
}

void WeaponAbstractView::PlayAttackSound() const {
    if (const PlayfieldView* playfield = Playfield()) {
        if (core::SoundManager* sound = playfield->Sound()) {
            sound->UnitAttack();
        }
    }
}

} // namespace battle
