/*
 * Runs the life of a pooled monster: Init resets the view and puts it at the start of its path,
 * Tick moves it, Attack applies hits, and death or a hunt escape ends in Dispose. Tick and Attack
 * do nothing to the monster's position or hit points until Init has resolved its promise. Stun,
 * slow and defence decrease are kept as end times on the playfield's clock and compared with
 * Now(). Delayed callbacks can arrive after the view has been reused, so they hold handles and
 * compare life numbers.
 */
#include "battle/monster_view.h"

#include "battle/abilities_controller.h"
#include "battle/explosion_animation.h"
#include "battle/game_stats.h"
#include "battle/monsters_path.h"
#include "battle/player_component.h"
#include "battle/playfield_pool_manager.h"
#include "battle/playfield_view.h"
#include "battle/unit_data_in_game.h"
#include "core/sound_manager.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "foundation/text_formatting.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "static_data/monster.h"
#include "static_data/static_data.h"
#include "static_data/wave.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battle {

void MonsterView::Awake() {
    m_content = GetGameObject().Find("Content");
}

float MonsterView::Now() const {
    return m_playfield != nullptr ? static_cast<float>(m_playfield->Now()) : 0.0f;
}

void MonsterView::Init(const static_data::Monster& data, MonstersPath& path, const static_data::Wave& wave) {
    // A fresh promise for every life, pending or not: a listener of an earlier life (one that escaped and never
    // died) must never run for this one.
    m_on_dead = engine::Promise<void>();
    m_on_escaped = engine::Promise<void>();
    // A promise still pending is kept, so listeners attached before the first Init are served by
    // the resolve below.
    if (!m_on_init.IsPending()) {
        m_on_init = engine::Promise<void>();
    }
    // Callbacks scheduled in an earlier life compare this number and leave the new life alone.
    ++m_life;
    m_in_pool = false;
    m_path_length = 0.0f;
    m_defense_decrease_end = 0.0f;
    m_stun_end = 0.0f;
    m_slow_end = 0.0f;
    m_hunt_to_time = 0.0f;
    m_slow_amount = 0.0f;
    m_defense_decrease = 0.0f;
    m_life_changes_in_flight = 0;
    m_playfield = GetComponentInParent<PlayfieldView>(true);
    m_wave = &wave;
    m_data = &data;
    m_path = &path;
    GetTransform().SetLocalPosition(path.GetPosition(0.0f));
    // Hit points grow linearly with the wave level: HP 100 with PlusHP 20 at level 3 gives 160.
    m_max_hp = data.HP + data.PlusHP * static_cast<float>(wave.Level);
    m_hp.SetValue(m_max_hp);
    // Resolved last, so listeners see the path, wave and hit points of the new life already in
    // place.
    m_on_init.Resolve();
}

bool MonsterView::IsBoss() const {
    return m_wave != nullptr && m_wave->BossId != 0;
}

// The result is not clamped: a wave defence of 10 under a decrease of 15 gives -5.
float MonsterView::Defense() const {
    return (m_wave != nullptr ? m_wave->Defence : 0.0f) - m_defense_decrease;
}

bool MonsterView::IsStunned() const {
    return m_stun_end > Now();
}

engine::Vector3 MonsterView::LocalPosition() const {
    return GetTransform().LocalPosition();
}

