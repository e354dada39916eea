/*
 * Places one unit of a model next to still monsters, lets it start a single attack with its skill
 * rolls scripted, and checks when and by how much each monster lost hit points. Table-driven tests
 * compare the models with one another: which weapon class each gets, the order its skills are
 * rolled in, and what happens with nothing unlocked. The tests after them take the models one at a
 * time and probe their areas, pulses, mana and auras through monsters set just inside or outside a
 * range. Skill records are changed before the unit is placed, and mana and forced rolls are set
 * before the attack, because the skills are rolled at its start. Tests that loop over cases share
 * one battle, so each round removes its units and monsters before the next begins.
 */
#include "battle/weapon_melee_view.h"
#include "battle/weapon_ranged_view.h"
#include "battle/weapon_unit41.h"
#include "battle/weapon_unit42.h"
#include "battle/weapon_unit43.h"
#include "battle/weapon_unit44.h"
#include "battle/weapon_unit45.h"
#include "battle/weapon_unit46.h"
#include "battle/weapon_unit47.h"
#include "battle/weapon_unit51.h"
#include "battle/weapon_unit52.h"
#include "battle/weapon_unit55.h"
#include "battle/weapon_unit57.h"
#include "battle/weapon_unit58.h"
#include "weapon_fixture.h"

#include <cmath>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

using battle_test::WeaponFixture;
using V = engine::Vector3;

using battle_test::STEP;

// The unit weapons of models 41 to 47 and 51 to 58 on the shared weapon fixture.
class UnitWeaponTest : public WeaponFixture {
protected:
    // Each time within about a step after the expected one.
    void ExpectTimes(const std::vector<double>& times, const std::vector<double>& expected) {
        // The loop indexes both lists with one counter, so different sizes must stop here. The
        // assertion leaves only this helper; the calling test goes on with its other checks. Two
        // empty lists pass, which is how a case without any hit is expressed.
        ASSERT_EQ(times.size(), expected.size());
        for (std::size_t i = 0; i < times.size(); ++i) {
            SCOPED_TRACE(i);
            // A hit is stamped with the battle time after the step that dealt it, so it can only
            // come at or slightly after the computed moment. The small slack below absorbs
            // rounding; two steps above are about 0.033 s, so an expected 1.0 accepts roughly 1.0
            // to 1.033.
            EXPECT_GE(times[i], expected[i] - 1e-6);
            EXPECT_LE(times[i], expected[i] + 2.0 * STEP);
        }
    }
};

// A type_index is held because it can be copied and compared by value, which a type_info cannot.
struct WeaponClassCase {
    const char* code;
    std::type_index weapon;
};

TEST_F(UnitWeaponTest, EveryUnitOfTheseModelsGetsItsOwnWeapon) {
    // The last row, unit_68, expects the general ranged class, so the table also covers a unit
    // that has no class of its own.
    const WeaponClassCase cases[] = {
        {"unit_41", typeid(battle::WeaponUnit41)},     {"unit_42", typeid(battle::WeaponUnit42)},
        {"unit_43", typeid(battle::WeaponUnit43)},     {"unit_44", typeid(battle::WeaponUnit44)},
        {"unit_45", typeid(battle::WeaponUnit45)},     {"unit_46", typeid(battle::WeaponUnit46)},
        {"unit_47", typeid(battle::WeaponUnit47)},     {"unit_51", typeid(battle::WeaponUnit51)},
        {"unit_52", typeid(battle::WeaponUnit52)},     {"unit_55", typeid(battle::WeaponUnit55)},
        {"unit_57", typeid(battle::WeaponUnit57)},     {"unit_58", typeid(battle::WeaponUnit58)},
        {"unit_68", typeid(battle::WeaponRangedView)},
    };
    for (const WeaponClassCase& c : cases) {
        SCOPED_TRACE(c.code);
        const battle::UnitTemplate* row = battle::UnitTemplates::Default().Get(c.code);
        ASSERT_NE(row, nullptr);
        // Checked apart from the placed weapon's type, so that a row naming an unregistered weapon
        // fails with that name in the message.
        EXPECT_NE(battle::WeaponRegistry::Find(row->weapon), nullptr) << row->weapon;
        battle::UnitView& unit = Place(c.code);
        ASSERT_NE(unit.Weapon(), nullptr);
        // typeid of the dereferenced weapon gives its dynamic type and demands exactly this class;
        // a dynamic_cast would also accept a class derived from it.
        EXPECT_EQ(std::type_index(typeid(*unit.Weapon())), c.weapon);
        unit.GroupView()->Dispose();
    }
    // Placing the units must not have logged a line with the registry's tag; npos means the tag
    // was not found in the line.
    for (const std::string& line : logs) {
        EXPECT_EQ(line.find("[WeaponRegistry]"), std::string::npos) << line;
    }
}

