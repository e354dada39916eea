/*
 * Turns a unit's level and its upgrade track into battle values, and sends the requests that buy
 * or upgrade the unit. A level change runs through Update, then Recalc, which sums the track
 * entries reached so far, and lastly RebuildSkills, which needs those sums. Cost queries look one
 * level ahead in the static data and feed the two affordability checks. Upgrade and Buy don't
 * touch the record themselves: they hand the server's answer to the context's updater.
 */
#include "player/user_unit.h"

#include "core/game_logger.h"
#include "core/settings.h"
#include "network/operations/unit_buy_operation.h"
#include "network/operations/unit_upgrade_operation.h"
#include "network/query_manager.h"
#include "player/game_checks.h"
#include "player/player_context.h"
#include "player/server_data_updater.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "static_data/unit.h"
#include "static_data/unit_upgrade.h"

#include <fmt/format.h>
#include <limits>

namespace player {

namespace {

// An entry whose type does not resolve yields an empty view instead of a null dereference. The
// view points into the static type's ModelId, so it is valid only as long as the static data.
std::string_view TypeCode(const static_data::UnitUpgradeByLevel& entry) {
    const static_data::UnitUpgradeType* type = entry.GetType();
    return type != nullptr ? std::string_view(type->ModelId) : std::string_view();
}

} // namespace

UserUnit::UserUnit(PlayerContext& context, const static_data::Unit& data) : m_context(context), m_data(data) {
    // A unit without static data keeps a null track: it still scales with its level, but gets no
    // bonuses and no skills.
    if (const static_data::StaticData* statics = data.Static()) {
        m_upgrades = statics->UnitUpgrades().GetByUnit(data);
    }
    Update(1);
}

void UserUnit::Update(int32_t level) {
    m_level.SetValue(level);
    Recalc();
}

// Starts again from neutral values on each call, so repeating it at the same level does not add
// the bonuses twice.
void UserUnit::Recalc() {
    using T = static_data::UnitUpgradeType;
    const static_data::StaticData* statics = m_data.Static();
    const core::Settings* settings = statics != nullptr ? statics->Settings() : nullptr;
    // Without bound settings the critical damage comes from a default-constructed Settings.
    const float crit_damage = settings != nullptr ? settings->CritDamage : core::Settings().CritDamage;

    // Bonuses of one kind add up and do not compound: two attack entries of 0.1 give 1.2, not
    // 1.21.
    float attack = 1.0f;
    float attack_speed = 1.0f;
    m_attack_boss_multiplayer = 1.0f;
    m_skill_chance_add = 0.0f;
    // The setting is a percentage: 150 becomes 1.5, and a critical damage entry of 0.2 then makes
    // it 1.7.
    m_crit_attack_multiplayer = crit_damage / 100.0f;
    m_skill_damage_multiplayer = 1.0f;
    m_stun_multiplayer = 1.0f;
    m_mana = m_data.Mana;

    const int32_t level = m_level.Value();
    if (m_upgrades != nullptr) {
        for (const auto& entry : m_upgrades->All) {
            // Stopping here relies on the track being sorted by ascending level; an entry placed
            // after a higher one would be missed.
            if (entry.Level > level) {
                break;
            }
            const float p = entry.ParamMult();
            const std::string_view code = TypeCode(entry);
            if (code == T::AttackDamage) {
                attack += p;
            } else if (code == T::AttackAll) {
                attack += p;
                attack_speed += p;
            } else if (code == T::AttackSpeed) {
                attack_speed += p;
            } else if (code == T::BossDamage) {
                m_attack_boss_multiplayer += p;
            } else if (code == T::CriticalDamage) {
                m_crit_attack_multiplayer += p;
            } else if (code == T::Stun) {
                m_stun_multiplayer += p;
            } else if (code == T::SkillDamage) {
                m_skill_damage_multiplayer += p;
            } else if (code == T::SkillChance) {
                m_skill_chance_add += p;
            } else if (code == T::MaxSp) {
                // The exception to the adding: each entry takes its share of what is left, so 100
                // mana with two entries of 0.1 goes to 90, then 81.
                m_mana *= 1.0f - p;
            }
        }
    }
    m_attack_multiplayer = attack;
    m_attack_speed_multiplayer = attack_speed;
    // Level 1 has zero steps and gives the plain base values. With Damage 10, UpgradeDamage 2,
    // level 3 and a multiplier of 1.5 the attack is (10 + 2 * 2) * 1.5 = 21.
    const auto steps = static_cast<float>(level - 1);
    m_attack.SetValue((m_data.Damage + m_data.UpgradeDamage * steps) * attack);
    m_attack_speed.SetValue((m_data.AttackSpeed + m_data.UpgradeAttackSpeed * steps) * attack_speed);
    // Has to come after the sums above, because each skill copies the mana, the chance bonus and
    // the skill and stun multipliers when it is built.
    RebuildSkills();
}

// Replays the track from its start up to the current level, building new skill objects. Holders of
// an earlier shared pointer keep the old object, which no longer receives upgrades.
void UserUnit::RebuildSkills() {
    using T = static_data::UnitUpgradeType;
    m_skills.clear();
    if (m_upgrades == nullptr) {
        return;
    }
    const int32_t level = m_level.Value();
    for (const auto& entry : m_upgrades->All) {
        if (entry.Level > level) {
            break;
        }
        if (!entry.SkillUpgrade) {
            continue;
        }
        const std::string_view code = TypeCode(entry);
        const auto& upgrade = *entry.SkillUpgrade;
        if (code == T::SkillUnlock) {
            // An unlock that names an unknown skill is logged and skipped, so the rest of the
            // track still applies.
            const static_data::Skill* skill = upgrade.GetSkill();
            if (skill == nullptr) {
                core::GameLogger::error(fmt::format("[UserUnit] unit {} unlocks skill {}, which the static data lack",
                                                    m_data.Id, upgrade.SkillId));
                continue;
            }
            m_skills.push_back(std::make_shared<UserUnitSkill>(*this, *skill));
        } else if (code == T::SkillUpgrade) {
            // Searches the list being built, so an upgrade takes effect only if the skill's unlock
            // stands earlier in the track.
            std::shared_ptr<UserUnitSkill> skill = GetSkill(upgrade.SkillId);
            if (!skill) {
                core::GameLogger::error(
                    fmt::format("Try to upgrade skill that not exists in unit {0}", upgrade.SkillId));
                continue;
            }
            const static_data::SkillParameter* kind = upgrade.GetType();
            if (kind == nullptr) {
                continue;
            }
            // Changes only this unit's copy of the skill; the static skill keeps its values.
            skill->AddValueToParameter(kind->ModelId, upgrade.Value);
        }
    }
}

std::shared_ptr<UserUnitSkill> UserUnit::GetSkill(int32_t skill_id) const {
    for (const auto& skill : m_skills) {
        if (skill->Id == skill_id) {
            return skill;
        }
    }
    return nullptr;
}

// At level 1 this asks for the cost stored under level 2. The pointer leads into the static data
// and is not owned by the caller.
const std::vector<static_data::ItemCount>* UserUnit::GetUpgradeCost() const {
    // The top level has no next one (and Level + 1 would overflow).
    if (m_level.Value() == std::numeric_limits<int32_t>::max()) {
        return nullptr;
    }
    return m_data.GetLevelCost(m_level.Value() + 1);
}

const static_data::ItemCount* UserUnit::GetUpgradeMoney1() const {
    if (const auto* cost = GetUpgradeCost()) {
        for (const auto& entry : *cost) {
            const static_data::Item* item = entry.GetItem();
            if (item != nullptr && item->IsMoney1()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

const static_data::ItemCount* UserUnit::GetUpgradeCards() const {
    if (const auto* cost = GetUpgradeCost()) {
        for (const auto& entry : *cost) {
            const static_data::Item* item = entry.GetItem();
            // An entry whose item does not resolve also counts as a card entry here, while
            // GetUpgradeMoney1 passes over it.
            if (item == nullptr || !item->IsMoney1()) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// The cost is tested for null before the item check, so a unit at its last level never reaches it.
bool UserUnit::CanUpgrade() const {
    const auto* cost = GetUpgradeCost();
    return m_is_owned.Value() && cost != nullptr && m_context.Checks().EnoughItems(cost, false, false);
}

// Looks at the card entry alone, so it can be true while CanUpgrade is false for lack of Money1.
bool UserUnit::NeedAlarm() const {
    return m_is_owned.Value() && GetUpgradeCost() != nullptr &&
           m_context.Checks().EnoughItems(GetUpgradeCards(), false, false);
}

// The level stays as it is until the answer is applied. A missing request service gives a rejected
// promise, so callers handle it like any other failure.
engine::Promise<void> UserUnit::Upgrade() {
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error("Player", "[UserUnit] no request service"));
    }
    // The callback captures the context and not this record, so it is the context that must still
    // exist when the answer arrives.
    PlayerContext& context = m_context;
    return queries->RequestPromise(std::make_shared<network::UnitUpgradeOperation>(m_data.Id))
        .Then([&context](const std::shared_ptr<const network::BaseApiResponse>& answer) {
            context.Updater().Update(*answer);
        });
}

// Returns nothing to wait on: without a request service the call does nothing, and a failed
// request ends in a logged warning.
void UserUnit::Buy() {
    network::QueryManager* queries = m_context.Queries();
    if (queries == nullptr) {
        return;
    }
    PlayerContext& context = m_context;
    // Copied so that the failure handler can name the unit without reaching back into this record.
    const int32_t id = m_data.Id;
    queries->RequestPromise(std::make_shared<network::UnitBuyOperation>(id))
        .Done([&context](
                  const std::shared_ptr<const network::BaseApiResponse>& answer) { context.Updater().Update(*answer); },
              [id](const engine::Error& error) {
                  core::GameLogger::warning(fmt::format("[UserUnit] buying unit {} failed: {}", id, error.ToString()));
              });
}

} // namespace player
