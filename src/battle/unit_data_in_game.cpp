/*
 * Keeps a unit's battle values current and turns attacks into damage records. The constructor
 * finds the player's record of the unit and subscribes to its upgrade level and to ability
 * changes, and each such change recomputes attack, speed and delay from their sources. GetDamage
 * starts from the cached attack and applies the boss, critical, skill, damage type and stun
 * factors for the one hit.
 */
#include "battle/unit_data_in_game.h"

#include "battle/abilities_controller.h"
#include "battle/monster_view.h"
#include "battle/player_component.h"
#include "battle/player_unit_upgrades_base.h"
#include "battle/playfield_view.h"
#include "core/game_logger.h"
#include "core/settings.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_unit_skill.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace battle {

UnitDataInGame::UnitDataInGame(PlayerComponent& player, const static_data::Unit& unit)
    : m_player(&player), m_data(unit) {
    if (player.User() != nullptr && player.User()->Units() != nullptr) {
        m_user_unit = player.User()->Units()->Get(unit);
    }
    if (m_user_unit == nullptr) {
        core::GameLogger::error("[UnitDataInGame] The side's player has no record of unit " + unit.ModelId);
    }
    PlayfieldView* playfield = Playfield();
    const static_data::UnitType* type = unit.GetUnitType();
    PlayerUnitUpgradesBase* upgrades = player.UnitUpgrades();
    if (upgrades != nullptr && type != nullptr) {
        if (const engine::ReadOnlyReactiveProperty<int>* level = upgrades->GetLevelByUnitType(*type)) {
            // The callback holds a bare this, so the subscription must not outlive the object;
            // Dispose, also run by the destructor, ends it.
            m_level_subscription = level->Subscribe([this](const int& value) {
                m_level = value;
                UpdateCharacteristics();
            });
        } else {
            core::GameLogger::warning("[UnitDataInGame] No in-battle upgrade level for unit type \"" + type->ModelId +
                                      "\"; unit " + unit.ModelId + " stays at level 1");
        }
    } else if (upgrades != nullptr) {
        core::GameLogger::warning("[UnitDataInGame] Unit " + unit.ModelId + " has no unit type; it stays at level 1");
    }
    if (playfield != nullptr) {
        m_updated_subscription =
            playfield->Abilities().Updated.Subscribe([this](const engine::Unit&) { UpdateCharacteristics(); });
    }
    // Skills come first, because UpdateCharacteristics multiplies by the m_skill_attack_mult set
    // here. The second call also fills in the values when neither subscription was made.
    UpdateSkills();
    UpdateCharacteristics();
}

UnitDataInGame::~UnitDataInGame() {
    Dispose();
}

void UnitDataInGame::Dispose() {
    m_level_subscription.Dispose();
    m_updated_subscription.Dispose();
}

PlayerComponent* UnitDataInGame::Player() const {
    return m_player.Get();
}

PlayfieldView* UnitDataInGame::Playfield() const {
    PlayerComponent* player = m_player.Get();
    return player != nullptr ? player->Playfield() : nullptr;
}

// Starts again from the base values, so a repeated call does not stack bonuses. In each loop the
// first skill with the parameter wins and later ones are ignored; one skill may supply both.
void UnitDataInGame::UpdateSkills() {
    PlayfieldView* playfield = Playfield();
    m_crit_chance = playfield != nullptr ? playfield->Settings().CritChance / 100.0f : 0.0f;
    m_skill_attack_mult = 1.0f;
    if (m_user_unit == nullptr) {
        return;
    }
    const auto& skills = m_user_unit->Skills();
    for (const auto& skill : skills) {
        if (const static_data::SkillParameterValue* critical = skill->GetParam("Critical")) {
            // Both chances are in percent: a base of 5 and a skill value of 10 give 0.15.
            m_crit_chance += critical->Value / 100.0f;
            break;
        }
    }
    for (const auto& skill : skills) {
        if (const static_data::SkillParameterValue* percent = skill->GetParam("Percent")) {
            // A Percent of 25 becomes a factor of 1.25.
            m_skill_attack_mult = percent->Value / 100.0f + 1.0f;
            break;
        }
    }
}

void UnitDataInGame::UpdateCharacteristics() {
    PlayfieldView* playfield = Playfield();
    PlayerComponent* player = m_player.Get();
    const float user_attack = m_user_unit != nullptr ? m_user_unit->Attack().Value() : m_data.Damage;
    const float user_speed = m_user_unit != nullptr ? m_user_unit->AttackSpeed().Value() : m_data.AttackSpeed;
    // Levels start at 1, so steps and levels count only what lies above the first. Without a
    // player record steps is 0 and the unit's static values serve as the base.
    const float steps = static_cast<float>((m_user_unit != nullptr ? m_user_unit->Level().Value() : 1) - 1);
    const float levels = static_cast<float>(m_level - 1);
    // With a user attack of 100, PlusDamage 10, UpgradeDamage 2, unit level 4 and in-battle level
    // 3, this is 100 + (10 + 2 * 3) * 2 = 132.
    const float base_attack = user_attack + (m_data.PlusDamage + m_data.UpgradeDamage * steps) * levels;
    float attack_mult = 1.0f;
    float speed_mult = 1.0f;
    if (playfield != nullptr) {
        const AbilitiesController& abilities = playfield->Abilities();
        const float coins = player != nullptr ? static_cast<float>(player->WaveCoin()) : 0.0f;
        // The held-coin bonus adds to the multiplier: 1.0 with a bonus of 0.01 and 50 coins gives
        // 1.5. Coins are read at this moment, so a new amount counts from the next recompute.
        attack_mult = abilities.AttackMultiplayer.Value() + (abilities.AttackAddMultiplayerByHeldCoinsPlayer.Value() +
                                                             abilities.AttackAddMultiplayerByHeldCoinsBot.Value()) *
                                                                coins;
        speed_mult = abilities.AttackSpeedMultiplayer.Value();
    }
    // Plus damage is added last and is not scaled: 5 + 1.25 * 132 * 1.5 = 252.5.
    m_attack = m_plus_damage + m_skill_attack_mult * base_attack * attack_mult;
    m_attack_add.SetValue(m_attack - user_attack);
    const float speed = (user_speed + (m_data.PlusAttackSpeed + m_data.UpgradeAttackSpeed * steps) * levels) *
                        speed_mult * m_attack_speed_mult.Value();
    // NaN and infinity also end at the minimum, so the division below gives at most a delay of 100
    // and never 0.
    m_attack_speed = std::isfinite(speed) && speed > MIN_ATTACK_SPEED ? speed : MIN_ATTACK_SPEED;
    m_attack_speed_add.SetValue(m_attack_speed - user_speed);
    m_attack_time_delay = 1.0f / m_attack_speed;
}

