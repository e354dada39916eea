#include "battle/abilities_controller.h"
#include "battle/playfield_objects.h"
#include "battle/weapon_unit31.h"
#include "battle/weapon_unit32.h"
#include "battle/weapon_unit33.h"
#include "battle/weapon_unit34.h"
#include "battle/weapon_unit35.h"
#include "battle/weapon_unit36.h"
#include "battle/weapon_unit37.h"
#include "engine/frame_streams.h"
#include "weapon_fixture.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using battle_test::WeaponFixture;

using battle_test::STEP;

// A still monster of a case and the hits it must take: one skill id per hit, 0 for a plain hit.
struct Placed {
    Placed(engine::Vector3 position, float hit_points = 1000.0f, std::vector<int> taken = {})
        : at(position), hp(hit_points), hits(std::move(taken)) {}

    engine::Vector3 at;
    float hp;
    std::vector<int> hits;
};

struct Case {
    const char* name;
    int level;
    // Skill ids forced to fire (true) or not (false); every other skill rolls 1 and so does not fire.
    std::vector<std::pair<int, bool>> forced;
    // The first monster is the target: it has the fewest hit points.
    std::vector<Placed> monsters;
    // The animation of the attack, the skill tried first (0: none) and the effects shown right after the hit.
    const char* animation;
    int first_tried;
    std::vector<std::string> effects;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

std::string CaseTestName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// One unit of a model 31-37 at the origin (its record at the case's level, so its skills are unlocked or not), the
// case's monsters and forced skills; readers of the expected damage and of the effects on the field.
class WeaponUnitTest : public WeaponFixture, public testing::WithParamInterface<Case> {
protected:
    battle::UnitView& Setup(const std::string& code, const Case& c) {
        UserUnitOf(code, c.level);
        for (const auto& [id, fires] : c.forced) {
            chance.forced_skills[id] = fires;
        }
        battle::UnitView& unit = PlaceUnit(code);
        for (const Placed& placed : c.monsters) {
            monsters.push_back(&AddMonster(placed.at, placed.hp));
        }
        return unit;
    }

    // The damage of one hit with skill `id` (0: plain) on a monster without defence and without a critical hit.
    float HitDamage(const battle::UnitView& unit, int id) const {
        const float attack = unit.Data()->Attack();
        if (id == 0) {
            return attack;
        }
        const auto skill = unit.Data()->UserUnit()->GetSkill(id);
        EXPECT_NE(skill, nullptr) << "skill " << id;
        return skill != nullptr ? attack * skill->DamageMult * abilities->SkillDamageMultiplayer.Value() : 0.0f;
    }

    void ExpectHits(const battle::UnitView& unit, const Case& c) {
        for (std::size_t i = 0; i < c.monsters.size(); ++i) {
            SCOPED_TRACE("monster " + std::to_string(i));
            float expected = 0.0f;
            for (int id : c.monsters[i].hits) {
                expected += HitDamage(unit, id);
            }
            EXPECT_NEAR(DamageTo(*monsters[i]), expected, 1e-2f);
        }
    }