void MonsterView::Tick(float dt) {
    if (m_playfield == nullptr || !m_playfield->IsAlive() || m_playfield->IsFinished() || m_playfield->IsPaused()) {
        return;
    }
    const float now = Now();
    // Checked before the stun test, so a slow runs out even while the monster stands stunned.
    if (now > m_slow_end) {
        m_slow_amount = 0.0f;
    }
    if (!m_on_init.IsResolved() || IsDead() || m_in_pool) {
        return;
    }
    // A stun holds back everything below: movement, the hunt deadline and the end of a defence
    // decrease wait until it is over.
    if (IsStunned()) {
        return;
    }
    // A deadline of 0 means the monster has none, which is what Init sets; a hunt deadline must
    // therefore be set after Init.
    if (m_hunt_to_time > 0.0f && m_hunt_to_time <= now) {
        Escape();
        return;
    }
    if (!(m_defense_decrease_end > now)) {
        m_defense_decrease = 0.0f;
        m_defense_decrease_end = 0.0f;
        RetireEffect(m_defense_effect, false);
    }
    // Reaching this line means no stun is running, so a leftover stun effect can go; without one
    // the call does nothing.
    RetireEffect(m_stun_effect, true);

    const float speed = m_playfield->Abilities().GetMonsterSpeed(m_data->MoveSpeed, m_slow_amount);
    m_path_length += speed * dt;
    const float total = m_path->TotalLength();
    // Carries the overshoot into the next lap: on a path of 20, a length of 20.5 becomes 0.5, so
    // no distance is lost at the jump.
    if (m_path_length > total) {
        m_path_length -= total;
    }
    const engine::Vector3 next = m_path->GetPosition(m_path_length);
    engine::Transform& transform = GetTransform();
    if (m_content != nullptr) {
        // Compared with the position before the move; a step with no change in x, such as straight
        // up, gives -1.
        const float facing = next.x > transform.LocalPosition().x ? 1.0f : -1.0f;
        m_content->GetTransform().SetLocalScale(engine::Vector3(facing, 1.0f, 0.0f));
    }
    transform.SetLocalPosition(next);
}

void MonsterView::Escape() {
    RetireEffect(m_defense_effect, false);
    RetireEffect(m_stun_effect, true);
    // The escape ends this life: the wave loop takes the monster off the living list through this signal, and the
    // pending death promise is dropped with the life, so its listeners can never run.
    m_on_escaped.Resolve();
    Dispose();
}

// Applies one hit in a fixed order: crit coin, statistics, stun, slow, defence decrease, damage
// number, hit points and then death. The hit is taken by value so that this monster can be written
// into it before the statistics read it.
void MonsterView::Attack(DamageData damage) {
    if (m_playfield == nullptr || m_playfield->IsFinished() || IsDead() || m_in_pool || !m_on_init.IsResolved()) {
        return;
    }
    damage.Monster = this;
    PlayfieldView& playfield = *m_playfield;
    PlayerComponent* attacker_side = damage.Unit != nullptr ? damage.Unit->Player() : nullptr;
    if (damage.IsCrit) {
        // Drawn for a crit even when there is no attacking side, so the shared random sequence
        // advances the same way in both cases.
        const double draw = playfield.Random().Value01();
        if (draw < static_cast<double>(playfield.Abilities().WaveCoinWhenCritChance.Value()) &&
            attacker_side != nullptr) {
            attacker_side->AddWaveCoins(1.0f);
            if (attacker_side->IsCurrentPlayer()) {
                if (const static_data::Item* coin = playfield.Static().Items().WaveCoin()) {
                    playfield.ShowItemCountDrop(coin->CreateItemCount(1), GetTransform().Position());
                }
            }
        }
    }
    playfield.Stats().OnMonsterAttack(damage);
    const float now = Now();
    // A hit on a stunned monster does not extend the stun. Otherwise, at time 10, a stun of 2 with
    // a multiplier of 1.5 ends at 13.
    if (!IsStunned() && damage.StunTime > 0.0f) {
        m_stun_end =
            std::max(m_stun_end, now + damage.StunTime * playfield.Abilities().StunDurationMultiplayer.Value());
        // An effect from a stun that has just run out may still be held until the next Tick; it is
        // then reused instead of renting a second one.
        if (m_stun_effect == nullptr) {
            m_stun_effect = ShowEffect(true);
        }
    }
    if (damage.Slow > 0.0f) {
        // End and amount are raised separately: a slow of 0.5 for 1 second followed at once by 0.2
        // for 3 seconds leaves 0.5 for the full 3 seconds.
        m_slow_end = std::max(m_slow_end, now + damage.Duration);
        m_slow_amount = std::max(m_slow_amount, damage.Slow);
    }
    if (damage.DefenseDecrease > 0.0f) {
        DoDefenseDecrease(damage.DefenseDecrease, damage.Duration);
    }
    // The number carries the whole hit, not just the hit points that were left.
    ShowLifeChange(damage);
    const float hp = m_hp.Value() - damage.Damage;
    // Held at 0, so observers of the hit points do not see a negative value after an oversized
    // hit.
    m_hp.SetValue(hp < 0.0f ? 0.0f : hp);
    if (m_hp.Value() <= 0.0f) {
        if (damage.Unit != nullptr) {
            if (UnitViewBase* unit = damage.Unit->UnitView()) {
                unit->OnEnemyKilled();
            }
        }
        // The kill is credited to the unit and the statistics before Die resolves the death
        // promise, so death listeners find both up to date.
        playfield.Stats().OnMonsterDied(damage);
        Die();
    }
    if (core::SoundManager* sound = playfield.Sound()) {
        sound->MonsterDamage();
    }
}