// One row per model, shared by two tests: the first uses all fields, the second only the code, as
// it sets the level to 0 itself.
struct OrderCase {
    const char* code;
    int level;
    // The skills tried by one attack in which none fires.
    std::vector<int> tried;
    // When the plain hit lands: after this many attack periods (a model that rolls its skill on its own animation
    // starts the plain attack only when that animation resolves), plus the projectile's flight.
    double periods;
    // In seconds, added after the periods. For unit_52 the hit is due one full attack period plus
    // 0.3 s after the attack starts; 0.0 stands for a hit without a flight.
    double flight;
};

// The order of the ids matters, since it is compared with the recorded rolls as a sequence:
// unit_41 rolls 411 before 412, while unit_42 rolls 422 before 421. Units 51 and 52 are raised to
// level 3 and roll a third skill there.
const OrderCase ORDER_CASES[] = {
    {"unit_41", 1, {411, 412}, 0.5, 0.2},      {"unit_42", 1, {422, 421}, 0.5, 0.3},
    {"unit_43", 1, {432, 431}, 1.0, 0.0},      {"unit_44", 1, {442, 441}, 1.0, 0.0},
    {"unit_45", 1, {452, 451}, 1.0, 0.2},      {"unit_46", 1, {462, 461}, 0.5, 0.2},
    {"unit_47", 1, {471, 472}, 0.5, 0.0},      {"unit_51", 3, {512, 511, 513}, 0.5, 0.0},
    {"unit_52", 3, {522, 521, 523}, 1.0, 0.3}, {"unit_55", 1, {552, 551}, 0.5, 0.2},
    {"unit_57", 1, {572}, 0.5, 0.0},           {"unit_58", 1, {582, 581}, 0.5, 0.2},
};

TEST_F(UnitWeaponTest, EachModelTriesItsSkillsInItsOwnOrderAndFallsBackToItsPlainAttack) {
    for (const OrderCase& c : ORDER_CASES) {
        SCOPED_TRACE(c.code);
        // Called for its effect on the record, not for its result: the level has to be set before
        // the unit is placed and asked for its mana skill.
        UserUnitOf(c.code, c.level);
        battle::UnitView& unit = Place(c.code);
        EXPECT_TRUE(unit.Weapon()->IsManaSkillAvailable());
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        // The chance source is shared by all rounds, so the ids of the previous model would
        // otherwise stand in front of this one's.
        chance.tried.clear();
        const double start = AttackOnce(unit);
        // Compared before any further step is run: the complete list of rolls must exist as soon
        // as the attack has started. Nothing is forced and the queue is empty, so each draw falls
        // back to 1.
        EXPECT_EQ(chance.tried, c.tried);
        Run(2.0);
        // Twice the half period is a whole one. With a period of 2 s, unit_41 would hit at start +
        // 0.5 * 2 + 0.2, which is 1.2 s after the start.
        ExpectTimes(HitTimes(target), {start + c.periods * 2.0 * HalfPeriod(unit) + c.flight});
        EXPECT_NEAR(DamageTo(target), unit.Data()->Attack(), 1e-3f) << "one plain hit";
        unit.GroupView()->Dispose();
        target.Die();
        Run(1.0);
    }
}

