/*
 * Checks how monsters spawn, walk, take hits, die and return to their pool, together with the bars
 * and effects they carry. The fixture starts a battle on two small replacement tables and takes
 * the first monster after one step. Most tests then hit it through Attack() and move the battle by
 * a counted number of steps, 60 to the second, so that each time limit can be checked just before
 * and just after it ends. Tests that look at animations run engine frames instead. Hunt monsters
 * are spawned by hand through the wave controller.
 */
#include "battle/battle_templates.h"
#include "battle/explosion_animation.h"
#include "battle/health_bar_sprite_view.h"
#include "battle/health_bar_view.h"
#include "battle/mana_bar_view.h"
#include "battle/monsters_path.h"
#include "battle/player_component.h"
#include "battle/unit_positions_view.h"
#include "battle/unit_view.h"
#include "battle/unit_view_base.h"
#include "battle_fixture.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/sprite_renderer.h"

#include <cmath>

namespace {

using battle::DamageData;
using battle::MonsterView;

// Level 3 is what the expected hit points rest on: each level adds the monster's php to its hp.
const char* WAVES = R"({
  "1":{"id":1,"lvl":3,"mnstr":1,"def":0,"cnt":1,"int":0,"delay":1000,"stpnts":0,"monster_drop":[{"id":9,"cnt":2}]}
})";
// The reward of 2 on the hunt monster is the amount that both sides are expected to gain when it
// dies.
const char* MONSTERS = R"({
  "1":{"id":1,"#id":"mnstr_slime","hp":100,"php":20,"ms":1.0,"prefab":"slime_green"},
  "101":{"id":101,"#id":"hunt_toad","hp":700,"php":180,"ms":1.5,"prefab":"hunt_toad","reward":{"id":10,"cnt":2}}
})";

class MonsterTest : public battle_test::BattleFixture {
protected:
    MonsterTest() : BattleFixture({{"waves", WAVES}, {"monsters", MONSTERS}}) {
        StartBattle();
        // The first step spawns the wave; before it the list would be empty and front() invalid.
        // Some tests also use the second entry, so the step must bring at least two monsters.
        Steps(1);
        monster = playfield->Wave().Monsters().front();
    }
    // The hit counts for the local player, so its damage goes to Stats().Player.
    static DamageData Hit(float damage) {
        DamageData hit;
        hit.Damage = damage;
        hit.IsCurrentPlayer = true;
        return hit;
    }
    MonsterView* monster = nullptr;
};

TEST_F(MonsterTest, SpawnsWithPlusHitPointsPerWaveLevelAndWalksAtItsSpeed) {
    // 100 + 20 x 3 = 160.
    EXPECT_FLOAT_EQ(monster->MaxHP(), 160.0f);
    EXPECT_FLOAT_EQ(monster->HP().Value(), 160.0f);
    const float before = monster->CurrentPathLength();
    Steps(60);
    // speed_c 100 x 1 / (speed_b 100) / speed_d 1 = 1 unit a second.
    EXPECT_NEAR(monster->CurrentPathLength() - before, 1.0f, 1e-3f);
}

TEST_F(MonsterTest, AStunIsNotLengthenedWhileItLasts) {
    DamageData stun = Hit(1.0f);
    stun.StunTime = 2.0f;
    monster->Attack(stun);
    const float end = monster->StunEnd();
    // Half a second into a stun of two. The second hit must leave the end where it is, rather than
    // move it to 2.5 seconds.
    Steps(30);
    monster->Attack(stun);
    EXPECT_FLOAT_EQ(monster->StunEnd(), end);
    const float length = monster->CurrentPathLength();
    // Now at 90 steps, 1.5 seconds, and still inside the first stun. The 40 steps further down
    // make 130, about 2.17 seconds, so the monster has started to walk again.
    Steps(60);
    EXPECT_FLOAT_EQ(monster->CurrentPathLength(), length) << "a stunned monster stands";
    Steps(40);
    EXPECT_GT(monster->CurrentPathLength(), length);
    monster->Attack(stun);
    EXPECT_GT(monster->StunEnd(), end) << "a stun after the last one ended starts anew";
}