// Keeps the stronger decrease and the later end, and shares one effect between overlapping
// decreases.
void MonsterView::DoDefenseDecrease(float value, float time) {
    m_defense_decrease = std::max(m_defense_decrease, value);
    m_defense_decrease_end = std::max(m_defense_decrease_end, Now() + time);
    if (m_defense_effect == nullptr) {
        m_defense_effect = ShowEffect(false);
    }
}

// Takes an absolute end time on the Now() clock, unlike Attack, which adds a duration to the
// current time.
void MonsterView::Slow(float slow, float slow_to_time) {
    m_slow_amount = std::max(m_slow_amount, slow);
    m_slow_end = std::max(m_slow_end, slow_to_time);
}

// Rents the effect and hangs it on the monster, half a unit above its origin. Returns null without
// a playfield or when the pool gives none, and callers store that null, so a later hit tries
// again.
BattleEffect* MonsterView::ShowEffect(bool stun) {
    if (m_playfield == nullptr) {
        return nullptr;
    }
    const BattlePrefabPaths& paths = m_playfield->Paths();
    BattleEffect* effect =
        m_playfield->PoolManager().RentEffect(stun ? paths.stan_effect : paths.defence_decrease_effect);
    if (effect != nullptr) {
        effect->GetGameObject().SetParent(&GetGameObject(), false);
        effect->GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.5f, 0.0f));
        if (auto* animated = dynamic_cast<ExplosionAnimation*>(effect)) {
            animated->PlayInThenIdle();
        }
    }
    return effect;
}

void MonsterView::RetireEffect(BattleEffect*& effect, bool stun) {
    if (effect == nullptr) {
        return;
    }
    BattleEffect* retired = effect;
    // Cleared through the reference before anything else happens, so the monster lets go of the
    // effect on every path below and a repeated call does nothing.
    effect = nullptr;
    if (m_playfield == nullptr || !m_playfield->IsAlive() || !retired->IsAlive()) {
        return;
    }
    // The effect leaves the monster (which may go back to its own pool now), plays out where it stands and then goes
    // back to the effect pool, when the playfield and the effect are still there.
    retired->GetGameObject().SetParent(&m_playfield->GetGameObject(), true);
    engine::Handle<PlayfieldView> field(m_playfield);
    engine::Handle<BattleEffect> handle(retired);
    auto give_back = [field, handle, stun] {
        if (field && handle) {
            const BattlePrefabPaths& paths = field->Paths();
            field->PoolManager().ReturnEffect(stun ? paths.stan_effect : paths.defence_decrease_effect, *handle.Get());
        }
    };
    if (auto* animated = dynamic_cast<ExplosionAnimation*>(retired)) {
        animated->PlayOut().Then(give_back);
    } else {
        give_back();
    }
}