TEST_F(UnitWeaponTest, WithoutItsUltimateUnlockedAUnitNeverSpendsItsMana) {
    for (const OrderCase& c : ORDER_CASES) {
        SCOPED_TRACE(c.code);
        UserUnitOf(c.code, 0);
        battle::UnitView& unit = Place(c.code);
        EXPECT_FALSE(unit.Weapon()->IsManaSkillAvailable());
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        // Full mana is the condition that would let an unlocked ultimate go off, so it is set here
        // to show that the missing unlock alone holds it back.
        FillMana(unit);
        chance.tried.clear();
        AttackOnce(unit);
        Run(2.0);
        EXPECT_TRUE(chance.tried.empty()) << "nothing is unlocked at level 0";
        // The attack must leave the mana at its capacity, while the plain hit below still lands
        // once.
        EXPECT_FLOAT_EQ(unit.Mana().Value(), unit.ManaCapacity());
        EXPECT_EQ(HitCount(target), 1);
        unit.GroupView()->Dispose();
        target.Die();
        Run(1.0);
    }
}

// Model 41: a target at 1, a neighbour within both skills' ranges of it, a monster beyond them.
TEST_F(UnitWeaponTest, Weapon41MainSkillShotSplashesOnceAroundTheTargetBeforeTheUltimateIsTried) {
    battle::UnitView& unit = Place("unit_41");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& neighbour = AddMonster(V(2.0f, 0.0f, 0.0f));
    // 2.5 from the target, against 1 for the neighbour, so that a splash centred on the target
    // separates the two.
    battle::MonsterView& far = AddMonster(V(3.5f, 0.0f, 0.0f));
    chance.forced_skills[411] = true;
    FillMana(unit);
    const double start = AttackOnce(unit);
    Run(2.0);
    // Only 411 is listed although the mana is full: once a skill fires, the rolling ends and 412
    // is not reached.
    EXPECT_EQ(chance.tried, (std::vector<int>{411}));
    EXPECT_FLOAT_EQ(unit.Mana().Value(), unit.ManaCapacity()) << "the ultimate was not used";
    ExpectTimes(HitTimes(target), {start + HalfPeriod(unit) + 0.2});
    ExpectTimes(HitTimes(neighbour), HitTimes(target));
    EXPECT_NEAR(DamageTo(neighbour), SkillHit(unit, *unit.Weapon()->Skill()), 1e-1f);
    EXPECT_EQ(HitCount(far), 0);
}