TEST_F(MonsterTest, TheStunEffectOpensAndIdlesOnTheMonsterThenPlaysOutAndGoesBackToItsPool) {
    struct Case {
        const char* name;
        bool dies;
    };
    // Both cases use the same monster, so the one that kills it has to come last. The second pass
    // also shows that a finished effect does not stay behind, as exactly one is expected again.
    for (const Case c : {Case{"the stun ends", false}, Case{"the monster dies stunned", true}}) {
        SCOPED_TRACE(c.name);
        DamageData stun = Hit(1.0f);
        stun.StunTime = 1.0f;
        monster->Attack(stun);
        std::vector<battle::ExplosionAnimation*> shown =
            monster->GetGameObject().GetComponentsInChildren<battle::ExplosionAnimation>();
        ASSERT_EQ(shown.size(), 1u);
        // A handle turns false when its object is destroyed, so the later checks can tell an
        // effect that went back to the pool from one that was deleted.
        engine::Handle<battle::ExplosionAnimation> effect(shown.front());
        const auto* animator = effect->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(battle::ExplosionAnimation::IN));
        Frames(static_cast<int>((battle::EFFECT_STATES.in + 0.05f) * 60.0f));
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(battle::ExplosionAnimation::IDLE));
        if (c.dies) {
            monster->Attack(Hit(1e9f));
        }
        int frames = 0;
        // The limit of 120 frames ends the loop if the effect never leaves; the checks after it
        // then fail instead of the test hanging.
        while (effect && effect->GetTransform().Parent() == &monster->GetTransform() && frames < 120) {
            Frames(1);
            ++frames;
        }
        // It leaves the monster when the stun ends or the monster goes, so that a pooled monster carries nothing
        // into its next life.
        ASSERT_TRUE(effect);
        EXPECT_NE(effect->GetTransform().Parent(), &monster->GetTransform());
        // When the monster dies, the effect stays for the whole death animation. Otherwise it
        // leaves at the end of the stun: some of its 60 frames were used up by the opening above,
        // so about 54 remain, give or take 3.
        EXPECT_NEAR(frames, c.dies ? MonsterView::DEATH_ANIMATION_TIME * 60.0f : 1.0f * 60.0f - 6.0f, 3.0f);
        EXPECT_TRUE(effect->GetGameObject().ActiveSelf()) << "still playing out";
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(battle::ExplosionAnimation::OUT));
        Frames(static_cast<int>(battle::EFFECT_STATES.out * 60.0f) + 2);
        ASSERT_TRUE(effect);
        EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "back in the pool";
        if (c.dies) {
            break;
        }
    }
}

TEST_F(MonsterTest, WhileStunnedNeitherTheHuntTimeNorTheDefenceDecreaseRunsOut) {
    const static_data::Monster* toad = data->Monsters().Get(101);
    MonsterView* hunt = playfield->Wave().SpawnMonster(*playfield->Player().Path(), *toad);
    ASSERT_NE(hunt, nullptr);
    hunt->SetHuntToTime(static_cast<float>(playfield->Now()) + 0.5f);
    DamageData hit = Hit(1.0f);
    hit.StunTime = 2.0f;
    hit.DefenseDecrease = 5.0f;
    hit.Duration = 0.5f;
    hunt->Attack(hit);
    ASSERT_TRUE(hunt->IsStunned());
    // One second has passed: beyond the hunt time and the decrease, both at 0.5, but within the
    // stun of 2. With running timers the monster would have escaped by now.
    Steps(60);
    EXPECT_FALSE(hunt->InPool()) << "the hunt time passed during the stun";
    EXPECT_FLOAT_EQ(hunt->DefenseDecreaseValue(), 5.0f) << "the decrease ended during the stun";
    // 60 + 62 = 122 steps, just over two seconds, so the stun is over and the overdue hunt time
    // takes effect.
    Steps(62);
    EXPECT_FALSE(hunt->IsStunned());
    EXPECT_TRUE(hunt->InPool()) << "the first step after the stun lets it escape";
    EXPECT_EQ(CountLines("escape hunt_toad"), 1);
}

