/*
 * Turns drawn artifacts and passive unit skills into the modifier values of the battle.
 * ArtifactAdd is the entry point for both sides: the partner's draw calls it directly, while the
 * local player's wheel hands its choice back to it. Artifact effects come in three groups:
 * accumulated ones are added once to a property, one-time ones change the playfield, and
 * recomputed ones are summed afresh in Recalc. Recalc also runs when a side's unit count changes,
 * so it must not write a property that ApplyAccumulated adds to. Init connects the store to the
 * playfield's waves, units and coins.
 */
#include "match/abilities_controller.h"

#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_group_base.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view_base.h"
#include "battle/wave_controller.h"
#include "core/game_logger.h"
#include "engine/random.h"
#include "match/artifact_wheel_opener.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_data.h"
#include "player/user_unit.h"
#include "player/user_unit_skill.h"
#include "player/user_units.h"
#include "static_data/artifact.h"
#include "static_data/skill.h"
#include "static_data/skill_parameter.h"
#include "static_data/unit.h"
#include "static_data/wave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace match {

namespace {

using static_data::Artifact;

// The accumulators of a recomputation, in percent points.
enum Sum : std::size_t {
    ATTACK,
    ATTACK_SPEED,
    STUN_DURATION,
    BOSS_DAMAGE,
    SKILL_DAMAGE,
    PHYSICAL_DAMAGE,
    MAGIC_DAMAGE,
    DAMAGE_WHEN_STUN,
    MOVE_SPEED,
    MAGIC_CRIT_DAMAGE,
    SLOW,
    DEFENSE,
    WAVE_COINS_FOR_WAVE,
    SPECIAL_COIN_WHEN_SELL,
    COINS_WHEN_KILL,
    SKILL_CHANCE,
    RARE_SUMMON_CHANCE,
    CRIT_CHANCE,
    MANA,
    // Sizes the array in Recalc, so it must stay the last enumerator. The order of the others is
    // free, because they index the sums by name.
    SUM_COUNT,
};

// The code is a view and not a copy, so it must refer to text that lives as long as the table.
struct RecomputedArtifact {
    std::string_view code;
    Sum sum;
};

// A code listed here is rebuilt by Recalc and must not be handled in ApplyAccumulated as well. The
// size is written by hand: one larger than the list would leave entries with an empty code that
// point at ATTACK, the enumerator zero. MANA has no entry, since only passive skills add to it.
constexpr std::array<RecomputedArtifact, 18> RECOMPUTED_ARTIFACTS = {{
    {Artifact::ATTACK_INCREASE, ATTACK},
    {Artifact::ATTACK_SPEED_INCREASE, ATTACK_SPEED},
    {Artifact::STUN_DURATION_INCREASE, STUN_DURATION},
    {Artifact::BOSS_DAMAGE_INCREASE, BOSS_DAMAGE},
    {Artifact::SKILL_DAMAGE_INCREASE, SKILL_DAMAGE},
    {Artifact::SLOW_EFFECT_INCREASE, SLOW},
    {Artifact::DEFENSE_REDUCTION, DEFENSE},
    {Artifact::PHYSICAL_DAMAGE_INCREASE, PHYSICAL_DAMAGE},
    {Artifact::MAGIC_DAMAGE_INCREASE, MAGIC_DAMAGE},
    {Artifact::ADD_COINS_FOR_WAVE, WAVE_COINS_FOR_WAVE},
    {Artifact::DAMAGE_INCREASE_WHEN_STUN, DAMAGE_WHEN_STUN},
    {Artifact::ADD_WAVE_SPECIAL_COIN_WHEN_SELL, SPECIAL_COIN_WHEN_SELL},
    {Artifact::WAVE_COINS_WHEN_KILL, COINS_WHEN_KILL},
    {Artifact::SKILL_ACTIVATION_CHANCE, SKILL_CHANCE},
    {Artifact::RARE_CHANCE_INCREASE_FROM_NORMAL_SUMMON, RARE_SUMMON_CHANCE},
    {Artifact::MOVE_SPEED, MOVE_SPEED},
    {Artifact::CRIT_CHANCE_INCREASE, CRIT_CHANCE},
    {Artifact::MAGIC_CRIT_DAMAGE, MAGIC_CRIT_DAMAGE},
}};

// Null means the artifact has no share in the recomputed sums: Recalc then skips it, and
// ArtifactAdd uses the same answer to detect an unknown code.
const RecomputedArtifact* FindRecomputed(std::string_view code) {
    for (const RecomputedArtifact& entry : RECOMPUTED_ARTIFACTS) {
        if (entry.code == code) {
            return &entry;
        }
    }
    return nullptr;
}

// Builds on the present value, so two calls with 5 raise the property by 10. This fits effects
// applied once per drawn artifact, not values that are rebuilt.
void Add(engine::ReactiveProperty<float>& property, float value) {
    property.SetValue(property.Value() + value);
}

// The default skills getter. The result points into the side's player record, so it must not be
// kept beyond that record. Missing static data, user, unit collection or record gives null, and
// AddPassiveSkills passes over such a unit.
const AbilitiesController::UnitSkills* SkillsOfSideRecord(const battle::PlayerComponent& side,
                                                          const battle::UnitViewBase& unit) {
    const static_data::Unit* data = unit.StaticUnit();
    if (data == nullptr || side.User() == nullptr || side.User()->Units() == nullptr) {
        return nullptr;
    }
    const player::UserUnit* record = side.User()->Units()->Get(*data);
    return record != nullptr ? &record->Skills() : nullptr;
}

} // namespace

