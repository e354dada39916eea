#pragma once

#include "battle/damage_data.h"
#include "battle/unit_view_base.h"
#include "engine/disposable.h"
#include "engine/object.h"
#include "engine/reactive_property.h"

namespace player {
class UserUnit;
class UserUnitSkill;
} // namespace player
namespace static_data {
class Unit;
}

namespace battle {

class MonsterView;
class PlayerComponent;
class PlayfieldView;
class UnitViewBase;

// The battle values of one unit on the field (attack, attack speed, time between attacks, critical chance) and the
// damage formula that turns one attack into one hit record. The values follow the side's player unit record, the
// side's in-battle upgrade level of the unit's rarity group and the playfield's modifier store.
class UnitDataInGame {
public:
    // Attack speeds at or below 0 (bad data or a speed skill driven too far) stop here: the time between attacks
    // stays finite and a unit never attacks every frame because of them.
    static constexpr float MIN_ATTACK_SPEED = 0.01f;

    UnitDataInGame(PlayerComponent& player, const static_data::Unit& unit);
    ~UnitDataInGame();
    UnitDataInGame(const UnitDataInGame&) = delete;
    UnitDataInGame& operator=(const UnitDataInGame&) = delete;

    // One hit on `monster`; `skill` is the skill causing it (null for a plain attack); `force_crit` makes it
    // critical without a draw. The critical roll is the only random number drawn.
    DamageData GetDamage(const MonsterView& monster, const player::UserUnitSkill* skill = nullptr,
                         bool force_crit = false);
    float GetBaseDamage(const MonsterView& monster) const;
    float GetCritDamage(const MonsterView& monster) const;
    void AddPlusDamage(float value);
    // Adds `value` (may be negative) to the in-battle attack-speed multiplier.
    void ChangeAttackSpeedMultiplayer(float value);
    void UpdateCharacteristics();
    // Reads the critical chance and the percent-attack multiplier from the player unit's skills (once, at creation).
    void UpdateSkills();
    // Ends the subscriptions: a removed unit stops recomputing. The destructor calls it too.
    void Dispose();

    PlayerComponent* Player() const;
    // None once the unit's view has gone (sold or merged).
    UnitViewBase* UnitView() const { return m_view.Get(); }
    void SetUnitView(UnitViewBase* view) { m_view = engine::Handle<UnitViewBase>(view); }
    // Null only when the side's player has no record of the unit (logged at creation).
    const player::UserUnit* UserUnit() const { return m_user_unit; }
    const static_data::Unit& Data() const { return m_data; }

    float Attack() const { return m_attack; }
    float AttackSpeed() const { return m_attack_speed; }
    float AttackTimeDelay() const { return m_attack_time_delay; }
    float CritChance() const { return m_crit_chance; }
    float SkillAttackMult() const { return m_skill_attack_mult; }
    float PlusDamage() const { return m_plus_damage; }
    int UpgradeLevel() const { return m_level; }
    const engine::ReadOnlyReactiveProperty<float>& AttackAdd() const { return m_attack_add; }
    const engine::ReadOnlyReactiveProperty<float>& AttackSpeedAdd() const { return m_attack_speed_add; }
    const engine::ReadOnlyReactiveProperty<float>& AttackSpeedMult() const { return m_attack_speed_mult; }

private:
    PlayfieldView* Playfield() const;

    engine::Handle<PlayerComponent> m_player;
    engine::Handle<UnitViewBase> m_view;
    const static_data::Unit& m_data;
    const player::UserUnit* m_user_unit = nullptr;
    float m_plus_damage = 0.0f;
    float m_attack = 0.0f;
    float m_attack_speed = MIN_ATTACK_SPEED;
    float m_attack_time_delay = 1.0f / MIN_ATTACK_SPEED;
    float m_crit_chance = 0.0f;
    float m_skill_attack_mult = 1.0f;
    int m_level = 1;
    engine::ReactiveProperty<float> m_attack_add{0.0f};
    engine::ReactiveProperty<float> m_attack_speed_add{0.0f};
    engine::ReactiveProperty<float> m_attack_speed_mult{1.0f};
    engine::Disposable m_level_subscription;
    engine::Disposable m_updated_subscription;
};

} // namespace battle