TEST_F(MonsterTest, SlowsKeepTheStrongerAmountAndTheLaterEnd) {
    DamageData strong = Hit(1.0f);
    strong.Slow = 50.0f;
    strong.Duration = 1.0f;
    DamageData weak = Hit(2.0f);
    weak.Slow = 10.0f;
    weak.Duration = 3.0f;
    monster->Attack(strong);
    monster->Attack(weak);
    // The two parts are merged separately: the amount of 50 comes from the first hit and the end
    // after 3 seconds from the second, a pair that neither hit had by itself.
    EXPECT_FLOAT_EQ(monster->SlowAmount(), 50.0f);
    EXPECT_NEAR(monster->SlowEnd(), static_cast<float>(playfield->Now()) + 3.0f, 1e-4f);
    Steps(60 * 3 + 2);
    EXPECT_FLOAT_EQ(monster->SlowAmount(), 0.0f);
}

TEST_F(MonsterTest, SpeedStaysFiniteAndForwardWhateverTheSlow) {
    // Asks the speed formula directly, with slows far below and above any normal amount. A speed
    // of zero passes; a negative one would walk the monster backwards, and an infinite one would
    // spoil its position.
    for (float slow : {-100.0f, -1e6f, 1e6f}) {
        SCOPED_TRACE(slow);
        const float speed = playfield->Abilities().GetMonsterSpeed(1.0f, slow);
        EXPECT_TRUE(std::isfinite(speed));
        EXPECT_GE(speed, 0.0f);
    }
}

TEST_F(MonsterTest, AnEscapedHuntMonsterLeavesTheLivingListAndItsNextLifeIsPaidOnce) {
    const static_data::Monster* toad = data->Monsters().Get(101);
    MonsterView* hunt = playfield->Wave().SpawnMonster(*playfield->Player().Path(), *toad);
    ASSERT_NE(hunt, nullptr);
    hunt->SetHuntToTime(static_cast<float>(playfield->Now()) + 1.0f);
    const size_t living = playfield->Wave().MonstersCount();
    Steps(61);
    EXPECT_TRUE(hunt->InPool());
    EXPECT_EQ(playfield->Wave().MonstersCount(), living - 1);
    EXPECT_EQ(CountLines("escape hunt_toad"), 1);

    int deaths = 0;
    // Subscribed after the escape, so the count covers the second life alone.
    auto counting = playfield->Wave().OnMonsterDied().Subscribe([&](MonsterView*) { ++deaths; });
    MonsterView* again = playfield->Wave().SpawnMonster(*playfield->Player().Path(), *toad);
    // Spawning the same kind again must return the same object, otherwise the payment below would
    // not test a reused view.
    ASSERT_EQ(again, hunt) << "the pooled view is rented again";
    const int64_t p1 = playfield->Player().WaveCoin();
    const int64_t p2 = playfield->Bot().WaveCoin();
    again->Attack(Hit(1e9f));
    EXPECT_EQ(deaths, 1);
    // Each side gains the full reward of 2, not a share of it, and gains it once. A subscription
    // or a flag left over from the first life would show up here as 4 or 0.
    EXPECT_EQ(playfield->Player().WaveCoin(), p1 + 2);
    EXPECT_EQ(playfield->Bot().WaveCoin(), p2 + 2);
    // The respawn added one to the list and the death removed it again, so the count is back to
    // that after the escape.
    EXPECT_EQ(playfield->Wave().MonstersCount(), living - 1);
    // The handler refers to a local variable, so it is removed before that variable goes out of
    // scope.
    counting.Dispose();
}

TEST_F(MonsterTest, HitsOnADeadMonsterOrAfterTheResultChangeNothing) {
    monster->Attack(Hit(1e9f));
    const float damage = playfield->Stats().Player.Damage;
    monster->Attack(Hit(10.0f));
    EXPECT_FLOAT_EQ(playfield->Stats().Player.Damage, damage);
    // A killed monster leaves the living list at once, before its death animation ends, so front()
    // is now another one with full hit points.
    MonsterView* other = playfield->Wave().Monsters().front();
    playfield->Stats().FinishGame(battle::GameResult::LOSE);
    other->Attack(Hit(10.0f));
    EXPECT_FLOAT_EQ(other->HP().Value(), other->MaxHP());
}

