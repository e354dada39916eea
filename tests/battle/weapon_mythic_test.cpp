/*
 * Checks the special attacks of units 51, 52, 55, 57 and 58 by letting a unit attack once, running
 * the battle on and reading hit times, damage, coins or unit counts. What the attack becomes is
 * steered beforehand: full mana brings the ultimate, forced rolls choose among the other skills,
 * and the level of the player's record decides which skills are unlocked. That record has to be
 * set before the unit is placed, and mana and rolls before the attack. Looped tests empty the
 * field after each case but leave the chance source alone, so the cases set or clear its state
 * themselves.
 */
#include "battle/weapon_unit51.h"
#include "battle/weapon_unit52.h"
#include "battle/weapon_unit55.h"
#include "battle/weapon_unit57.h"
#include "battle/weapon_unit58.h"
#include "weapon_fixture.h"

#include <algorithm>
#include <vector>

namespace {

using battle_test::WeaponFixture;
using V = engine::Vector3;

using battle_test::STEP;

// A boss wave of still monsters: every monster placed counts as a boss.
inline const char* BOSS_WAVES =
    R"({"1":{"id":1,"lvl":0,"mnstr":1,"boss":1,"def":0,"cnt":0,"int":0,"delay":100000,"stpnts":0}})";

// The mythic unit weapons (models 51 to 58) on the shared weapon fixture.
class MythicWeaponTest : public WeaponFixture {
protected:
    // The wave data is a parameter so that a derived fixture can run the same helpers on a wave of
    // another kind.
    explicit MythicWeaponTest(const char* waves = battle_test::WEAPON_WAVES) : WeaponFixture(waves) {}