    void ExpectAttack(const battle::UnitView& unit, const Case& c) {
        ExpectHits(unit, c);
        EXPECT_EQ(unit.Animation(), std::string(c.animation));
        EXPECT_EQ(FirstTriedSkill(), c.first_tried);
        std::vector<std::string> shown;
        for (const battle::BattleEffect* effect :
             playfield->GetGameObject().GetComponentsInChildren<battle::BattleEffect>()) {
            const std::string& name = effect->GetGameObject().Name();
            if (name.find("(Clone)") != std::string::npos &&
                effect->GetGameObject().GetComponentInParent<battle::MonsterView>() == nullptr) {
                shown.push_back(name.substr(0, name.find("(Clone)")));
            }
        }
        std::vector<std::string> expected = c.effects;
        std::sort(shown.begin(), shown.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
    }

    // Runs until the unit's first attack and then `after` seconds more; the attack's start time.
    double AttackOnce(const battle::UnitView& unit, double after) {
        const double start = RunUntilAttack(*unit.Weapon());
        EXPECT_GE(start, 0.0);
        Run(after);
        return start;
    }

    double HalfPeriod(const battle::UnitView& unit) const { return unit.Data()->AttackTimeDelay() / 2.0; }

    std::vector<battle::MonsterView*> monsters;
};

engine::Vector3 At(float x, float y) {
    return engine::Vector3(x, y, 0.0f);
}

engine::Vector3 Polar(float radius, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return At(radius * std::cos(radians), radius * std::sin(radians));
}

class WeaponUnitTemplatesTest : public WeaponFixture {};

TEST_F(WeaponUnitTemplatesTest, EveryUnitOfTheModelsHasARowWhoseSkillsAndTemplatesExist) {
    struct Row {
        int model;
        std::vector<const char*> extra_skills;
        std::vector<const char*> bullets;
        std::vector<const char*> effects;
    };
    const Row rows[] = {
        {31,
         {battle::WeaponUnit31::CHAIN_SKILL},
         {},
         {battle::WeaponUnit31::SKILL_EFFECT, battle::WeaponUnit31::CHAIN_EFFECT}},
        {32, {}, {"bullet"}, {battle::WeaponUnit32::STUN_EFFECT}},
        {33, {battle::WeaponUnit33::COMMON_PIERCING_SKILL}, {}, {}},
        {34,
         {battle::WeaponUnit34::SKILL2},
         {"bullet", battle::WeaponUnit34::SKILL2_BULLET},
         {battle::WeaponUnit34::SKILL2_EXPLOSION}},
        {35,
         {battle::WeaponUnit35::BIRD_STRIKE_SKILL, battle::WeaponUnit35::SPEED_INCREASE_SKILL},
         {"bullet", battle::WeaponUnit35::BIRD_STRIKE_BULLET},
         {}},
        {36, {battle::WeaponUnit36::SLASH_SKILL}, {}, {}},
        {37,
         {battle::WeaponUnit37::SKILL2},
         {"bullet", battle::WeaponUnit37::SKILL_BULLET, battle::WeaponUnit37::SKILL2_BULLET},
         {battle::WeaponUnit37::SKILL_EXPLOSION, battle::WeaponUnit37::SKILL2_EXPLOSION}},
    };
    const battle::UnitTemplates& table = battle::UnitTemplates::Default();
    int units = 0;
    for (const auto& [id, unit] : data->Units().All()) {
        if (unit.Id < 31 || unit.Id > 37) {
            continue;
        }
        ++units;
        SCOPED_TRACE(unit.ModelId);
        const battle::UnitTemplate* row = table.Get(unit.ModelId);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(battle::WeaponRegistry::Find(row->weapon), nullptr) << row->weapon;
        // At the highest level every skill the template names is unlocked.
        const player::UserUnit& record = UserUnitOf(unit.ModelId, 10);
        EXPECT_NE(record.GetSkill(row->skill_model_id), nullptr);
        const Row& expected = rows[unit.Id - 31];
        for (const char* name : expected.extra_skills) {
            EXPECT_NE(record.GetSkill(row->ExtraSkillId(name)), nullptr) << name;
        }
        for (const char* key : expected.bullets) {
            EXPECT_NE(row->Bullet(key), nullptr) << key;
        }
        for (const char* key : expected.effects) {
            EXPECT_FALSE(row->EffectPath(key).empty()) << key;
        }
        EXPECT_EQ(row->bullets.empty(), unit.AttackType == static_data::UnitAttackType::MELEE);
    }
    EXPECT_EQ(units, 7);
}

// Model 31: the main skill strikes the area around the target; the chain (unlocked at level 3, Count 3, Range 2)
// replaces the plain hit without a roll.
using Unit31Test = WeaponUnitTest;

TEST_P(Unit31Test, StrikesTheAreaOrTheChainOrTheTarget) {
    const Case& c = GetParam();
    battle::UnitView& unit = Setup("unit_31", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit31*>(unit.Weapon()), nullptr);
    AttackOnce(unit, HalfPeriod(unit) + 2 * STEP);
    ExpectAttack(unit, c);
}

// Five monsters within the chain's range of the target, two of them also within the main skill's 1.2.
const std::vector<Placed> FIVE_AROUND = {
    {At(1.0f, 0.0f), 500.0f, {}}, {At(1.5f, 0.5f)}, {At(0.2f, 1.5f)}, {At(2.0f, 0.8f)}, {At(1.0f, -1.5f)}};

std::vector<Placed> WithHits(std::vector<Placed> placed, const std::vector<std::vector<int>>& hits) {
    for (std::size_t i = 0; i < placed.size(); ++i) {
        placed[i].hits = hits[i];
    }
    return placed;
}

INSTANTIATE_TEST_SUITE_P(Models, Unit31Test,
                         testing::Values(Case{"PlainHitWithoutTheChain",
                                              1,
                                              {{311, false}},
                                              WithHits(FIVE_AROUND, {{0}, {}, {}, {}, {}}),
                                              "attack",
                                              311,
                                              {}},
                                         Case{"ChainTakesTheFirstThreeOfFive",
                                              3,
                                              {{311, false}},
                                              WithHits(FIVE_AROUND, {{312}, {312}, {312}, {}, {}}),
                                              "attack",
                                              311,
                                              {"chain_effect", "chain_effect", "chain_effect"}},
                                         Case{"AreaAroundTheTargetBeforeTheChain",
                                              3,
                                              {{311, true}},
                                              WithHits(FIVE_AROUND, {{311}, {311}, {}, {}, {}}),
                                              "attack_2",
                                              311,
                                              {"skill_effect"}}),
                         CaseTestName);

class Unit31NumbersTest : public WeaponUnitTest {};

TEST_F(Unit31NumbersTest, ChainShowsOnlyTheFirstDamageNumberAndNeverRollsTheChain) {
    Case c{"", 3, {{311, false}}, FIVE_AROUND, "attack", 311, {}};
    battle::UnitView& unit = Setup("unit_31", c);
    // The first chained monster takes no critical hit, the second and third do: their numbers differ from the
    // first's, so only the cleared flag keeps them hidden.
    chance.queue = {1.0f, 0.0f, 0.0f};
    AttackOnce(unit, HalfPeriod(unit) + 2 * STEP);
    EXPECT_EQ(monsters[0]->LifeChangesInFlight(), 1);
    EXPECT_EQ(monsters[1]->LifeChangesInFlight(), 0);
    EXPECT_EQ(monsters[2]->LifeChangesInFlight(), 0);
    EXPECT_GT(DamageTo(*monsters[1]), DamageTo(*monsters[0])) << "the second chained hit was critical";
    EXPECT_EQ(chance.tried, std::vector<int>{311});
}

// Model 32: the main skill's shot (Count 4, Interval 0.4, Range 1.3) pulses where it lands.
class Unit32Test : public WeaponUnitTest {};

TEST_F(Unit32Test, SkillShotPulsesCountTimesAnIntervalApartWhereItLands) {
    Case c{"", 1, {{321, true}}, {{At(2.0f, 0.0f), 500.0f}, {At(2.0f, 1.0f)}, {At(2.0f, -1.5f)}}, "attack", 321, {}};
    battle::UnitView& unit = Setup("unit_32", c);
    const auto skill = unit.Data()->UserUnit()->GetSkill(321);
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->Count, 4);
    ASSERT_NEAR(skill->Interval, 0.4f, 1e-6f);
    const double start = AttackOnce(unit, HalfPeriod(unit) + 0.3 + 2 * STEP);
    // No further attacks: what follows is the pulses alone.
    unit.Group()->Lock().Lock(battle::LockComponent::SET_POSITION_KEY);
    Run(2.0);
    const std::vector<double>& pulses = HitTimes(*monsters[1]);
    ASSERT_EQ(pulses.size(), 4u);
    EXPECT_NEAR(pulses[0], start + HalfPeriod(unit) + 0.3, 3 * STEP) << "the first pulse at the landing";
    for (std::size_t i = 1; i < pulses.size(); ++i) {
        SCOPED_TRACE("pulse " + std::to_string(i));
        EXPECT_NEAR(pulses[i] - pulses[0], 0.4 * static_cast<double>(i), STEP + 1e-6);
    }
    const float pulse = HitDamage(unit, 321);
    EXPECT_NEAR(DamageTo(*monsters[0]), 5.0f * pulse, 1e-2f) << "four pulses and the arriving skill shot";
    EXPECT_NEAR(DamageTo(*monsters[1]), 4.0f * pulse, 1e-2f);
    EXPECT_EQ(DamageTo(*monsters[2]), 0.0f) << "outside the pulse's range";
}

TEST_F(Unit32Test, PulsesStopWithTheUnitAndPlainShotsDoNotPulse) {
    Case c{"", 1, {{321, true}}, {{At(2.0f, 0.0f), 500.0f}, {At(2.0f, 1.0f)}}, "attack", 321, {}};
    battle::UnitView& unit = Setup("unit_32", c);
    AttackOnce(unit, HalfPeriod(unit) + 0.3 + 2 * STEP);
    ASSERT_EQ(HitCount(*monsters[1]), 1) << "the first pulse at the landing";
    unit.GroupView()->Dispose();
    Run(2.0);
    EXPECT_EQ(HitCount(*monsters[1]), 1) << "the later pulses of a removed unit do nothing";

    chance.forced_skills[321] = false;
    battle::UnitView& plain = PlaceUnit("unit_32");
    const float before = DamageTo(*monsters[1]);
    AttackOnce(plain, HalfPeriod(plain) + 0.3 + 2 * STEP);
    plain.Group()->Lock().Lock(battle::LockComponent::SET_POSITION_KEY);
    Run(2.0);
    EXPECT_EQ(DamageTo(*monsters[1]), before);
}

// Model 33: a 60-degree sector (main skill, Range 2) or a piercing line through the unit (attack range 1.8,
// half-width 0.3), with the piercing skill from level 3. The skill damage multiplier is raised to 2 so that the
// piercing skill's hits differ from plain ones.
using Unit33Test = WeaponUnitTest;

TEST_P(Unit33Test, StrikesTheSectorOrPiercesTheLine) {
    const Case& c = GetParam();
    abilities->SkillDamageMultiplayer.SetValue(2.0f);
    battle::UnitView& unit = Setup("unit_33", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit33*>(unit.Weapon()), nullptr);
    AttackOnce(unit, HalfPeriod(unit) + 2 * STEP);
    ExpectAttack(unit, c);
}

// Straight ahead (the target), 29 and 31 degrees off, behind the unit, on the line near the unit, on the line
// beyond the attack range but within the sector's, and off the line.
std::vector<Placed> AroundUnit33(std::vector<std::vector<int>> hits) {
    return WithHits({{At(1.0f, 0.0f), 500.0f},
                     {Polar(1.5f, 29.0f)},
                     {Polar(1.5f, 31.0f)},
                     {At(-1.0f, 0.0f)},
                     {At(0.5f, 0.25f)},
                     {At(1.9f, 0.0f)},
                     {At(1.0f, 0.5f)}},
                    hits);
}

INSTANTIATE_TEST_SUITE_P(Models, Unit33Test,
                         testing::Values(Case{"SectorOfSixtyDegrees",
                                              1,
                                              {{331, true}},
                                              AroundUnit33({{331}, {331}, {}, {}, {331}, {331}, {331}}),
                                              "attack_2",
                                              331,
                                              {}},
                                         Case{"PlainPiercingWithoutTheSkill",
                                              1,
                                              {{331, false}},
                                              AroundUnit33({{0}, {}, {}, {0}, {0}, {}, {}}),
                                              "attack",
                                              331,
                                              {}},
                                         Case{"PiercingWithTheSkill",
                                              3,
                                              {{331, false}},
                                              AroundUnit33({{332}, {}, {}, {332}, {332}, {}, {}}),
                                              "attack",
                                              331,
                                              {}}),
                         CaseTestName);

// Model 34: every shot splashes around its target (main skill: Range 1, no roll); the second skill (level 3,
// Range 1.5) fires a heavier shot that also holds an explosion.
using Unit34Test = WeaponUnitTest;

TEST_P(Unit34Test, SplashesAroundTheTargetWithTheShotsSkill) {
    const Case& c = GetParam();
    battle::UnitView& unit = Setup("unit_34", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit34*>(unit.Weapon()), nullptr);
    AttackOnce(unit, HalfPeriod(unit) + 0.3 + 2 * STEP);
    ExpectAttack(unit, c);
}

// The target, 0.8 from it, 1.3 from it and 2 from it.
std::vector<Placed> AroundTarget(std::vector<std::vector<int>> hits) {
    return WithHits({{At(1.0f, 0.0f), 500.0f}, {At(1.8f, 0.0f)}, {At(1.0f, 1.3f)}, {At(1.0f, -2.0f)}}, hits);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Unit34Test,
    testing::Values(
        Case{"PlainShotSplashesWithTheMainSkill", 1, {}, AroundTarget({{0}, {341}, {}, {}}), "attack", 0, {}},
        Case{"SecondSkillNotFired", 3, {{342, false}}, AroundTarget({{0}, {341}, {}, {}}), "attack", 342, {}},
        Case{"SecondSkillShot",
             3,
             {{342, true}},
             AroundTarget({{342}, {342}, {342}, {}}),
             "attack_2",
             342,
             {"skill2_explosion"}}),
    CaseTestName);

// Model 35 (level 3): the volley (main skill, Count 3) wins over the strike rolled with it; the strike alone is
// one heavy shot; without either the plain shot leaves one full period after the start.
using Unit35Test = WeaponUnitTest;

TEST_P(Unit35Test, FiresTheVolleyOrTheStrikeOrTheLatePlainShot) {
    const Case& c = GetParam();
    battle::UnitView& unit = Setup("unit_35", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit35*>(unit.Weapon()), nullptr);
    const bool plain = c.monsters[0].hits == std::vector<int>{0};
    const bool strike = c.monsters[0].hits == std::vector<int>{352};
    const double flight = strike ? 0.3 : 0.2;
    const double start = AttackOnce(unit, HalfPeriod(unit) + flight + 2 * STEP);
    if (plain) {
        EXPECT_EQ(DamageTo(*monsters[0]), 0.0f) << "the plain shot waits a further half period";
        Run(HalfPeriod(unit));
    }
    ExpectAttack(unit, c);
    ASSERT_FALSE(HitTimes(*monsters[0]).empty());
    const double fired = plain ? 2.0 * HalfPeriod(unit) : HalfPeriod(unit);
    EXPECT_NEAR(HitTimes(*monsters[0]).front() - start, fired + flight, 3 * STEP);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Unit35Test,
    testing::Values(
        Case{"VolleyWinsOverTheStrike",
             3,
             {{351, true}, {352, true}},
             {{At(2.0f, 0.0f), 1000.0f, {351, 351, 351}}},
             "attack_2",
             351,
             {}},
        Case{"VolleyAlone", 3, {{351, true}}, {{At(2.0f, 0.0f), 1000.0f, {351, 351, 351}}}, "attack", 351, {}},
        Case{"StrikeAlone", 3, {{352, true}}, {{At(2.0f, 0.0f), 1000.0f, {352}}}, "attack_2", 351, {}},
        Case{"PlainShotOnePeriodAfterTheStart", 3, {}, {{At(2.0f, 0.0f), 1000.0f, {0}}}, "attack", 351, {}}),
    CaseTestName);

class Unit35BoostTest : public WeaponUnitTest {};

TEST_F(Unit35BoostTest, BoostLastsItsDurationInRealTimeAndDoesNotStack) {
    Case c{"", 6, {{351, false}, {352, false}, {353, true}}, {{At(2.0f, 0.0f)}}, "attack", 351, {}};
    battle::UnitView& unit = Setup("unit_35", c);
    auto& weapon = dynamic_cast<battle::WeaponUnit35&>(*unit.Weapon());
    ASSERT_NE(weapon.SpeedIncreaseSkill(), nullptr);
    ASSERT_NEAR(weapon.SpeedIncreaseSkill()->AttackSpeed, 50.0f, 1e-4f);
    ASSERT_NEAR(weapon.SpeedIncreaseSkill()->Duration, 3.0f, 1e-4f);
    const float base_speed = unit.Data()->AttackSpeed();
    AttackOnce(unit, HalfPeriod(unit) + STEP);
    ASSERT_TRUE(weapon.IsSpeedBoosted());
    EXPECT_NEAR(unit.Data()->AttackSpeedMult().Value(), 1.5f, 1e-5f);
    EXPECT_GT(unit.Data()->AttackSpeed(), base_speed);

    // The battle runs twice as fast as real time: a boost on the battle clock would end after 1.5 real seconds.
    engine.SetTimeScale(2.0f);
    const double battle_start = playfield->Now();
    const std::size_t tries_before = chance.tried.size();
    float highest = 0.0f;
    for (int frame = 0; frame < 174; ++frame) {
        engine.Tick(STEP);
        highest = std::max(highest, unit.Data()->AttackSpeedMult().Value());
    }
    EXPECT_GT(playfield->Now() - battle_start, 5.0) << "the battle clock ran on";
    EXPECT_GT(chance.tried.size(), tries_before) << "the boost was rolled again meanwhile";
    EXPECT_TRUE(weapon.IsSpeedBoosted());
    EXPECT_NEAR(highest, 1.5f, 1e-5f) << "a second boost never stacks";

    chance.forced_skills[353] = false;
    for (int frame = 0; frame < 12; ++frame) {
        engine.Tick(STEP);
    }
    EXPECT_FALSE(weapon.IsSpeedBoosted());
    EXPECT_NEAR(unit.Data()->AttackSpeedMult().Value(), 1.0f, 1e-5f);
    EXPECT_NEAR(unit.Data()->AttackSpeed(), base_speed, 1e-4f);
}

TEST_F(Unit35BoostTest, UnitRemovedDuringItsBoostTakesTheBoostAlong) {
    Case c{"", 6, {{351, false}, {352, false}, {353, true}}, {{At(2.0f, 0.0f)}}, "attack", 351, {}};
    battle::UnitView& unit = Setup("unit_35", c);
    AttackOnce(unit, HalfPeriod(unit) + STEP);
    ASSERT_TRUE(dynamic_cast<battle::WeaponUnit35&>(*unit.Weapon()).IsSpeedBoosted());
    const std::size_t errors_before = errors.size();
    const std::size_t timers_before = engine.Streams().IntervalCount();
    unit.GroupView()->Dispose();
    for (int frame = 0; frame < 240; ++frame) {
        engine.Tick(STEP);
    }
    EXPECT_LT(engine.Streams().IntervalCount(), timers_before) << "the pending end went with the unit";
    EXPECT_EQ(errors.size(), errors_before);
}

// Model 36 (main skill 1.8x; slash from level 3, Range 1.2, around where the target stood at the start).
using Unit36Test = WeaponUnitTest;

TEST_P(Unit36Test, HitsTheTargetAndSlashesWhereItStood) {
    const Case& c = GetParam();
    battle::UnitView& unit = Setup("unit_36", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit36*>(unit.Weapon()), nullptr);
    const bool moves = std::string(c.name) == "SlashLandsWhereTheTargetStood";
    const double start = RunUntilAttack(*unit.Weapon());
    ASSERT_GE(start, 0.0);
    if (moves) {
        MoveMonster(*monsters[0], At(0.3f, -1.2f));
    }
    Run(HalfPeriod(unit) + 2 * STEP);
    ExpectAttack(unit, c);
}

// The target, 1 from it and 1.4 from it.
std::vector<Placed> AroundTarget36(std::vector<std::vector<int>> hits) {
    return WithHits({{At(1.0f, 0.0f), 500.0f}, {At(1.0f, 1.0f)}, {At(1.0f, -1.4f)}}, hits);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Unit36Test,
    testing::Values(
        Case{"PlainHitWithoutTheSlash", 1, {{361, false}}, AroundTarget36({{0}, {}, {}}), "attack", 361, {}},
        Case{"PlainHitAndSlash", 3, {{361, false}}, AroundTarget36({{0, 362}, {362}, {}}), "attack", 361, {}},
        Case{"SkillHitAndSlash", 3, {{361, true}}, AroundTarget36({{361, 362}, {362}, {}}), "attack_2", 361, {}},
        Case{"SlashLandsWhereTheTargetStood", 3, {{361, false}}, AroundTarget36({{0}, {362}, {}}), "attack", 361, {}}),
    CaseTestName);

// Model 37 (level 3): the main skill's shot splashes Range 1.2 and plays its explosion; the second skill's splashes
// Range 1.5 and holds its own; plain shots hit the target alone.
using Unit37Test = WeaponUnitTest;

TEST_P(Unit37Test, SkillShotsSplashAndExplodePlainShotsDoNot) {
    const Case& c = GetParam();
    battle::UnitView& unit = Setup("unit_37", c);
    ASSERT_NE(dynamic_cast<battle::WeaponUnit37*>(unit.Weapon()), nullptr);
    AttackOnce(unit, HalfPeriod(unit) + 0.3 + 2 * STEP);
    ExpectAttack(unit, c);
    const std::vector<int> expected_tries =
        c.forced.front().second ? std::vector<int>{371} : std::vector<int>{371, 372};
    EXPECT_EQ(chance.tried, expected_tries) << "the second skill rolls only when the main one did not fire";
}

INSTANTIATE_TEST_SUITE_P(
    Models, Unit37Test,
    testing::Values(
        Case{"PlainShot", 3, {{371, false}, {372, false}}, AroundTarget({{0}, {}, {}, {}}), "attack", 371, {}},
        Case{"MainSkillShot",
             3,
             {{371, true}},
             AroundTarget({{371}, {371}, {}, {}}),
             "attack_2",
             371,
             {"skill_explosion"}},
        Case{"SecondSkillShot",
             3,
             {{371, false}, {372, true}},
             AroundTarget({{372}, {372}, {372}, {}}),
             "attack_3",
             371,
             {"skill2_explosion"}}),
    CaseTestName);

} // namespace