TEST_F(MonsterTest, DeadMonstersReturnToTheirPoolAfterTheDeathAnimation) {
    monster->Attack(Hit(1e9f));
    EXPECT_FALSE(monster->InPool());
    // The extra step carries the battle past the end of the animation, so the check does not hang
    // on rounding at its last moment.
    Steps(static_cast<int>(MonsterView::DEATH_ANIMATION_TIME * 60.0f) + 1);
    EXPECT_TRUE(monster->InPool());
    EXPECT_EQ(playfield->PoolManager().WaitingMonsters("slime_green"), 1u);
}

TEST_F(MonsterTest, EqualDamageNumbersShowOncePerStep) {
    MonsterView* other = playfield->Wave().Monsters()[1];
    monster->Attack(Hit(37.5f));
    other->Attack(Hit(37.5f));
    // Two monsters take 37.5 in the same step, yet one number appears between them. After the next
    // step the same amount is shown again, so the limit holds per step and not for the whole
    // battle.
    EXPECT_EQ(monster->LifeChangesInFlight() + other->LifeChangesInFlight(), 1);
    Steps(1);
    other->Attack(Hit(37.5f));
    EXPECT_EQ(other->LifeChangesInFlight(), 1);
}

TEST_F(MonsterTest, SpriteBarHidesAtFullHitPointsAndShowsTheShare) {
    auto* bar = monster->GetComponentInChildren<battle::HealthBarSpriteView>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    monster->Attack(Hit(120.0f));
    EXPECT_TRUE(bar->IsShown());
    // 160 - 120 leaves 40, and 40 / 160 = 0.25. The colour follows the same share: red is 1 - 0.25
    // and green 0.25.
    EXPECT_FLOAT_EQ(bar->Fill()->GetTransform().LocalScale().x, 0.25f);
    const engine::Color color = bar->Fill()->Color();
    EXPECT_FLOAT_EQ(color.r, 0.75f);
    EXPECT_FLOAT_EQ(color.g, 0.25f);
}

TEST_F(MonsterTest, RangeQueriesCountTheEdgeAndSkipTheException) {
    MonsterView* other = playfield->Wave().Monsters()[1];
    const engine::Vector3 at = monster->GetTransform().Position();
    const engine::Vector3 far = other->GetTransform().Position();
    const float distance = engine::Vector3::Distance(at, far);
    // The range is exactly the distance to the second monster, so a strict comparison would find
    // one instead of two. The first stands at the centre and is counted unless it is passed as the
    // exception.
    EXPECT_EQ(playfield->GetMonstersInRange(at, distance).size(), 2u);
    EXPECT_EQ(playfield->GetMonstersInRange(at, distance, monster).size(), 1u);
    EXPECT_EQ(playfield->GetMonstersInRange(at, distance * 0.99f).size(), 1u);
    const engine::Vector3 towards = (far - at).Normalized();
    EXPECT_EQ(playfield->GetMonstersInSector(at, towards, distance, 1.0f).size(), 2u)
        << "the monster at the point counts as angle 0";
    // Facing away, the second monster is outside the sector; the one at the centre has no
    // direction of its own and still counts.
    EXPECT_EQ(playfield->GetMonstersInSector(at, towards * -1.0f, distance, 90.0f).size(), 1u);
    EXPECT_EQ(playfield->GetMonstersOnLine(at, towards, distance).size(), 2u);
}

// The least a mana bar needs from a unit: a skill that is available, and a capacity of 100 so that
// mana reads as a percentage. Ready() resolves the init promise by hand, which lets a test build
// the bar first.
class TestUnit : public battle::UnitViewBase {
public:
    const static_data::Unit* StaticUnit() const override { return nullptr; }
    bool IsManaSkillAvailable() const override { return true; }
    float ManaCapacity() const override { return 100.0f; }
    void Ready() { m_on_init.Resolve(); }
};