AbilitiesController::AbilitiesController(const core::Settings& settings, ArtifactWheelOpener* wheel)
    : battle::AbilitiesController(settings), m_wheel(wheel), m_unit_skills(&SkillsOfSideRecord) {}

// The callbacks capture this, so they are cut off before the members they use are destroyed.
AbilitiesController::~AbilitiesController() {
    m_subscriptions.Dispose();
}

void AbilitiesController::Init(battle::PlayfieldView& playfield) {
    // Without this a second Init would leave the earlier callbacks in place, and one wheel wave
    // would draw twice for each side.
    m_subscriptions.Clear();
    m_playfield = &playfield;
    for (battle::PlayerComponent* side : {&playfield.Player(), &playfield.Bot()}) {
        // The new count itself is ignored. Recalc walks the cells again, so a sold unit's share
        // disappears without having to be subtracted.
        m_subscriptions.Add(side->UnitsCount().Subscribe([this](std::int64_t) { Recalc(); }));
    }
    m_subscriptions.Add(playfield.Wave().CurrentWave().Subscribe([this](const static_data::Wave* wave) {
        if (wave == nullptr || !wave->ArtifactWheel || m_playfield == nullptr) {
            return;
        }
        GenerateRandomArtifact(m_playfield->Player());
        GenerateRandomArtifact(m_playfield->Bot());
    }));
    WatchHeldCoins(playfield.Player(), true);
    WatchHeldCoins(playfield.Bot(), false);
}

void AbilitiesController::WatchHeldCoins(battle::PlayerComponent& side, bool is_current_player) {
    const engine::ReadOnlyReactiveProperty<std::int64_t>* coins = side.WaveCoinReactive();
    if (coins == nullptr) {
        return;
    }
    // The bonus is a fraction per held coin, so any value above 0 changes the attack with the coins.
    const engine::ReactiveProperty<float>& bonus =
        is_current_player ? AttackAddMultiplayerByHeldCoinsPlayer : AttackAddMultiplayerByHeldCoinsBot;
    // Held coins enter none of the sums, so announcing the change is enough and no Recalc is
    // needed. The bonus is read through the reference when the coins change, so an artifact drawn
    // after Init counts too.
    m_subscriptions.Add(coins->Subscribe([this, &bonus](std::int64_t) {
        if (bonus.Value() > 0.0f) {
            Updated.OnNext();
        }
    }));
}

float AbilitiesController::AttackAddMultiplayerByHeldCoins(const battle::PlayerComponent& side) const {
    return side.IsCurrentPlayer() ? AttackAddMultiplayerByHeldCoinsPlayer.Value()
                                  : AttackAddMultiplayerByHeldCoinsBot.Value();
}

