/*
 * Checks when plain weapons strike and how much they deal, for one melee unit and two ranged ones.
 * Each pass places a unit and a monster, runs to the start of an attack, then reads the monster's
 * hit times, damage or hit points. The passes of a test share one playfield, so each removes its
 * unit and monster before the next begins.
 */
#include "battle/weapon_melee_view.h"
#include "battle/weapon_ranged_view.h"
#include "weapon_fixture.h"

#include <typeinfo>

namespace {

using battle_test::STEP;
using battle_test::WeaponFixture;

class PlainWeaponTest : public WeaponFixture {};

struct PlainCase {
    const char* code;
    bool melee;
    // Seconds from the attack's start to the hit beyond half the attack period (the projectile's flight).
    double flight;
};

TEST_F(PlainWeaponTest, HitsHalfAPeriodAfterTheStartAndAttacksAgainOnePeriodLater) {
    const PlainCase cases[] = {
        {"unit_13", true, 0.0},
        {"unit_11", false, 0.2},
        {"unit_68", false, 0.2},
    };
    for (const PlainCase& c : cases) {
        SCOPED_TRACE(c.code);
        UsePlainWeapon(c.code);
        battle::UnitView& unit = PlaceUnit(c.code);
        ASSERT_NE(unit.Weapon(), nullptr);
        if (c.melee) {
            // typeid compares the exact dynamic type, so a class derived from the plain view fails
            // here, where a dynamic_cast would accept it.
            EXPECT_EQ(typeid(*unit.Weapon()), typeid(battle::WeaponMeleeView));
        } else {
            EXPECT_EQ(typeid(*unit.Weapon()), typeid(battle::WeaponRangedView));
        }
        battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
        const double period = unit.Data()->AttackTimeDelay();
        const double start = RunUntilAttack(*unit.Weapon());
        ASSERT_GE(start, 0.0);
        EXPECT_EQ(HitCount(monster), 0) << "the attack's start deals nothing";
        // Running on to the second start gives the first hit time to land, while the second
        // attack's own hit is still pending, so the damage below is that of one hit.
        const double second = RunUntilAttack(*unit.Weapon());
        ASSERT_FALSE(HitTimes(monster).empty());
        const double hit = HitTimes(monster).front() - start;
        // With a period of 1.0 and a flight of 0.2, the hit must come 0.7 after the start, or at
        // most two steps later.
        EXPECT_GE(hit, period / 2.0 + c.flight - 1e-6);
        EXPECT_LE(hit, period / 2.0 + c.flight + 2.0 * STEP);
        EXPECT_GE(second - start, period - 1e-6) << "the next attack is not due before one period";
        EXPECT_LE(second - start, period + STEP + 1e-6);
        EXPECT_NEAR(DamageTo(monster), unit.Data()->Attack(), 1e-3f) << "one plain hit, no critical";
        unit.GroupView()->Dispose();
        monster.Die();
        Run(1.0);
    }
}

// A pause stops new attacks, not the clock: the plain hit or shot of an attack started before it still lands.
TEST_F(PlainWeaponTest, AnAttackStartedBeforeAPauseLandsDuringIt) {
    for (const char* code : {"unit_13", "unit_11"}) {
        SCOPED_TRACE(code);
        UsePlainWeapon(code);
        battle::UnitView& unit = PlaceUnit(code);
        battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
        ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
        playfield->Pause("test");
        const double paused_at = playfield->Now();
        // Counts engine frames because the battle clock does not advance during a pause.
        engine.RunFrames(120);
        EXPECT_LT(monster.HP().Value(), 1000.0f) << "the hit landed in the pause";
        EXPECT_DOUBLE_EQ(playfield->Now(), paused_at) << "the battle stood still";
        // Taken after the pending hit has landed, so any later change would come from a new
        // attack.
        const double last = unit.Weapon()->LastAttackTime();
        const float hp = monster.HP().Value();
        engine.RunFrames(120);
        EXPECT_EQ(unit.Weapon()->LastAttackTime(), last) << "no new attack in the pause";
        EXPECT_FLOAT_EQ(monster.HP().Value(), hp);
        playfield->Unpause("test");
        unit.GroupView()->Dispose();
        monster.Die();
        Run(1.0);
    }
}

} // namespace
