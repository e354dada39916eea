#pragma once

#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "player/user_unit_skill.h"
#include "static_data/item_count.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace static_data {
class Unit;
class UnitUpgrade;
} // namespace static_data

namespace player {

class PlayerContext;

// A player's record of one static unit: ownership, level, and what follows from the level and the unit's upgrade
// track (attack, attack speed, maximum mana, the multipliers and the unlocked skills). Built for level 1 at once.
// The name "…Multiplayer" of the multipliers is the game's own.
class UserUnit {
public:
    UserUnit(PlayerContext& context, const static_data::Unit& data);
    UserUnit(const UserUnit&) = delete;
    UserUnit& operator=(const UserUnit&) = delete;

    const static_data::Unit& Data() const { return m_data; }
    const engine::ReadOnlyReactiveProperty<int32_t>& Level() const { return m_level; }
    const engine::ReadOnlyReactiveProperty<bool>& IsOwned() const { return m_is_owned; }
    const engine::ReadOnlyReactiveProperty<float>& Attack() const { return m_attack; }
    const engine::ReadOnlyReactiveProperty<float>& AttackSpeed() const { return m_attack_speed; }
    float Mana() const { return m_mana; }
    float AttackMultiplayer() const { return m_attack_multiplayer; }
    float AttackSpeedMultiplayer() const { return m_attack_speed_multiplayer; }
    float AttackBossMultiplayer() const { return m_attack_boss_multiplayer; }
    float CritAttackMultiplayer() const { return m_crit_attack_multiplayer; }
    float SkillDamageMultiplayer() const { return m_skill_damage_multiplayer; }
    float StunMultiplayer() const { return m_stun_multiplayer; }
    float SkillChanceAdd() const { return m_skill_chance_add; }
    // Unlocked skills in unlock order; rebuilt by every recalculation.
    const std::vector<std::shared_ptr<UserUnitSkill>>& Skills() const { return m_skills; }

    // Once owned, always owned.
    void SetOwned() { m_is_owned.SetValue(true); }
    // Sets the level, then recalculates.
    void Update(int32_t level);
    void Recalc();
    // The unlocked skill with that id, null when none.
    std::shared_ptr<UserUnitSkill> GetSkill(int32_t skill_id) const;

    // The cost of the next level; null at the last level.
    const std::vector<static_data::ItemCount>* GetUpgradeCost() const;
    // Its first entry of "Money1", and its first entry of another item; null when there is none.
    const static_data::ItemCount* GetUpgradeMoney1() const;
    const static_data::ItemCount* GetUpgradeCards() const;
    // Owned, a next level exists and the current player holds every cost entry (settled items only).
    bool CanUpgrade() const;
    // Owned, a next level exists and the current player holds its cards; false at the last level, so the badge
    // does not stay lit for good.
    bool NeedAlarm() const;

    // "unit_upgrade" with the input lock; settles once the answer is applied (rejects when the request fails).
    engine::Promise<void> Upgrade();
    // "unit_buy" the same way; failures end silently.
    void Buy();

private:
    void RebuildSkills();

    PlayerContext& m_context;
    const static_data::Unit& m_data;
    const static_data::UnitUpgrade* m_upgrades = nullptr;
    engine::ReactiveProperty<int32_t> m_level{1};
    engine::ReactiveProperty<bool> m_is_owned{false};
    engine::ReactiveProperty<float> m_attack{0.0f};
    engine::ReactiveProperty<float> m_attack_speed{0.0f};
    float m_mana = 0.0f;
    float m_attack_multiplayer = 1.0f;
    float m_attack_speed_multiplayer = 1.0f;
    float m_attack_boss_multiplayer = 1.0f;
    float m_crit_attack_multiplayer = 1.0f;
    float m_skill_damage_multiplayer = 1.0f;
    float m_stun_multiplayer = 1.0f;
    float m_skill_chance_add = 0.0f;
    std::vector<std::shared_ptr<UserUnitSkill>> m_skills;
};

} // namespace player