TEST_F(UnitWeaponTest, Weapon41UltimatePulsesAroundTheLandingSpotSparingTheTargetWhileTheUnitStands) {
    struct Case {
        const char* name;
        // Seconds after the landing at which the unit is removed; negative: never.
        double remove_after;
        int pulses;
    };
    const Case cases[] = {{"unit stays", -1.0, 5}, {"unit removed after two pulses", 0.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::UnitView& unit = Place("unit_41");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        battle::MonsterView& neighbour = AddMonster(V(2.0f, 0.0f, 0.0f));
        battle::MonsterView& far = AddMonster(V(3.5f, 0.0f, 0.0f));
        // Copied, and the damage worked out at once, because one case removes the unit before
        // these values are used in the checks.
        const player::UserUnitSkill ult = *dynamic_cast<battle::WeaponUnit41&>(*unit.Weapon()).UltSkill();
        const float pulse_damage = SkillHit(unit, ult);
        FillMana(unit);
        const double start = AttackOnce(unit);
        // The mana is spent when the attack starts, not when the shot lands. A bound of 1 instead
        // of an exact zero leaves room for a little recovery.
        EXPECT_LT(unit.Mana().Value(), 1.0f) << "the ultimate empties the mana";
        const double landing = start + HalfPeriod(unit) + 0.3;
        if (c.remove_after >= 0.0) {
            // Run takes a duration, so the current battle time is subtracted from the moment
            // wanted: 0.5 s after the landing, when two pulses are expected to have struck and no
            // later one may follow.
            Run(landing + c.remove_after - playfield->Now());
            unit.GroupView()->Dispose();
        }
        Run(3.0);
        // The target loses hit points at the landing only; the later pulses reach the neighbour
        // but not the target.
        ExpectTimes(HitTimes(target), {landing});
        std::vector<double> pulses;
        for (int i = 0; i < c.pulses; ++i) {
            // The first pulse, i = 0, coincides with the landing; the others follow one interval
            // apart.
            pulses.push_back(landing + ult.Interval * i);
        }
        ExpectTimes(HitTimes(neighbour), pulses);
        EXPECT_NEAR(DamageTo(neighbour), c.pulses * pulse_damage, 1e-1f);
        EXPECT_EQ(HitCount(far), 0);
        // In the other case the unit is already gone, so it is disposed of here only if it stayed
        // to the end.
        if (c.remove_after < 0.0) {
            unit.GroupView()->Dispose();
        }
        for (battle::MonsterView* monster : {&target, &neighbour, &far}) {
            monster->Die();
        }
        Run(1.0);
    }
}

// Model 42: the main skill pulses and the ultimate splashes; the ultimate goes first.
TEST_F(UnitWeaponTest, Weapon42UltimateSplashesOnceAndIsTriedBeforeThePulsingMainSkill) {
    battle::UnitView& unit = Place("unit_42");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    // 1.5 from the target: inside the ultimate's splash.
    battle::MonsterView& neighbour = AddMonster(V(2.5f, 0.0f, 0.0f));
    // Forced to fire, yet it must not even be rolled: the full mana lets 422 go first, and that
    // ends the rolling.
    chance.forced_skills[421] = true;
    FillMana(unit);
    const double start = AttackOnce(unit);
    Run(3.0);
    EXPECT_EQ(chance.tried, (std::vector<int>{422}));
    const double landing = start + HalfPeriod(unit) + 0.2;
    ExpectTimes(HitTimes(target), {landing});
    ExpectTimes(HitTimes(neighbour), {landing});
}

TEST_F(UnitWeaponTest, Weapon42MainSkillPulsesAtItsIntervalsAroundTheLandingSpot) {
    // Count and interval are written into the record the unit reads, so the expected pulses rest
    // on these numbers and not on the game data.
    player::UserUnitSkill& main = SkillOf("unit_42", 421);
    main.Count = 3;
    main.Interval = 0.5f;
    battle::UnitView& unit = Place("unit_42");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& neighbour = AddMonster(V(2.0f, 0.0f, 0.0f));
    battle::MonsterView& far = AddMonster(V(3.0f, 0.0f, 0.0f));
    chance.forced_skills[421] = true;
    const double start = AttackOnce(unit);
    Run(3.0);
    const double landing = start + HalfPeriod(unit) + 0.3;
    ExpectTimes(HitTimes(target), {landing});
    // Three pulses 0.5 s apart starting at the landing give +0, +0.5 and +1.0. The target itself
    // loses hit points only at the first of them.
    ExpectTimes(HitTimes(neighbour), {landing, landing + 0.5, landing + 1.0});
    EXPECT_EQ(HitCount(far), 0) << "2 from the landing spot is beyond the skill's range";
}

// Model 43: the ultimate pulses where the target stood, the swing strikes around the unit before the plain hit.
TEST_F(UnitWeaponTest, Weapon43UltimatePulsesWhereTheTargetStoodTargetIncluded) {
    const player::UserUnitSkill& ult = SkillOf("unit_43", 432);
    battle::UnitView& unit = Place("unit_43");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& neighbour = AddMonster(V(2.5f, 0.0f, 0.0f));
    FillMana(unit);
    const double start = AttackOnce(unit);
    Run(3.0);
    std::vector<double> pulses;
    for (int i = 0; i < ult.Count; ++i) {
        // No flight time is added: the first pulse comes half a period after the start, at the
        // spot itself.
        pulses.push_back(start + HalfPeriod(unit) + ult.Interval * i);
    }
    ExpectTimes(HitTimes(target), pulses);
    ExpectTimes(HitTimes(neighbour), pulses);
    EXPECT_NEAR(DamageTo(neighbour), ult.Count * SkillHit(unit, ult), 1e-1f);
}

TEST_F(UnitWeaponTest, Weapon43SwingStrikesAroundTheUnitThenThePlainHitFollows) {
    battle::UnitView& unit = Place("unit_43");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    // Together these two monsters show that the swing is centred on the unit: this one is 2 from
    // the target but 1 from the unit and is struck, while the next is only 0.6 from the target and
    // is spared.
    battle::MonsterView& behind = AddMonster(V(-1.0f, 0.0f, 0.0f));
    battle::MonsterView& beyond = AddMonster(V(1.6f, 0.0f, 0.0f));
    chance.forced_skills[431] = true;
    const double start = AttackOnce(unit);
    EXPECT_EQ(unit.Animation(), battle::UnitView::ATTACK2);
    Run(2.0);
    const double swing = start + HalfPeriod(unit);
    // The swing takes the first half period, then the plain attack starts and needs another half,
    // so the target is hit at 0.5 and 1.0 periods.
    ExpectTimes(HitTimes(target), {swing, swing + HalfPeriod(unit)});
    ExpectTimes(HitTimes(behind), {swing});
    EXPECT_EQ(HitCount(beyond), 0) << "1.6 from the unit is beyond the swing's 1.4";
}

// Model 44: the ultimate strikes an area at the target and the target once more; the aura speeds up the units.
TEST_F(UnitWeaponTest, Weapon44UltimateHitsTheTargetOnceMoreAndItsAreaOnlyWithARange) {
    struct Case {
        float range;
        int target_hits;
        int neighbour_hits;
    };
    // With a range of 1.6 the target takes the area hit and its extra one, and the neighbour 1
    // away takes the area hit. With a range of 0 only the extra hit on the target remains.
    for (const Case& c : {Case{1.6f, 2, 1}, Case{0.0f, 1, 0}}) {
        SCOPED_TRACE(c.range);
        SkillOf("unit_44", 442).Range = c.range;
        battle::UnitView& unit = Place("unit_44");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        battle::MonsterView& neighbour = AddMonster(V(2.0f, 0.0f, 0.0f));
        FillMana(unit);
        AttackOnce(unit);
        Run(1.5);
        // Run compares hit points before and after a step and stores one time per step, so two
        // hits in one step count as one here. The damage check below tells them apart.
        EXPECT_EQ(HitCount(target), 1) << "all hits land in one step";
        const float hit = SkillHit(unit, *dynamic_cast<battle::WeaponUnit44&>(*unit.Weapon()).UltSkill());
        EXPECT_NEAR(DamageTo(target), c.target_hits * hit, 1e-1f);
        EXPECT_NEAR(DamageTo(neighbour), c.neighbour_hits * hit, 1e-1f);
        unit.GroupView()->Dispose();
        target.Die();
        neighbour.Die();
        Run(1.0);
    }
}

// The aura lasts its duration in real seconds: a game speed changed after its start and a pause change nothing.
struct AuraCase {
    // Becomes part of the generated test's name, so it has to be unique and made of characters
    // that may stand in one.
    const char* name;
    float time_scale;
    bool paused;
};

class Weapon44AuraTest : public UnitWeaponTest, public ::testing::WithParamInterface<AuraCase> {};

TEST_P(Weapon44AuraTest, LastsItsDurationInRealTimeAndIsUndoneOnlyForUnitsStillThere) {
    const AuraCase& c = GetParam();
    const player::UserUnitSkill& aura = SkillOf("unit_44", 441);
    battle::UnitView& unit = Place("unit_44");
    // Both neighbours stand about 1.41 from the unit, inside the aura; the unit at 6 is outside it
    // and must keep its multiplier of 1.
    battle::UnitView& near_kept = Place("unit_11", V(1.0f, 1.0f, 0.0f));
    battle::UnitView& near_sold = Place("unit_12", V(-1.0f, 1.0f, 0.0f));
    battle::UnitView& far = Place("unit_13", V(6.0f, 0.0f, 0.0f));
    AddMonster(V(1.0f, 0.0f, 0.0f));
    chance.forced_skills[441] = true;
    const double half_period = HalfPeriod(unit);
    AttackOnce(unit);
    near_kept.GroupView()->Lock().Lock("test");
    near_sold.GroupView()->Lock().Lock("test");
    far.GroupView()->Lock().Lock("test");
    // The skill gives a percentage: an AttackSpeed of 30 would make the multiplier 1.3.
    const float raised = 1.0f + aura.AttackSpeed / 100.0f;
    // The aura starts with the hit, half a period after the attack's start; engine frames from here on.
    while (unit.Data()->AttackSpeedMult().Value() != raised && playfield->Now() < 5.0) {
        // Engine frames are used instead of Run, which steps only the playfield, because the aura
        // is timed in real seconds. The battle-time limit of 5 s ends the wait if the aura does
        // not start, and the checks below then fail.
        engine.RunFrames(1);
    }
    (void)half_period;
    EXPECT_FLOAT_EQ(near_kept.Data()->AttackSpeedMult().Value(), raised);
    EXPECT_FLOAT_EQ(near_sold.Data()->AttackSpeedMult().Value(), raised);
    EXPECT_FLOAT_EQ(far.Data()->AttackSpeedMult().Value(), 1.0f);
    // Removed while the aura is on it, so that the end of the aura has to cope with a unit that is
    // gone.
    near_sold.GroupView()->Dispose();
    engine.SetTimeScale(c.time_scale);
    if (c.paused) {
        playfield->Pause("test");
    }
    const int frames = static_cast<int>(aura.Duration * 60.0f);
    // Checked 6 frames, 0.1 s, before the end and again 6 frames after it. For a duration of 3 s
    // that is frame 174 and frame 186. A timer following the doubled game speed would have ended
    // long before the first check, and one halted by the pause would still be running at the
    // second.
    engine.RunFrames(frames - 6);
    EXPECT_FLOAT_EQ(near_kept.Data()->AttackSpeedMult().Value(), raised) << "not yet";
    engine.RunFrames(12);
    EXPECT_FLOAT_EQ(unit.Data()->AttackSpeedMult().Value(), 1.0f);
    EXPECT_FLOAT_EQ(near_kept.Data()->AttackSpeedMult().Value(), 1.0f);
    EXPECT_FLOAT_EQ(far.Data()->AttackSpeedMult().Value(), 1.0f);
    engine.SetTimeScale(1.0f);
    playfield->Unpause("test");
}

INSTANTIATE_TEST_SUITE_P(Aura, Weapon44AuraTest,
                         ::testing::Values(AuraCase{"DoubleSpeedAfterTheStart", 2.0f, false},
                                           AuraCase{"PausedAfterTheStart", 1.0f, true}),
                         [](const ::testing::TestParamInfo<AuraCase>& param_info) { return param_info.param.name; });

// Model 45: the gale at the target, the storm at three points of the target's path.
TEST_F(UnitWeaponTest, Weapon45StormStrikesThePathAtTheTargetAndOneUnitEitherSide) {
    battle::UnitView& unit = Place("unit_45");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    // The target's path runs on along x: its points at lengths 0, -1 and 1 are 1, 1 (the start) and 2.
    paths[&target]->SetPoints({V(1.0f, 0.0f, 0.0f), V(5.0f, 0.0f, 0.0f)});
    // 2.4 from the two strikes at 1 and 1.4 from the strike at 2, so it takes a single hit while
    // the target takes all three.
    battle::MonsterView& ahead = AddMonster(V(3.4f, 0.0f, 0.0f));
    FillMana(unit);
    const double start = AttackOnce(unit);
    Run(1.5);
    EXPECT_EQ(chance.tried, (std::vector<int>{452}));
    const player::UserUnitSkill& storm = *dynamic_cast<battle::WeaponUnit45&>(*unit.Weapon()).StormSkill();
    // One time for three hits, as they land in the same step; the damage shows how many there
    // were.
    ExpectTimes(HitTimes(target), {start + HalfPeriod(unit)});
    EXPECT_NEAR(DamageTo(target), 3.0f * SkillHit(unit, storm), 1e-1f);
    EXPECT_NEAR(DamageTo(ahead), SkillHit(unit, storm), 1e-1f) << "only the point at 2 reaches it";
}

TEST_F(UnitWeaponTest, Weapon45StormIsRejectedWhenTheTargetsPathIsGone) {
    battle::UnitView& unit = Place("unit_45");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    FillMana(unit);
    AttackOnce(unit);
    // Emptied after the attack has started but before it resolves half a period later. The storm
    // then finds no points to strike, no plain hit takes its place, and the mana stays spent.
    paths[&target]->SetPoints({});
    Run(1.5);
    EXPECT_EQ(HitCount(target), 0);
    EXPECT_LT(unit.Mana().Value(), unit.ManaCapacity()) << "the ultimate was spent";
}

TEST_F(UnitWeaponTest, Weapon45GaleStrikesWhereTheTargetStoodWithoutAProjectile) {
    battle::UnitView& unit = Place("unit_45");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& neighbour = AddMonster(V(2.0f, 0.0f, 0.0f));
    battle::MonsterView& far = AddMonster(V(2.5f, 0.0f, 0.0f));
    chance.forced_skills[451] = true;
    const double start = AttackOnce(unit);
    Run(1.5);
    // Just half a period with no flight, unlike this model's plain attack, which adds 0.2 s.
    ExpectTimes(HitTimes(target), {start + HalfPeriod(unit)});
    ExpectTimes(HitTimes(neighbour), {start + HalfPeriod(unit)});
    EXPECT_EQ(HitCount(far), 0);
    EXPECT_GT(neighbour.SlowAmount(), 0.0f) << "the gale's slow travels in its hit";
    auto& weapon = dynamic_cast<battle::WeaponUnit45&>(*unit.Weapon());
    std::vector<V> offsets;
    for (int i = 0; i < 20; ++i) {
        // Even reads take the start offset and odd ones the end offset, so the comparison after
        // the loop sets the first start offset against the last end offset.
        offsets.push_back(i % 2 == 0 ? weapon.DeltaStartPosition() : weapon.DeltaToPosition());
        EXPECT_LE(std::fabs(offsets.back().x), battle::WeaponUnit45::SCATTER);
        EXPECT_LE(std::fabs(offsets.back().y), battle::WeaponUnit45::SCATTER);
        EXPECT_EQ(offsets.back().z, 0.0f);
    }
    EXPECT_NE(offsets.front(), offsets.back()) << "each read is a fresh offset";
}

// Model 46: mana for the units around it, and for itself.
TEST_F(UnitWeaponTest, Weapon46UltimateRestoresTheManaOfEveryUnitInItsRange) {
    const player::UserUnitSkill& ult = SkillOf("unit_46", 462);
    battle::UnitView& unit = Place("unit_46");
    battle::UnitView& near = Place("unit_41", V(1.0f, 1.0f, 0.0f));
    battle::UnitView& far = Place("unit_42", V(6.0f, 0.0f, 0.0f));
    battle::MonsterView& target = AddMonster(V(-1.0f, 0.0f, 0.0f));
    // Stops the natural recovery, so the mana holds exactly what the skills give and can be
    // compared as such.
    abilities->ManaRecoveryMult.SetValue(0.0f);
    // Held back from attacking, so that its mana and the target's hit points are changed by
    // nothing but the tested unit.
    near.GroupView()->Lock().Lock("test");
    FillMana(unit);
    AttackOnce(unit);
    Run(1.0);
    // A share of the caster's own capacity, expected for the neighbour too: 25 percent of a
    // capacity of 100 would give 25 to each.
    const float restored = unit.ManaCapacity() * ult.ManaRegenPrc / 100.0f;
    EXPECT_FLOAT_EQ(unit.Mana().Value(), restored) << "emptied by the ultimate, then restored";
    EXPECT_FLOAT_EQ(near.Mana().Value(), restored);
    EXPECT_FLOAT_EQ(far.Mana().Value(), 0.0f);
    EXPECT_EQ(HitCount(target), 0) << "the ultimate deals no damage";
}

TEST_F(UnitWeaponTest, Weapon46MainSkillShotGivesTheUnitItsManaPoints) {
    const player::UserUnitSkill& main = SkillOf("unit_46", 461);
    battle::UnitView& unit = Place("unit_46");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    abilities->ManaRecoveryMult.SetValue(0.0f);
    chance.forced_skills[461] = true;
    AttackOnce(unit);
    Run(1.0);
    // The mana starts empty and recovery is off, so it must equal the skill's flat value; no
    // percentage is involved.
    EXPECT_FLOAT_EQ(unit.Mana().Value(), main.ManaRegenVal);
    EXPECT_NEAR(DamageTo(target), SkillHit(unit, main), 1e-1f);
}

// Model 47: the plain damage is the line hit; the ultimate repeats it.
TEST_F(UnitWeaponTest, Weapon47LineShotsHitEverythingOnTheLine0_05SecondsApart) {
    struct Case {
        const char* name;
        bool ultimate;
        int count;
        int shots;
    };
    const Case cases[] = {
        {"plain", false, 3, 1}, {"ultimate of three", true, 3, 3}, {"ultimate of none", true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The plain case also gets a count of 3 but no filled mana, so it shows that the count
        // matters only once the ultimate fires. With a count of 0 the ultimate replaces the plain
        // shot and deals nothing.
        SkillOf("unit_47", 472).Count = c.count;
        battle::UnitView& unit = Place("unit_47");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        battle::MonsterView& on_line = AddMonster(V(3.0f, 0.1f, 0.0f));
        battle::MonsterView& off_line = AddMonster(V(1.0f, 1.0f, 0.0f));
        if (c.ultimate) {
            FillMana(unit);
        }
        const double start = AttackOnce(unit);
        Run(1.5);
        std::vector<double> shots;
        for (int i = 0; i < c.shots; ++i) {
            // 0.05 s is three steps, more than the two that ExpectTimes tolerates, so each shot is
            // recorded on its own and a missing delay would be noticed.
            shots.push_back(start + HalfPeriod(unit) + 0.05 * i);
        }
        ExpectTimes(HitTimes(target), shots);
        ExpectTimes(HitTimes(on_line), shots);
        EXPECT_NEAR(DamageTo(on_line), c.shots * unit.Data()->Attack(), 1e-1f) << "plain hits";
        EXPECT_EQ(HitCount(off_line), 0) << "the projectiles themselves deal nothing";
        unit.GroupView()->Dispose();
        for (battle::MonsterView* monster : {&target, &on_line, &off_line}) {
            monster->Die();
        }
        Run(1.0);
    }
}

TEST_F(UnitWeaponTest, Weapon47MainSkillStrikesWhereItsPiercingShotEnds) {
    battle::UnitView& unit = Place("unit_47");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& at_the_end = AddMonster(V(3.2f, 0.0f, 0.0f));
    chance.forced_skills[471] = true;
    // The mana is full, yet the forced main skill is rolled first and fires, so 472 does not
    // appear among the tried skills.
    FillMana(unit);
    const double start = AttackOnce(unit);
    Run(1.5);
    EXPECT_EQ(chance.tried, (std::vector<int>{471}));
    // Neither the flight nor the strike at its end, 0.2 or so from the other monster's place at
    // 3.2, may touch the target at 1.
    EXPECT_EQ(HitCount(target), 0) << "the shot flies a full range, past its target";
    ExpectTimes(HitTimes(at_the_end), {start + HalfPeriod(unit) + 0.3});
    EXPECT_NEAR(DamageTo(at_the_end), SkillHit(unit, *unit.Weapon()->Skill()), 1e-1f);
}

} // namespace