    // Removes every unit of the player's side and every monster, and lets the dying ones go.
    void ClearField() {
        // Goes through the player's whole side rather than the unit under test, so that summoned
        // units are removed as well.
        for (battle::UnitViewBase* unit : playfield->Player().GetAllUnits()) {
            if (auto* view = dynamic_cast<battle::UnitView*>(unit); view != nullptr && view->GroupView() != nullptr) {
                view->GroupView()->Dispose();
            }
        }
        // Iterates over a copy, because dying monsters may leave the wave's own list during the
        // loop.
        std::vector<battle::MonsterView*> monsters = playfield->Wave().Monsters();
        for (battle::MonsterView* monster : monsters) {
            // Monsters already killed by the test are passed over, so they do not die a second
            // time.
            if (!monster->IsDead()) {
                monster->Die();
            }
        }
        Run(1.0);
    }
};

// Model 51.
TEST_F(MythicWeaponTest, Weapon51UltimateStrikesAnAreaAtTheTargetTargetIncluded) {
    battle::UnitView& unit = Place("unit_51");
    battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
    // Stands 2.0 from the target and the next monster 2.5, so the edge of the area must lie
    // between the two.
    battle::MonsterView& inside = AddMonster(V(3.0f, 0.0f, 0.0f));
    battle::MonsterView& outside = AddMonster(V(3.5f, 0.0f, 0.0f));
    // Full mana is what turns the next attack into the ultimate; no roll is forced here.
    FillMana(unit);
    const double start = AttackOnce(unit);
    EXPECT_EQ(unit.Animation(), battle::UnitView::ATTACK4);
    Run(1.5);
    const player::UserUnitSkill& ult = *dynamic_cast<battle::WeaponUnit51&>(*unit.Weapon()).UltSkill();
    // Equal lists mean that the area strikes both monsters in the same step.
    EXPECT_EQ(HitTimes(target), HitTimes(inside));
    ASSERT_EQ(HitCount(target), 1);
    EXPECT_NEAR(HitTimes(target).front(), start + HalfPeriod(unit), 2.0 * STEP);
    EXPECT_NEAR(DamageTo(inside), SkillHit(unit, ult), 1e-1f);
    EXPECT_EQ(HitCount(outside), 0);
    EXPECT_GT(target.StunEnd(), 0.0f) << "the ultimate's stun travels in its hit";
}

TEST_F(MythicWeaponTest, Weapon51MainSkillGoesBeforeTheHammerAndEachStrikesWithItsOwnRange) {
    struct Case {
        const char* name;
        bool main;
        const char* animation;
        // The skill ids in the order they are rolled. The list ends with the winner: once 511
        // wins, 513 is not tried at all.
        std::vector<int> tried;
        int mid_hits;
    };
    const Case cases[] = {
        {"main skill", true, battle::UnitView::ATTACK2, {512, 511}, 0},
        {"hammer", false, battle::UnitView::ATTACK3, {512, 511, 513}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At level 3 the hammer skill is unlocked, which the test relies on when it reads that
        // skill further down.
        UserUnitOf("unit_51", 3);
        battle::UnitView& unit = Place("unit_51");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        // 1.7 from the target: within the hammer's 1.8, beyond the main skill's 1.5.
        battle::MonsterView& mid = AddMonster(V(2.7f, 0.0f, 0.0f));
        chance.forced_skills = {{511, c.main}, {513, true}};
        // Emptied right before the attack, because the rolls of the previous case would otherwise
        // still be listed.
        chance.tried.clear();
        AttackOnce(unit);
        EXPECT_EQ(unit.Animation(), c.animation);
        EXPECT_EQ(chance.tried, c.tried);
        Run(1.5);
        auto& weapon = dynamic_cast<battle::WeaponUnit51&>(*unit.Weapon());
        const player::UserUnitSkill& chosen = c.main ? *weapon.Skill() : *weapon.HammerSkill();
        // The total damage equals one skill hit, so a plain hit landing in addition would push it
        // over.
        EXPECT_NEAR(DamageTo(target), SkillHit(unit, chosen), 1e-1f) << "the strike replaces the plain hit";
        EXPECT_EQ(HitCount(mid), c.mid_hits);
        ClearField();
    }
}

TEST_F(MythicWeaponTest, Weapon51PlainHitSplashesAroundTheTargetOnceTheRangeSkillIsUnlocked) {
    // The range skill is still locked at level 1 and unlocked at level 6.
    for (const int level : {1, 6}) {
        SCOPED_TRACE(level);
        UserUnitOf("unit_51", level);
        battle::UnitView& unit = Place("unit_51");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        battle::MonsterView& neighbour = AddMonster(V(1.8f, 0.0f, 0.0f));
        battle::MonsterView& far = AddMonster(V(2.5f, 0.0f, 0.0f));
        AttackOnce(unit);
        Run(1.5);
        const player::UserUnitSkill* range = dynamic_cast<battle::WeaponUnit51&>(*unit.Weapon()).RangeSkill();
        EXPECT_EQ(range != nullptr, level == 6);
        // The splash is centred on the target, so this total also shows that the target is not hit
        // by it a second time.
        EXPECT_NEAR(DamageTo(target), unit.Data()->Attack(), 1e-1f) << "one plain hit, spared by the splash";
        EXPECT_NEAR(DamageTo(neighbour), range != nullptr ? SkillHit(unit, *range) : 0.0f, 1e-1f);
        EXPECT_EQ(HitCount(far), 0);
        ClearField();
    }
}

// Model 52.
TEST_F(MythicWeaponTest, Weapon52VolleyStrikesDifferentMonstersOfTheWave0_1SecondsApart) {
    struct Case {
        const char* name;
        int count;
        std::vector<V> monsters;
        // The smaller of picks and monsters: 5 picks on 2 monsters give 2 strikes, as do 2 picks
        // on 3 monsters.
        int strikes;
    };
    const Case cases[] = {
        {"more picks than monsters", 5, {V(1.0f, 0.0f, 0.0f), V(3.5f, 0.0f, 0.0f)}, 2},
        {"fewer picks than monsters", 2, {V(1.0f, 0.0f, 0.0f), V(3.5f, 0.0f, 0.0f), V(-1.5f, 0.0f, 0.0f)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillOf("unit_52", 522).Count = c.count;
        battle::UnitView& unit = Place("unit_52");
        std::vector<battle::MonsterView*> monsters;
        for (const V& at : c.monsters) {
            monsters.push_back(&AddMonster(at));
        }
        FillMana(unit);
        chance.tried.clear();
        const double start = AttackOnce(unit);
        Run(1.5);
        // With full mana a single skill is rolled; the others are not tried once the volley goes
        // off.
        EXPECT_EQ(chance.tried, (std::vector<int>{522}));
        std::vector<double> strikes;
        for (battle::MonsterView* monster : monsters) {
            // The monsters stand 2.5 apart, beyond the volley's 1.5: each strike hits one monster.
            EXPECT_LE(HitCount(*monster), 1);
            // The times of all monsters go into one list, since the test does not care which of
            // them is struck first; sorting then shows the rhythm of the volley.
            strikes.insert(strikes.end(), HitTimes(*monster).begin(), HitTimes(*monster).end());
        }
        std::sort(strikes.begin(), strikes.end());
        ASSERT_EQ(static_cast<int>(strikes.size()), c.strikes);
        EXPECT_NEAR(strikes[0], start + HalfPeriod(unit), 2.0 * STEP);
        EXPECT_NEAR(strikes[1] - strikes[0], 0.1, 2.0 * STEP);
        ClearField();
    }
}

TEST_F(MythicWeaponTest, Weapon52RollsStormAndFlowerAndTheStormTakesPrecedence) {
    struct Case {
        const char* name;
        bool storm;
        bool flower;
        int mid_hits;
        // Seconds from the start to the target's hit beyond half a period: the plain shot waits for the roll's
        // animation, then for its own half period, then flies.
        bool plain;
    };
    const Case cases[] = {
        {"both: the storm", true, true, 1, false},
        {"flower alone", false, true, 0, false},
        {"neither: a plain shot", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserUnitOf("unit_52", 3);
        battle::UnitView& unit = Place("unit_52");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        // 1.6 from the target: within the storm's 1.8, beyond the flower's 1.4.
        battle::MonsterView& mid = AddMonster(V(2.6f, 0.0f, 0.0f));
        // Both results are set in each case, so that nothing is left over from the case before.
        chance.forced_skills = {{521, c.storm}, {523, c.flower}};
        chance.tried.clear();
        const double start = AttackOnce(unit);
        Run(1.5);
        EXPECT_EQ(chance.tried, (std::vector<int>{522, 521, 523})) << "the flower is rolled even with the storm";
        ASSERT_EQ(HitCount(target), 1);
        // With half a period of 0.5, a storm or flower hits 0.5 after the start and a plain shot
        // after 0.5 + 0.5 + 0.3 = 1.3, still inside the run of 1.5.
        EXPECT_NEAR(HitTimes(target).front(), start + HalfPeriod(unit) + (c.plain ? HalfPeriod(unit) + 0.3 : 0.0),
                    2.0 * STEP);
        EXPECT_EQ(HitCount(mid), c.mid_hits);
        ClearField();
    }
}

// Model 55.
TEST_F(MythicWeaponTest, Weapon55SkillShotsHitTheTargetTwiceAndOnlyTheUltimateSpreads) {
    struct Case {
        const char* name;
        bool ultimate;
        int neighbour_hits;
    };
    const Case cases[] = {{"ultimate", true, 1}, {"main skill", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::UnitView& unit = Place("unit_55");
        battle::MonsterView& target = AddMonster(V(1.0f, 0.0f, 0.0f));
        // Stands 1.5 from the target, near enough for the ultimate's spread.
        battle::MonsterView& neighbour = AddMonster(V(2.5f, 0.0f, 0.0f));
        if (c.ultimate) {
            FillMana(unit);
        }
        // The main skill is forced in both cases, so the first one also shows that full mana goes
        // before a winning roll.
        chance.forced_skills = {{551, true}};
        const double start = AttackOnce(unit);
        Run(1.5);
        auto& weapon = dynamic_cast<battle::WeaponUnit55&>(*unit.Weapon());
        const player::UserUnitSkill& skill = c.ultimate ? *weapon.UltSkill() : *weapon.Skill();
        ASSERT_EQ(HitCount(target), 1);
        EXPECT_NEAR(HitTimes(target).front(), start + HalfPeriod(unit) + 0.2, 2.0 * STEP);
        // Twice the skill's damage with a hit count of 1: both hits land together and the fixture
        // counts them as one.
        EXPECT_NEAR(DamageTo(target), 2.0f * SkillHit(unit, skill), 1e-1f);
        EXPECT_EQ(HitCount(neighbour), c.neighbour_hits);
        ClearField();
    }
}

TEST_F(MythicWeaponTest, Weapon55GrowsStrongerWithEveryKillOnceTheGrowthSkillIsUnlocked) {
    for (const int level : {1, 3}) {
        SCOPED_TRACE(level);
        UserUnitOf("unit_55", level);
        battle::UnitView& unit = Place("unit_55");
        // Read before there are monsters to kill, as the base to which the growth is added.
        const float attack = unit.Data()->Attack();
        battle::MonsterView& first = AddMonster(V(1.0f, 0.0f, 0.0f), 1.0f);
        battle::MonsterView& second = AddMonster(V(1.5f, 0.0f, 0.0f), 1.0f);
        // The unit attacks by itself here, long enough to kill both monsters, which have 1 HP
        // each.
        Run(4.0);
        // By now a dead monster's view may already be back in the pool, so either state counts as
        // killed.
        EXPECT_TRUE(first.IsDead() || first.InPool());
        EXPECT_TRUE(second.IsDead() || second.InPool());
        const player::UserUnitSkill* growth = dynamic_cast<battle::WeaponUnit55&>(*unit.Weapon()).AttackIncSkill();
        EXPECT_EQ(growth != nullptr, level == 3);
        // Two kills add the skill's bonus twice: an attack of 100 with a bonus of 5 would become
        // 110. At level 1 it stays as it was.
        EXPECT_FLOAT_EQ(unit.Data()->Attack(), attack + (growth != nullptr ? 2.0f * growth->PlusDamage : 0.0f));
        ClearField();
    }
}

// Model 57.
TEST_F(MythicWeaponTest, Weapon57ExecutesTheFirstOrdinaryMonsterAndPaysSpecialCoins) {
    struct Case {
        const char* name;
        bool extra_roll;
        int coins;
    };
    const Case cases[] = {{"the extra roll wins", true, 4}, {"the extra roll loses", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::UnitView& unit = Place("unit_57");
        battle::MonsterView& hunted = AddMonster(V(1.0f, 0.0f, 0.0f));
        // A time this far ahead keeps the monster in its hunt state for the whole test.
        hunted.SetHuntToTime(1e9f);
        battle::MonsterView& ordinary = AddMonster(V(1.5f, 0.0f, 0.0f));
        // Nearer to the unit than the ordinary monster but added after it, so a choice by distance
        // would pick this one and fail the test.
        battle::MonsterView& other = AddMonster(V(1.2f, 0.0f, 0.0f));
        const std::int64_t coins = playfield->Player().WaveSpecialCoin();
        chance.forced_skills = {{572, c.extra_roll}};
        FillMana(unit);
        AttackOnce(unit);
        Run(1.5);
        EXPECT_EQ(HitCount(hunted), 0) << "the hunt monster is the target, but never executed";
        EXPECT_TRUE(ordinary.IsDead()) << "the first ordinary monster of the wave's list";
        EXPECT_EQ(HitCount(other), 0);
        // The execution pays 2 special coins, and the won extra roll brings the total to 4.
        EXPECT_EQ(playfield->Player().WaveSpecialCoin() - coins, c.coins);
        ClearField();
    }
}

TEST_F(MythicWeaponTest, Weapon57UltimateIsSpentWithoutEffectWhenNoOrdinaryMonsterIsInRange) {
    battle::UnitView& unit = Place("unit_57");
    battle::MonsterView& hunted = AddMonster(V(1.0f, 0.0f, 0.0f));
    hunted.SetHuntToTime(1e9f);
    // At 2.5 from the unit it is out of reach, which leaves the hunted monster as the only one in
    // range.
    battle::MonsterView& beyond = AddMonster(V(2.5f, 0.0f, 0.0f));
    const std::int64_t coins = playfield->Player().WaveSpecialCoin();
    FillMana(unit);
    AttackOnce(unit);
    Run(1.5);
    // Shows that the ultimate really was used, so the missing hits and coins are not due to an
    // attack that did not happen.
    EXPECT_LT(unit.Mana().Value(), unit.ManaCapacity());
    EXPECT_EQ(HitCount(hunted), 0);
    EXPECT_EQ(HitCount(beyond), 0);
    EXPECT_EQ(playfield->Player().WaveSpecialCoin(), coins);
}

class Weapon57BossTest : public MythicWeaponTest {
protected:
    Weapon57BossTest() : MythicWeaponTest(BOSS_WAVES) {}
};

TEST_F(Weapon57BossTest, NeverExecutesABoss) {
    battle::UnitView& unit = Place("unit_57");
    battle::MonsterView& boss = AddMonster(V(1.0f, 0.0f, 0.0f));
    battle::MonsterView& other_boss = AddMonster(V(1.5f, 0.0f, 0.0f));
    // The test says something only if the wave data really makes its monsters bosses, so that is
    // checked first.
    ASSERT_TRUE(boss.IsBoss());
    const std::int64_t coins = playfield->Player().WaveSpecialCoin();
    FillMana(unit);
    AttackOnce(unit);
    Run(1.5);
    EXPECT_LT(unit.Mana().Value(), unit.ManaCapacity());
    EXPECT_EQ(HitCount(boss), 0);
    EXPECT_EQ(HitCount(other_boss), 0);
    EXPECT_EQ(playfield->Player().WaveSpecialCoin(), coins);
}

// Model 58.
TEST_F(MythicWeaponTest, Weapon58SummonsOnlyOnAKillingUltimateShotWithRoomOnTheSide) {
    struct Case {
        const char* name;
        bool ultimate;
        float hp;
        bool full;
        int summoned;
    };
    const Case cases[] = {
        {"killing ultimate shot", true, 1.0f, false, 1},
        {"ultimate shot that does not kill", true, 1000.0f, false, 0},
        {"killing ultimate shot on a full side", true, 1.0f, true, 0},
        {"killing main-skill shot", false, 1.0f, false, 0},
    };
    const static_data::Unit& summon = *data->Units().GetByCode("unit_68");
    // Remembered because one case lowers the limit and each case puts it back.
    const int max_count = playfield->UnitsMaxCount().Value();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle::UnitView& unit = Place("unit_58");
        // Compares addresses, so the weapon must refer to the very row in the loaded data.
        EXPECT_EQ(dynamic_cast<battle::WeaponUnit58&>(*unit.Weapon()).GenerateUnit(), &summon);
        AddMonster(V(1.0f, 0.0f, 0.0f), c.hp);
        if (c.full) {
            // The limit is lowered after placing, and the unit itself then fills the only place.
            playfield->SetUnitsMaxCount(1);
        }
        if (c.ultimate) {
            FillMana(unit);
        }
        // Forced in every case, so that without full mana the main skill's shot is the one that
        // kills.
        chance.forced_skills = {{581, true}};
        AttackOnce(unit);
        Run(1.5);
        EXPECT_EQ(static_cast<int>(playfield->Player().GetUnits(summon).size()), c.summoned);
        // Counts the placed unit as well, so a summon makes 2; it also shows that no unit of
        // another kind appeared.
        EXPECT_EQ(playfield->Player().UnitsCount().Value(), 1 + c.summoned);
        playfield->SetUnitsMaxCount(max_count);
        // Removes the summoned unit too, without which the next case would start with one unit too
        // many.
        ClearField();
    }
}

} // namespace
