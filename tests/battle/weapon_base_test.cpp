/*
 * Checks how a placed unit's weapon picks its target, measures range, waits while its group is
 * locked and sends a bullet on its path. Each test sets up the plain weapon before placing the
 * unit, then adds monsters and advances time or asks the weapon directly.
 */
#include "battle/bullet_pool.h"
#include "battle/weapon_ranged_view.h"
#include "weapon_fixture.h"

namespace {

class WeaponBaseTest : public battle_test::WeaponFixture {};

TEST_F(WeaponBaseTest, TargetPriorityIsHuntThenFewestHitPointsAndKeepsTheListOrderOnTies) {
    // A hunt_to of 0 means no hunt; the other values lie far beyond the time this test runs, so
    // those hunts are still on when the target is chosen.
    struct Monster {
        float hp;
        float hunt_to;
    };
    struct Case {
        const char* name;
        std::vector<Monster> monsters;
        std::size_t expected;
    };
    const std::vector<Case> cases = {
        {"a hunt monster before a weaker one", {{100, 0}, {900, 500}}, 1},
        {"the hunt ending latest first", {{100, 400}, {900, 500}, {100, 450}}, 1},
        {"the fewest hit points", {{300, 0}, {200, 0}, {250, 0}}, 1},
        {"a full tie keeps the wave's order", {{200, 0}, {200, 0}, {200, 0}}, 0},
    };
    UsePlainWeapon("unit_13");
    battle::UnitView& unit = PlaceUnit("unit_13");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<battle::MonsterView*> placed;
        for (std::size_t i = 0; i < c.monsters.size(); ++i) {
            battle::MonsterView& monster =
                AddMonster(engine::Vector3(0.5f + 0.1f * static_cast<float>(i), 0, 0), c.monsters[i].hp);
            monster.SetHuntToTime(c.monsters[i].hunt_to);
            placed.push_back(&monster);
        }
        // The reset drops a target chosen while the list was still growing, so the choice is made
        // over all placed monsters.
        unit.Weapon()->ResetCurrentMonster();
        EXPECT_EQ(unit.Weapon()->CurrentMonster(), placed[c.expected]);
        for (battle::MonsterView* monster : placed) {
            monster->Die();
        }
        Run(1.0);
    }
}

TEST_F(WeaponBaseTest, OnAScaledPlayfieldTheRangeIsMeasuredInPlayfieldUnits) {
    UsePlainWeapon("unit_13");
    playfield->GetTransform().SetLocalScale(engine::Vector3(0.5f, 0.5f, 0.5f));
    battle::UnitView& unit = PlaceUnit("unit_13");
    // Range 1.8 in playfield units; monsters are placed in playfield units. At 2 playfield units the monster is 1
    // world unit away, within 1.8 world units.
    battle::MonsterView& near = AddMonster(engine::Vector3(1.5f, 0.0f, 0.0f));
    Run(2.0);
    EXPECT_EQ(unit.Weapon()->CurrentMonster(), &near);
    EXPECT_GT(HitCount(near), 0);
    MoveMonster(near, engine::Vector3(2.0f, 0.0f, 0.0f));
    Run(1.0 / 60.0);
    // The count is taken one step after the move, once the weapon has had a chance to see it; from
    // then on it must stand still.
    const int hits = HitCount(near);
    Run(3.0);
    EXPECT_EQ(HitCount(near), hits) << "a target out of range in playfield space is dropped";
    EXPECT_EQ(unit.Weapon()->CurrentMonster(), nullptr);
}

TEST_F(WeaponBaseTest, AMovingGroupDoesNotAttackAndItsClockStands) {
    UsePlainWeapon("unit_13");
    battle::UnitView& unit = PlaceUnit("unit_13");
    battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
    unit.Group()->Lock().Lock(battle::LockComponent::SET_POSITION_KEY);
    Run(3.0);
    EXPECT_EQ(HitCount(monster), 0);
    EXPECT_EQ(unit.Weapon()->LastAttackTime(), 0.0);
    // Unlocking uses the same key as locking. The first step afterwards already attacks, so no
    // attack delay is left over from the 3 locked seconds.
    unit.Group()->Lock().Unlock(battle::LockComponent::SET_POSITION_KEY);
    Run(1.0 / 60.0);
    EXPECT_GT(unit.Weapon()->LastAttackTime(), 0.0) << "attacks on the first free step";
}

TEST_F(WeaponBaseTest, APiercingShotEndsAFullRangeAwayAndAnArcRisesHalfItsControlPoint) {
    struct Case {
        const char* code;
        battle::BulletMoveType move;
        engine::Vector3 end;
        float mid_y;
    };
    // All shots aim at a monster at x = 1. A piercing shot flies on to the unit's range of 3.6.
    // The arc starts and ends at height 0, and halfway a quadratic curve takes half of its control
    // point, so a height of 1 comes from a control point at 2.
    const Case cases[] = {
        {"unit_11", battle::BulletMoveType::LINE, {1.0f, 0.0f, 0.0f}, 0.0f},
        {"unit_12", battle::BulletMoveType::LINE_PIERCING, {3.6f, 0.0f, 0.0f}, 0.0f},
        {"unit_68", battle::BulletMoveType::BEZIER, {1.0f, 0.0f, 0.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        UsePlainWeapon(c.code, battle::BulletTemplate{"bullet", c.move, 0.25f, true});
        battle::UnitView& unit = PlaceUnit(c.code);
        battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
        auto& weapon = static_cast<battle::WeaponRangedView&>(*unit.Weapon());
        weapon.ResetCurrentMonster();
        ASSERT_TRUE(weapon.Fire(weapon.BulletPrefab(), nullptr));
        battle::BulletView* bullet = playfield->GetGameObject().GetComponentInChildren<battle::BulletView>();
        ASSERT_NE(bullet, nullptr);
        EXPECT_NEAR(bullet->EndPoint().x, c.end.x, 1e-4f);
        EXPECT_NEAR(bullet->EndPoint().y, c.end.y, 1e-4f);
        EXPECT_NEAR(bullet->Evaluate(0.5f).y, c.mid_y, 1e-4f);
        // 0.25 seconds is the flight time given in the template. The bullet pointer may still be
        // read afterwards because a landed bullet goes back to its pool.
        Run(0.25);
        EXPECT_FALSE(bullet->Flying());
        EXPECT_EQ(HitCount(monster), 1) << "the hit lands when the flight ends";
        EXPECT_EQ(playfield->Bullets().Waiting(weapon.BulletPrefab()), 1u) << "back in its pool";
        unit.GroupView()->Dispose();
        monster.Die();
        Run(1.0);
        engine.RunFrames(1);
    }
}

} // namespace
