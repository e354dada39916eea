#pragma once

#include "battle/damage_data.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"

#include <cstdint>

namespace static_data {
class Monster;
class Wave;
} // namespace static_data

namespace battle {

class BattleEffect;
class MonstersPath;
class PlayfieldView;

// A monster of the battle: a pooled view that walks its side's looped path, can be stunned, slowed and weakened,
// takes hits and dies at 0 hit points. Each life (Init) gets fresh death and escape promises, so nothing attached to
// an earlier life of the same pooled view runs for a later one. The playfield steps it through Tick, in spawn order.
class MonsterView : public engine::Component {
public:
    static constexpr const char* DEATH = "dead";
    static constexpr const char* MOVE = "move";
    static constexpr const char* OPEN = "open";
    // A damage number is shown only while the monster has at most this many in flight.
    static constexpr int MAX_LIFE_CHANGES_IN_FLIGHT = 50;
    // Battle seconds of the "dead" animation before the view returns to its pool.
    static constexpr float DEATH_ANIMATION_TIME = 0.5f;
    // Battle seconds a damage number lives after its start delay (the rise, with the fade in its last 0.3 s).
    static constexpr float LIFE_CHANGE_TIME = 0.5f;
    static constexpr float LIFE_CHANGE_MAX_DELAY = 0.1f;

    // Starts a new life on `path` for monster `data` of `wave`.
    void Init(const static_data::Monster& data, MonstersPath& path, const static_data::Wave& wave);
    // The frame step, dt in battle seconds.
    void Tick(float dt);
    void Attack(DamageData damage);
    void DoDefenseDecrease(float value, float time);
    void Slow(float slow, float slow_to_time);
    void ShowLifeChange(const DamageData& damage);
    void Die();
    // Plays "dead" once; resolves when it has finished.
    engine::Promise<void> DieAnimation();
    // Back to the monster pool under the monster's Prefab; nothing when already there.
    void Dispose();

    const static_data::Monster* Data() const { return m_data; }
    const static_data::Wave* Wave() const { return m_wave; }
    MonstersPath* Path() const { return m_path; }
    PlayfieldView* Playfield() const { return m_playfield; }
    // Resolved when Init has run for this life.
    const engine::Promise<void>& OnInit() const { return m_on_init; }
    // Resolved when this life ends by death.
    const engine::Promise<void>& OnDead() const { return m_on_dead; }
    // Resolved when this life ends by a hunt monster's escape.
    const engine::Promise<void>& OnEscaped() const { return m_on_escaped; }
    const engine::ReadOnlyReactiveProperty<float>& HP() const { return m_hp; }
    float MaxHP() const { return m_max_hp; }
    float CurrentPathLength() const { return m_path_length; }
    float HuntToTime() const { return m_hunt_to_time; }
    void SetHuntToTime(float time) { m_hunt_to_time = time; }
    float StunEnd() const { return m_stun_end; }
    float SlowEnd() const { return m_slow_end; }
    float SlowAmount() const { return m_slow_amount; }
    float DefenseDecreaseValue() const { return m_defense_decrease; }
    float DefenseDecreaseEnd() const { return m_defense_decrease_end; }
    int LifeChangesInFlight() const { return m_life_changes_in_flight; }
    // The number of this view's lives so far.
    std::uint32_t Life() const { return m_life; }

    bool IsDead() const { return m_on_dead.IsResolved(); }
    // Every monster of a boss wave counts as a boss, a hunt monster spawned during it included.
    bool IsBoss() const;
    // The wave's defence minus the defence decrease.
    float Defense() const;
    bool IsStunned() const;
    bool InPool() const { return m_in_pool; }
    // The position on the field (local to the monsters container).
    engine::Vector3 LocalPosition() const;

protected:
    void Awake() override;

private:
    float Now() const;
    void Escape();
    void RetireEffect(BattleEffect*& effect, bool stun);
    BattleEffect* ShowEffect(bool stun);

    const static_data::Monster* m_data = nullptr;
    const static_data::Wave* m_wave = nullptr;
    MonstersPath* m_path = nullptr;
    PlayfieldView* m_playfield = nullptr;
    engine::GameObject* m_content = nullptr;
    engine::Promise<void> m_on_init;
    engine::Promise<void> m_on_dead;
    engine::Promise<void> m_on_escaped;
    engine::ReactiveProperty<float> m_hp{0.0f};
    float m_max_hp = 0.0f;
    float m_path_length = 0.0f;
    float m_stun_end = 0.0f;
    float m_slow_end = 0.0f;
    float m_slow_amount = 0.0f;
    float m_hunt_to_time = 0.0f;
    float m_defense_decrease = 0.0f;
    float m_defense_decrease_end = 0.0f;
    BattleEffect* m_stun_effect = nullptr;
    BattleEffect* m_defense_effect = nullptr;
    int m_life_changes_in_flight = 0;
    std::uint32_t m_life = 0;
    bool m_in_pool = false;
};

} // namespace battle