// The two sides take different paths: opening the wheel adds nothing by itself, as the artifact
// comes back through ArtifactAdd, while the partner's draw is complete when this returns.
void AbilitiesController::GenerateRandomArtifact(battle::PlayerComponent& side) {
    if (side.IsCurrentPlayer()) {
        if (m_wheel == nullptr) {
            core::GameLogger::warning("[AbilitiesController] No artifact wheel to open for the player");
            return;
        }
        m_wheel->Open(*this);
        return;
    }
    DrawPartnerArtifacts(side);
}

// Draws without replacement from a shuffled pool. With 30 artifacts the pool is cut to 12, the
// first draw leaves 11, and the second, if it happens, picks from those. The pool only borrows
// pointers; the user's collection keeps the artifacts.
void AbilitiesController::DrawPartnerArtifacts(battle::PlayerComponent& side) {
    if (m_playfield == nullptr || side.User() == nullptr || side.User()->Artifacts() == nullptr) {
        core::GameLogger::warning("[AbilitiesController] The partner has no artifacts to draw from");
        return;
    }
    std::vector<const player::UserArtifact*> pool;
    for (const auto& artifact : side.User()->Artifacts()->All()) {
        pool.push_back(artifact.get());
    }
    if (pool.empty()) {
        core::GameLogger::warning("[AbilitiesController] The partner has no artifacts to draw from");
        return;
    }
    engine::Random& random = m_playfield->Random();
    // The shuffle has to come before the cut, otherwise only the first 12 artifacts of the
    // collection could ever be drawn.
    random.Shuffle(pool.begin(), pool.end());
    if (pool.size() > PARTNER_WHEEL_SIZE) {
        pool.resize(PARTNER_WHEEL_SIZE);
    }
    // Needs a pool that is not empty. Erasing the drawn entry keeps the second draw from returning
    // the same one.
    auto draw = [&random, &pool] {
        const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
        const player::UserArtifact* drawn = pool[index];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
        return drawn;
    };
    ArtifactAdd(*draw(), false);
    // The chance is rolled before the pool is tested, so a partner with a single artifact uses up
    // the same roll as one with many. Swapping the two conditions would shift the later results of
    // the playfield's generator.
    if (random.Value01() < SECOND_PARTNER_ARTIFACT_CHANCE && !pool.empty()) {
        ArtifactAdd(*draw(), false);
    }
}

// Keeps a pointer to the artifact, which must therefore outlive this store. There is no check for
// duplicates: adding the same artifact twice lists it twice and counts its value twice.
void AbilitiesController::ArtifactAdd(const player::UserArtifact& artifact, bool is_current_player) {
    (is_current_player ? m_player_artifacts : m_coop_artifacts).push_back(&artifact);
    const std::string_view code = artifact.Data().ModelId;
    const float value = artifact.Value();
    // The handlers are tried in turn and the first match ends the chain, so a code belongs to one
    // group only. An unknown code is logged, yet the artifact stays in the list and is still
    // announced.
    if (!ApplyAccumulated(code, value, is_current_player) && !ApplyOneTime(code, value) &&
        FindRecomputed(code) == nullptr) {
        core::GameLogger::error(
            fmt::format("[AbilitiesController] Artifact {0} has the unknown code {1}", artifact.Data().Id, code));
    }
    // Listeners run before Recalc: they find the artifact in its list and its accumulated or
    // one-time effect applied, but the recomputed modifiers still have their former values.
    m_on_artifact_added.OnNext({&artifact, is_current_player});
    Recalc();
}