TEST_F(MonsterTest, ManaBarIsClampedToFull) {
    engine::GameObject& unit_object = engine.CreateObject("Unit");
    auto& unit = unit_object.AddComponent<TestUnit>();
    // The bar is a child of the unit and has its own child named Fill, both in place before the
    // bar component is added and before the unit reports ready.
    engine::GameObject& bar_object = engine.CreateObject("ManaBar", &unit_object);
    engine.CreateObject("Fill", &bar_object).AddComponent<engine::SpriteRenderer>();
    auto& bar = bar_object.AddComponent<battle::ManaBarView>();
    unit.Ready();
    EXPECT_TRUE(bar.IsShown());
    unit.Mana().SetValue(50.0f);
    EXPECT_FLOAT_EQ(bar.FillWidth(), 0.5f);
    // 150 of 100 would be a width of 1.5, which would draw the fill beyond its frame; it is held
    // at 1.
    unit.Mana().SetValue(150.0f);
    EXPECT_FLOAT_EQ(bar.FillWidth(), 1.0f);
}

// The templates: a hunt monster (as a boss) carries the slider bar, which takes its maximum at each life; an
// ordinary monster the sprite bar; a unit the mana bar, shown only for a weapon with a mana skill.
TEST_F(MonsterTest, TemplatesGiveBigMonstersTheSliderBarAndUnitsTheManaBar) {
    EXPECT_EQ(monster->GetComponentInChildren<battle::HealthBarView>(true), nullptr);
    MonsterView* hunt = playfield->Wave().SpawnMonster(*playfield->Player().Path(), *data->Monsters().Get(101));
    ASSERT_NE(hunt, nullptr);
    EXPECT_EQ(hunt->GetComponentInChildren<battle::HealthBarSpriteView>(true), nullptr);
    auto* bar = hunt->GetComponentInChildren<battle::HealthBarView>(true);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->Slider(), nullptr);
    EXPECT_FLOAT_EQ(bar->Slider()->MaxValue(), hunt->MaxHP());
    hunt->Attack(Hit(340.0f));
    EXPECT_FLOAT_EQ(bar->Slider()->Value(), hunt->MaxHP() - 340.0f);
    // A later life of the pooled view as a stronger monster.
    static_data::Wave later = *playfield->Wave().CurrentWave().Value();
    // Changes a copy, so the wave that the battle is playing keeps its level.
    later.Level = 10;
    // Called again on the same view, as happens when a pooled one is reused. The maximum becomes
    // 700 + 180 x 10 = 2500; a slider that kept its first maximum would show the new life wrongly.
    hunt->Init(*data->Monsters().Get(101), *playfield->Player().Path(), later);
    EXPECT_FLOAT_EQ(hunt->MaxHP(), 700.0f + 180.0f * 10.0f);
    EXPECT_FLOAT_EQ(bar->Slider()->MaxValue(), hunt->MaxHP());
    EXPECT_FLOAT_EQ(bar->Slider()->Value(), hunt->MaxHP());

    battle::UnitView* legend = playfield->Player().Positions()->PlaceUnit(*data->Units().GetByCode("unit_41"));
    battle::UnitView* common = playfield->Player().Positions()->PlaceUnit(*data->Units().GetByCode("unit_11"));
    ASSERT_NE(legend, nullptr);
    ASSERT_NE(common, nullptr);
    // The bars are read after a frame has run, which gives the newly placed units time to start.
    Frames(1);
    auto* legend_bar = legend->GetComponentInChildren<battle::ManaBarView>(true);
    auto* common_bar = common->GetComponentInChildren<battle::ManaBarView>(true);
    ASSERT_NE(legend_bar, nullptr);
    ASSERT_NE(common_bar, nullptr);
    EXPECT_TRUE(legend_bar->IsShown());
    EXPECT_FALSE(common_bar->IsShown());
    // Half of whatever capacity the unit has, so the expected 0.5 does not depend on the sample
    // data.
    legend->Mana().SetValue(legend->ManaCapacity() / 2.0f);
    EXPECT_FLOAT_EQ(legend_bar->FillWidth(), 0.5f);
}

} // namespace
