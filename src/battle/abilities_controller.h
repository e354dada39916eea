#pragma once

#include "engine/reactive_property.h"
#include "engine/subject.h"

namespace core {
class Settings;
}

namespace battle {

class PlayfieldView;

// The battle's modifier store as the battle reads it: one per playfield, shared by both sides. This base holds the
// neutral values (no artifact, no skill); the match rules derive from it, recompute the values and raise Updated.
class AbilitiesController {
public:
    // The smallest divisor of the monster speed formula: slows or speed decreases that would bring it to 0 or
    // below stop here instead of making a monster infinitely fast or walk backwards.
    static constexpr float MIN_SPEED_DIVISOR = 1e-3f;

    explicit AbilitiesController(const core::Settings& settings) : m_settings(settings) {}
    virtual ~AbilitiesController() = default;
    AbilitiesController(const AbilitiesController&) = delete;
    AbilitiesController& operator=(const AbilitiesController&) = delete;

    // Binds the store to its playfield; called last in the playfield's initialisation.
    virtual void Init(PlayfieldView& playfield) { (void)playfield; }

    // Speed_c x speed / (Speed_b + MonsterSpeedDecrease + add_speed_decrease) / Speed_d, each divisor kept at
    // MIN_SPEED_DIVISOR or above.
    virtual float GetMonsterSpeed(float monster_speed, float add_speed_decrease) const;
    // (Def_b x defence + Def_c x DefenseDecrease ^ Def_d) / 100 + 1.
    virtual float PhysicalAttackMultiplayerByDefence(float monster_defense) const;

    engine::ReactiveProperty<float> MoveSpeedMult{1.0f};
    engine::ReactiveProperty<float> CoinsHeldPerWavePrc{0.0f};
    engine::ReactiveProperty<int> WaveCoinsForWave{0};
    engine::ReactiveProperty<float> WaveSpecialCoinsEvery10Waves{0.0f};
    engine::ReactiveProperty<float> WaveCoinsWhenKillAdd{0.0f};
    engine::ReactiveProperty<float> WaveCoinWhenCritChance{0.0f};
    engine::ReactiveProperty<float> StunDurationMultiplayer{1.0f};
    engine::ReactiveProperty<float> MonsterSpeedDecrease{0.0f};
    engine::ReactiveProperty<float> AttackMultiplayer{1.0f};
    engine::ReactiveProperty<float> AttackSpeedMultiplayer{1.0f};
    // Attack factors per wave coin held by the unit's own side (both are added).
    engine::ReactiveProperty<float> AttackAddMultiplayerByHeldCoinsPlayer{0.0f};
    engine::ReactiveProperty<float> AttackAddMultiplayerByHeldCoinsBot{0.0f};
    // Wave special coins' chance of one extra when a unit is sold.
    engine::ReactiveProperty<float> AddWaveSpecialCoinWhenSellChance{0.0f};
    // Mana percent restored right after an ultimate.
    engine::ReactiveProperty<float> ManaRecoveryWhenUseUltimate{0.0f};
    engine::ReactiveProperty<float> BossDamageMultiplayer{1.0f};
    engine::ReactiveProperty<float> SkillDamageMultiplayer{1.0f};
    engine::ReactiveProperty<float> PhysicalDamageMultiplayer{1.0f};
    engine::ReactiveProperty<float> MagicDamageMultiplayer{1.0f};
    engine::ReactiveProperty<float> DamageWhenStunMultiplayer{1.0f};
    engine::ReactiveProperty<float> MagicCritDamageMult{1.0f};
    engine::ReactiveProperty<float> ManaRecoveryMult{1.0f};
    engine::ReactiveProperty<float> CritChanceAdd{0.0f};
    engine::ReactiveProperty<float> SkillActivationChanceAdd{0.0f};
    engine::ReactiveProperty<float> DefenseDecrease{0.0f};

    // Raised at the end of every recomputation.
    engine::Subject<engine::Unit> Updated;

protected:
    const core::Settings& m_settings;
};

} // namespace battle