// Returns whether the code belongs to this group. Chances and shares given in percent points are
// divided by 100, so 15 adds 0.15; the other values are added as they come.
bool AbilitiesController::ApplyAccumulated(std::string_view code, float value, bool is_current_player) {
    if (code == Artifact::SUMMON_CHANCE_EPIC) {
        Add(SummonEpicChanceAdd, value);
    } else if (code == Artifact::SUMMON_CHANCE_LEGENDARY) {
        Add(SummonLegendaryChanceAdd, value);
    } else if (code == Artifact::WAVE_SPECIAL_EVERY_10_WAVES) {
        Add(WaveSpecialCoinsEvery10Waves, value);
    } else if (code == Artifact::WAVE_COIN_WHEN_CRIT) {
        Add(WaveCoinWhenCritChance, value / 100.0f);
    } else if (code == Artifact::REFUND_SUMMON_COST_IF_FAIL_CHANCE) {
        Add(RefundSummonCostIfFailChance, value / 100.0f);
    } else if (code == Artifact::COINS_HELD_PER_WAVE) {
        Add(CoinsHeldPerWavePrc, value / 100.0f);
    } else if (code == Artifact::ATTACK_DAMAGE_BY_COINS_HELD) {
        // The only branch that depends on the side. The other bonuses go into one property that
        // both sides share.
        Add(is_current_player ? AttackAddMultiplayerByHeldCoinsPlayer : AttackAddMultiplayerByHeldCoinsBot,
            value / 100.0f);
    } else if (code == Artifact::SUMMON_LOWER_UNIT_ON_GAMBLE_CHANCE_) {
        Add(SummonLowerUnitOnGambleChance, value / 100.0f);
    } else if (code == Artifact::WAVE_SPECIAL_WHEN_MISSION_CLEAR) {
        Add(WaveSpecialForMission, value);
    } else if (code == Artifact::RETURN_MANA) {
        Add(ManaRecoveryWhenUseUltimate, value);
    } else {
        return false;
    }
    return true;
}

// Returns true when the code belongs to this group, even if there is no playfield to apply it to;
// otherwise ArtifactAdd would report a known code as unknown.
bool AbilitiesController::ApplyOneTime(std::string_view code, float value) {
    if (code != Artifact::ADD_COINS && code != Artifact::MONSTERS_COUNT_MAX && code != Artifact::MAX_UNITS) {
        return false;
    }
    if (m_playfield == nullptr) {
        core::GameLogger::warning(fmt::format("[AbilitiesController] {0} needs a playfield", code));
        return true;
    }
    // The two limits take whole steps, so 2.9 raises a limit by 2. The coins below get the value
    // with its fraction.
    const int whole = static_cast<int>(std::trunc(value));
    if (code == Artifact::ADD_COINS) {
        m_playfield->Bot().AddWaveCoins(value);
        m_playfield->Player().AddWaveCoins(value);
    } else if (code == Artifact::MONSTERS_COUNT_MAX) {
        m_playfield->SetMonstersMaxCount(m_playfield->MonstersMaxCount().Value() + whole);
    } else {
        m_playfield->SetUnitsMaxCount(m_playfield->UnitsMaxCount().Value() + whole);
    }
    return true;
}

// Adds to the sums in place, so they must hold SUM_COUNT floats and already have their starting
// values. Each unit in a group counts by itself: three units with 5 points of AttackDamage add 15
// to ATTACK.
void AbilitiesController::AddPassiveSkills(const battle::PlayerComponent& side, float* sums) {
    if (side.Positions() == nullptr || !m_unit_skills) {
        return;
    }
    for (const battle::UnitPositionView* cell : side.Positions()->All()) {
        const battle::UnitGroupBase* group = cell->UnitGroup();
        if (group == nullptr || group->Empty()) {
            continue;
        }
        for (const battle::UnitViewBase* unit : group->Units()) {
            const UnitSkills* skills = unit != nullptr ? m_unit_skills(side, *unit) : nullptr;
            if (skills == nullptr) {
                continue;
            }
            for (const auto& skill : *skills) {
                // Only skills of the Initialize type are passive here; the parameters of the
                // others must not leak into the permanent modifiers.
                if (!skill || skill->Type != static_data::SkillType::Initialize) {
                    continue;
                }
                for (const static_data::SkillParameterValue& param : skill->Params) {
                    const static_data::SkillParameter* kind = param.GetType();
                    if (kind == nullptr) {
                        continue;
                    }
                    const std::string_view code = kind->ModelId;
                    if (code == static_data::SkillParameter::Slow) {
                        sums[SLOW] += param.Value;
                    } else if (code == static_data::SkillParameter::AttackSpeed) {
                        sums[ATTACK_SPEED] += param.Value;
                    } else if (code == static_data::SkillParameter::AttackDamage) {
                        sums[ATTACK] += param.Value;
                    } else if (code == static_data::SkillParameter::Defense) {
                        sums[DEFENSE] += param.Value;
                    } else if (code == static_data::SkillParameter::SpRegen) {
                        sums[MANA] += param.Value;
                    }
                }
            }
        }
    }
}