void UnitDataInGame::AddPlusDamage(float value) {
    m_plus_damage += value;
    UpdateCharacteristics();
}

void UnitDataInGame::ChangeAttackSpeedMultiplayer(float value) {
    // Changes add up instead of compounding: two calls with 0.2 take 1.0 to 1.4, and the opposite
    // value takes a change back.
    m_attack_speed_mult.SetValue(m_attack_speed_mult.Value() + value);
    UpdateCharacteristics();
}

float UnitDataInGame::GetBaseDamage(const MonsterView& monster) const {
    float damage = m_attack;
    if (monster.IsBoss()) {
        const float unit_mult = m_user_unit != nullptr ? m_user_unit->AttackBossMultiplayer() : 1.0f;
        const PlayfieldView* playfield = Playfield();
        damage *= unit_mult * (playfield != nullptr ? playfield->Abilities().BossDamageMultiplayer.Value() : 1.0f);
    }
    return damage;
}

float UnitDataInGame::GetCritDamage(const MonsterView& monster) const {
    // Builds on the base damage, so the boss factors are already in it. Without a player record a
    // critical hit deals the same as a plain one.
    return GetBaseDamage(monster) * (m_user_unit != nullptr ? m_user_unit->CritAttackMultiplayer() : 1.0f);
}

DamageData UnitDataInGame::GetDamage(const MonsterView& monster, const player::UserUnitSkill* skill, bool force_crit) {
    DamageData record;
    record.Unit = this;
    record.ShowLifeChange = true;
    PlayerComponent* player = m_player.Get();
    PlayfieldView* playfield = Playfield();
    record.IsCurrentPlayer = player != nullptr && player->IsCurrentPlayer();
    // Without a playfield there are no modifiers and no chance source, so the hit is plain
    // physical damage, with no critical roll and no skill effects.
    if (playfield == nullptr) {
        record.DamageType = DamageType::Physical;
        record.Damage = GetBaseDamage(monster);
        return record;
    }
    const AbilitiesController& abilities = playfield->Abilities();
    const float chance = m_crit_chance + abilities.CritChanceAdd.Value();
    float crit_chance = chance;
    if (skill == nullptr) {
        record.DamageType = DamageType::Physical;
    } else {
        record.DamageType = static_cast<DamageType>(skill->SkillDamageType);
        // A hit that is not physical can roll a critical only while MagicCritDamageMult is above
        // 0. The value acts as a switch here and is not multiplied into the damage.
        if (record.DamageType != DamageType::Physical && !(abilities.MagicCritDamageMult.Value() > 0.0f)) {
            crit_chance = 0.0f;
        }
    }
    if (force_crit) {
        record.IsCrit = true;
    } else {
        // The strict comparison means a chance of 0 never succeeds, even on a draw of 0. The draw
        // is made in that case too, so each unforced hit takes one.
        record.IsCrit = playfield->DrawUnitChance(nullptr) < crit_chance;
    }
    float damage = record.IsCrit ? GetCritDamage(monster) : GetBaseDamage(monster);
    if (skill != nullptr) {
        damage = damage * skill->DamageMult * abilities.SkillDamageMultiplayer.Value();
        record.StunTime = skill->StunTime > 0.0f ? skill->StunTime : 0.0f;
        if (skill->Slow != 0.0f) {
            record.Slow = skill->Slow;
            // Slow and defence decrease share the record's single Duration; both take it from the
            // same skill, so setting it twice does no harm.
            record.Duration = skill->Duration;
        }
        if (skill->DefenseDecrease > 0.0f) {
            record.DefenseDecrease = skill->DefenseDecrease;
            record.Duration = skill->Duration;
        }
    }
    if (record.DamageType == DamageType::Magical) {
        damage = damage * abilities.MagicDamageMultiplayer.Value();
    } else if (record.DamageType == DamageType::Physical) {
        // High defence with a negative defence constant would turn the factor negative and heal the monster.
        const float by_defence = std::max(0.0f, abilities.PhysicalAttackMultiplayerByDefence(monster.Defense()));
        damage = damage * abilities.PhysicalDamageMultiplayer.Value() * by_defence;
    }
    // Applies to every damage type, on top of the factors above.
    if (monster.IsStunned()) {
        damage = damage * abilities.DamageWhenStunMultiplayer.Value();
    }
    record.Damage = damage;
    return record;
}

} // namespace battle