void MonsterView::ShowLifeChange(const DamageData& damage) {
    // With 50 numbers in flight one more still starts; with 51 the next is refused.
    if (!damage.ShowLifeChange || m_life_changes_in_flight > MAX_LIFE_CHANGES_IN_FLIGHT || m_playfield == nullptr) {
        return;
    }
    PlayfieldView& playfield = *m_playfield;
    // The playfield can turn a number down; nothing has been counted or rented yet, so leaving
    // here needs no undo.
    if (!playfield.MarkDamageShown(damage.Damage)) {
        return;
    }
    // Counted even if no text can be rented, because the timer below is scheduled either way and
    // takes the count back.
    ++m_life_changes_in_flight;
    LifeChangeText* text = playfield.PoolManager().RentDamageText();
    if (text != nullptr) {
        const BattlePrefabPaths& paths = playfield.Paths();
        text->GetTransform().SetPosition(GetTransform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
        text->Color = damage.IsCrit                              ? paths.life_change_crit_color
                      : damage.DamageType == DamageType::Magical ? paths.life_change_magic_color
                                                                 : paths.life_change_common_color;
        text->Scale = damage.IsCrit ? 1.5f : 1.0f;
        text->GetTransform().SetLocalScale(engine::Vector3(text->Scale, text->Scale, 1.0f));
        text->Text = foundation::TextFormatting::ToKiloFormat(std::trunc(damage.Damage));
    }
    // Drawn with or without a text, so the random sequence does not depend on the pool.
    const float delay = playfield.Random().Range(0.0f, LIFE_CHANGE_MAX_DELAY);
    if (text != nullptr) {
        text->MonsterLife = m_life;
    }
    // Two handles fit the timer's own storage, so a shown number costs no heap work; the life rides on the text.
    engine::Handle<MonsterView> self(this);
    engine::Handle<LifeChangeText> text_handle(text);
    // A drawn delay of 0.04 returns the text after 0.54 seconds.
    playfield.Timers().Schedule(delay + LIFE_CHANGE_TIME, [self, text_handle] {
        MonsterView* monster = self.Get();
        LifeChangeText* done = text_handle.Get();
        // A text stamped with an earlier life does not lower the count, since Init has already
        // reset it to 0 for the new one.
        if (monster != nullptr && (done == nullptr || monster->m_life == done->MonsterLife)) {
            --monster->m_life_changes_in_flight;
        }
        PlayfieldView* field = monster != nullptr ? monster->m_playfield : nullptr;
        if (done != nullptr && field != nullptr && field->IsAlive()) {
            field->PoolManager().ReturnDamageText(*done);
        }
    });
}

void MonsterView::Die() {
    // Lets one death through per life; a second call finds the promise resolved and returns.
    if (!m_on_dead.IsPending() || !m_on_init.IsResolved()) {
        return;
    }
    // Resolved before the animation, so IsDead() holds at once and the monster stops moving and
    // taking hits while it plays.
    m_on_dead.Resolve();
    const std::uint32_t life = m_life;
    engine::Handle<MonsterView> self(this);
    DieAnimation().Then([self, life] {
        // The view may have been disposed and given a new life during the wait; without this test
        // the old death would put the new monster back in the pool.
        if (MonsterView* monster = self.Get(); monster != nullptr && monster->m_life == life) {
            monster->Dispose();
        }
    });
}

// Waits on the playfield's timers; without a living playfield the promise comes back already
// resolved, so Die goes straight on to Dispose.
engine::Promise<void> MonsterView::DieAnimation() {
    engine::Promise<void> done;
    if (m_playfield == nullptr || !m_playfield->IsAlive()) {
        done.Resolve();
        return done;
    }
    m_playfield->Timers().Schedule(DEATH_ANIMATION_TIME, [done] { done.Resolve(); });
    return done;
}

void MonsterView::Dispose() {
    if (m_in_pool) {
        return;
    }
    RetireEffect(m_defense_effect, false);
    RetireEffect(m_stun_effect, true);
    // Set before the view is handed over, so a second Dispose, such as one from a late death
    // callback, cannot return it twice.
    m_in_pool = true;
    if (m_playfield != nullptr && m_playfield->IsAlive() && m_data != nullptr) {
        m_playfield->PoolManager().ReturnMonster(m_data->Prefab, *this);
    } else {
        // With no pool to go to, the object is just switched off.
        GetGameObject().SetActive(false);
    }
}

} // namespace battle