// Starts from fresh sums each time, so repeated calls with the same units and artifacts give the
// same result. Shares are added together and not multiplied: two skills of 5 and an artifact of 20
// make 100 + 5 + 5 + 20 = 130, a multiplier of 1.3.
void AbilitiesController::Recalc() {
    std::array<float, SUM_COUNT> sums{};
    // Sums that become multipliers start at 100, so that with no artifacts or skills they come out
    // as 1. Those left at 0 become plain additions or chances.
    for (Sum hundred : {ATTACK, ATTACK_SPEED, STUN_DURATION, BOSS_DAMAGE, SKILL_DAMAGE, PHYSICAL_DAMAGE, MAGIC_DAMAGE,
                        DAMAGE_WHEN_STUN, MOVE_SPEED, MAGIC_CRIT_DAMAGE, MANA}) {
        sums[hundred] = 100.0f;
    }
    // Before Init there are no cells to walk, and the result rests on the artifacts alone.
    if (m_playfield != nullptr) {
        AddPassiveSkills(m_playfield->Player(), sums.data());
        AddPassiveSkills(m_playfield->Bot(), sums.data());
    }
    for (const auto* list : {&m_player_artifacts, &m_coop_artifacts}) {
        for (const player::UserArtifact* artifact : *list) {
            if (const RecomputedArtifact* entry = FindRecomputed(artifact->Data().ModelId)) {
                sums[entry->sum] += artifact->Value();
            }
        }
    }
    AttackMultiplayer.SetValue(sums[ATTACK] / 100.0f);
    AttackSpeedMultiplayer.SetValue(sums[ATTACK_SPEED] / 100.0f);
    // Stays in percent points, as DefenseDecrease and RareSummonChanceAdd do; readers must not
    // treat it as a fraction.
    MonsterSpeedDecrease.SetValue(sums[SLOW]);
    StunDurationMultiplayer.SetValue(sums[STUN_DURATION] / 100.0f);
    BossDamageMultiplayer.SetValue(sums[BOSS_DAMAGE] / 100.0f);
    SkillDamageMultiplayer.SetValue(sums[SKILL_DAMAGE] / 100.0f);
    PhysicalDamageMultiplayer.SetValue(sums[PHYSICAL_DAMAGE] / 100.0f);
    MagicDamageMultiplayer.SetValue(sums[MAGIC_DAMAGE] / 100.0f);
    // Truncated after summing, so artifacts of 1.5 and 1.5 give 3 and not 2.
    WaveCoinsForWave.SetValue(static_cast<int>(std::trunc(sums[WAVE_COINS_FOR_WAVE])));
    DamageWhenStunMultiplayer.SetValue(sums[DAMAGE_WHEN_STUN] / 100.0f);
    AddWaveSpecialCoinWhenSellChance.SetValue(sums[SPECIAL_COIN_WHEN_SELL] / 100.0f);
    WaveCoinsWhenKillAdd.SetValue(sums[COINS_WHEN_KILL]);
    SkillActivationChanceAdd.SetValue(sums[SKILL_CHANCE] / 100.0f);
    RareSummonChanceAdd.SetValue(sums[RARE_SUMMON_CHANCE]);
    MoveSpeedMult.SetValue(sums[MOVE_SPEED] / 100.0f);
    CritChanceAdd.SetValue(sums[CRIT_CHANCE] / 100.0f);
    MagicCritDamageMult.SetValue(sums[MAGIC_CRIT_DAMAGE] / 100.0f);
    DefenseDecrease.SetValue(sums[DEFENSE]);
    ManaRecoveryMult.SetValue(sums[MANA] / 100.0f);
    // Comes last so that its listeners see the full new set. A listener on a single property may
    // run while the later ones still hold old values.
    Updated.OnNext();
}

} // namespace match
