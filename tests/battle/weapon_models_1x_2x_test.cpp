/*
 * Places one unit at a time opposite a few monsters, scripts the outcome of its skill rolls, steps
 * the battle clock, and compares the hits that land with expected times and damages. The shared
 * fixture listens to the monsters' HP and files each loss under the monster's address, so the
 * tests read results from that record rather than from the weapon. Battle time and engine frames
 * advance separately: attacks, flights and pulses follow the first, effects and labels the second.
 * Skill records and templates have to be changed before the unit is placed. Tests that loop over
 * cases clear the field after each one, so that late shots and old records do not leak into the
 * next.
 */
#include "battle/battle_templates.h"
#include "battle/particles_view.h"
#include "battle/player_component.h"
#include "battle/playfield_objects.h"
#include "battle/weapon_unit11.h"
#include "battle/weapon_unit12.h"
#include "battle/weapon_unit13.h"
#include "battle/weapon_unit15.h"
#include "battle/weapon_unit21.h"
#include "battle/weapon_unit22.h"
#include "battle/weapon_unit23.h"
#include "battle/weapon_unit24.h"
#include "battle/weapon_unit25.h"
#include "engine/disposable.h"
#include "engine/transform.h"
#include "static_data/item.h"
#include "static_data/items.h"
#include "weapon_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

using battle_test::STEP;
// A timer fires on the first battle step at or after its due time.
constexpr double LATE = STEP + 1e-6;

// The test name of a table case: its `name`.
template <class Case> std::string CaseName(const testing::TestParamInfo<Case>& case_info) {
    // The name becomes part of the test's own name, so within one suite it must be unique and hold
    // only letters, digits and underscores. Tables looped over inside a single test use their
    // names just for traces and may contain spaces.
    return case_info.param.name;
}

// One drop in a monster's HP: the playfield time at which it was seen and the amount lost, so a
// fall from 1000 to 960 is stored as 40.
struct Hit {
    double time;
    float damage;
};

// The weapon fixture plus a record of every single hit a watched monster takes (several hits in one step stay
// apart), the skill of a unit taken away, and counts of the effect and drop objects on the field.
class WeaponModelTest : public battle_test::WeaponFixture {
protected:
    // The callbacks write into this object's maps, so they are detached here, while the maps still
    // exist and before the base fixture is torn down.
    ~WeaponModelTest() override {
        for (const auto& [monster, subscription] : m_subscriptions) {
            subscription.Dispose();
        }
    }

    // Adds a monster and starts its record. Tests that count hits or look for their times need the
    // monster to come from here, since one added with AddMonster alone leaves no entries in
    // `hits`.
    battle::MonsterView& Watch(engine::Vector3 at, float hp = 1000.0f) {
        battle::MonsterView& monster = AddMonster(at, hp);
        // A pooled view may come back for a new monster: the old life's watch goes.
        auto old = m_subscriptions.find(&monster);
        if (old != m_subscriptions.end()) {
            old->second.Dispose();
        }
        // Records are keyed by address, so a reused view would otherwise inherit the hits of its
        // former life.
        hits.erase(&monster);
        // The baseline is set before subscribing, so a callback that merely reports the current
        // value finds no drop and records nothing.
        m_last_hp[&monster] = monster.HP().Value();
        m_subscriptions[&monster] = monster.HP().Subscribe([this, watched = &monster](const float& value) {
            // A reference into the map, so the assignment at the end moves the baseline for the
            // next change. With values 100, 120, 90 the rise records nothing and the fall records
            // 30, not 10.
            float& before = m_last_hp[watched];
            if (value < before) {
                hits[watched].push_back({playfield->Now(), before - value});
            }
            before = value;
        });
        return monster;
    }
    // Ends a case of a table: the unit and the monsters go, pending timers run out, the records start afresh.
    void ClearField(battle::UnitView& unit, std::initializer_list<battle::MonsterView*> monsters) {
        // The unit goes first, so that it starts no new attack while the monsters die and the
        // clock runs on.
        unit.GroupView()->Dispose();
        for (battle::MonsterView* monster : monsters) {
            monster->Die();
        }
        // The records are emptied after this run, not before, because shots still in flight may
        // land during it. Forced skills, queued rolls, changed skill records and re-registered
        // templates stay as they are, so a later case has to set what it needs.
        Run(2.0);
        hits.clear();
        chance.tried.clear();
    }

    // The hits of `monster` whose damage is `damage`.
    std::vector<double> HitsOf(const battle::MonsterView& monster, float damage) {
        // Times come out in landing order, because hits are appended as they happen. A monster
        // that was not hit gives an empty list.
        std::vector<double> times;
        for (const Hit& hit : hits[&monster]) {
            // The tolerance is relative, a thousandth of the expected damage: for 40 a loss
            // between 39.96 and 40.04 counts. Two kinds of hit can be told apart only if their
            // damages differ by more than that.
            if (std::abs(hit.damage - damage) <= 1e-3f * damage) {
                times.push_back(hit.time);
            }
        }
        return times;
    }
    // Counts hits whatever their damage. Used beside HitsOf it shows that no hit of another
    // strength slipped in: one matching hit and one in total means nothing else landed.
    int AllHits(const battle::MonsterView& monster) { return static_cast<int>(hits[&monster].size()); }

    // Places a unit of `code` whose player record is at level 1 (its main skill unlocked).
    battle::UnitView& Place(const std::string& code) {
        // The record is set up before the unit is placed. Tests that altered the skill through
        // MainSkillOf call PlaceUnit directly instead of coming through here again.
        UserUnitOf(code, 1);
        return PlaceUnit(code);
    }
    // The main skill of unit `code`'s player record at level 1, to be changed before the unit is placed.
    player::UserUnitSkill& MainSkillOf(const std::string& code) {
        player::UserUnit& record = UserUnitOf(code, 1);
        const battle::UnitTemplate* row = battle::UnitTemplates::Default().Get(code);
        EXPECT_NE(row, nullptr) << code;
        // The local pointer ends with this call, so the returned reference relies on the player
        // record to keep the skill alive.
        std::shared_ptr<player::UserUnitSkill> skill = record.GetSkill(row->skill_model_id);
        EXPECT_NE(skill, nullptr) << code;
        return *skill;
    }
    // Unit `code`'s template without its main skill, as for a player unit that has not unlocked it.
    void WithoutSkill(const std::string& code) {
        // Works on a copy of the row and registers it again under the same template path, where a
        // skill id of 0 stands for no skill. Nothing here restores the old row, so a test that
        // needs the skill must run that case first.
        battle::UnitTemplate row = *battle::UnitTemplates::Default().Get(code);
        row.skill_model_id = 0;
        battle::UnitTemplates::RegisterUnit(engine, row, row.TemplatePath());
    }

    // Damage of one hit of `unit` on `monster` with `skill` (none: plain), without a critical.
    float DamageOf(battle::UnitView& unit, battle::MonsterView& monster, const player::UserUnitSkill* skill) {
        // Uses the unit's own damage calculation with the monster's state at the moment of the
        // call. Take the value after any change to the monster's defence and with the skill the
        // attack is expected to use.
        return unit.Data()->GetDamage(monster, skill, false).Damage;
    }

    // The active effects, pooled or particle ones, made from a template whose path ends in `name`.
    std::vector<engine::GameObject*> ActiveEffects(const std::string& name) {
        std::vector<engine::GameObject*> found;
        auto add = [&found, &name](engine::Component* effect) {
            // Compares the whole object name, so "stun_effect" matches "stun_effect(Clone)" but
            // not a longer name that merely ends the same way.
            if (effect->GetGameObject().Name() == name + "(Clone)") {
                found.push_back(&effect->GetGameObject());
            }
        };
        // The two effect types are searched one after the other, so an object carrying both
        // components would be listed twice.
        for (battle::BattleEffect* effect :
             playfield->GetGameObject().GetComponentsInChildren<battle::BattleEffect>()) {
            add(effect);
        }
        for (battle::ParticlesView* effect :
             playfield->GetGameObject().GetComponentsInChildren<battle::ParticlesView>()) {
            add(effect);
        }
        return found;
    }
    // Advances engine frames at 60 a second, rounded to the nearest frame: 0.1 seconds is 6
    // frames. Adding the half matters because the cast alone would drop a product such as 5.9999
    // to 5.
    void EngineSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    // Seconds a held effect stays out beyond its hold: its opening, idle and closing animations.
    static constexpr double HOLD_FRAME =
        battle::EFFECT_STATES.in + battle::EFFECT_STATES.idle + battle::EFFECT_STATES.out;
    // Sums over the monsters because a merged number may hang on any one of them; the tests care
    // how many numbers are shown, not who carries them.
    int NumbersInFlight(std::initializer_list<const battle::MonsterView*> monsters) {
        int count = 0;
        for (const battle::MonsterView* monster : monsters) {
            count += monster->LifeChangesInFlight();
        }
        return count;
    }
    // Steps until `monster` is first hit (at most `seconds`); the time, or -1.
    double RunUntilHit(const battle::MonsterView& monster, double seconds = 3.0) {
        // Hits already on record are skipped, so this waits for a new one. It returns the time
        // stored with the hit, and stops within the step in which it landed, leaving the field as
        // it is at that moment. The default limit of 3 seconds gives 180 steps.
        const std::size_t before = hits[&monster].size();
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            Run(STEP);
            if (hits[&monster].size() != before) {
                return hits[&monster][before].time;
            }
        }
        return -1.0;
    }

    // Looking up a monster with the index operator creates an empty list if it has none, so a
    // monster that was not hit reads as zero hits.
    std::map<const battle::MonsterView*, std::vector<Hit>> hits;

private:
    // The HP seen at the last change of each watched monster, from which the next loss is
    // computed.
    std::map<const battle::MonsterView*, float> m_last_hp;
    std::map<const battle::MonsterView*, engine::Disposable> m_subscriptions;
};

TEST_F(WeaponModelTest, EveryUnitOfModels11To25BuildsItsOwnWeapon) {
    struct Case {
        const char* code;
        std::type_index weapon;
    };
    const Case cases[] = {
        {"unit_11", typeid(battle::WeaponUnit11)}, {"unit_12", typeid(battle::WeaponUnit12)},
        {"unit_13", typeid(battle::WeaponUnit13)}, {"unit_15", typeid(battle::WeaponUnit15)},
        {"unit_21", typeid(battle::WeaponUnit21)}, {"unit_22", typeid(battle::WeaponUnit22)},
        {"unit_23", typeid(battle::WeaponUnit23)}, {"unit_24", typeid(battle::WeaponUnit24)},
        {"unit_25", typeid(battle::WeaponUnit25)},
    };
    int listed = 0;
    for (const auto& [id, unit] : data->Units().All()) {
        // The model is the last two digits of the id, so ids 15 and 115 would both count as model
        // 15.
        const int model = unit.Id % 100;
        if (model >= 11 && model <= 25) {
            ++listed;
        }
    }
    // Ties the table to the game data: a unit added to or removed from this model range fails here
    // until the table follows.
    EXPECT_EQ(listed, static_cast<int>(std::size(cases))) << "a unit of these models has no case here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const battle::UnitTemplate* row = battle::UnitTemplates::Default().Get(c.code);
        ASSERT_NE(row, nullptr);
        EXPECT_NE(battle::WeaponRegistry::Find(row->weapon), nullptr) << row->weapon;
        battle::UnitView& unit = Place(c.code);
        ASSERT_NE(unit.Weapon(), nullptr);
        // Applied to the dereferenced weapon, typeid gives the runtime type, so the match is exact
        // and a class derived from the expected one would not pass.
        EXPECT_EQ(std::type_index(typeid(*unit.Weapon())), c.weapon);
        ASSERT_NE(unit.Weapon()->Skill(), nullptr) << "the main skill is unlocked at level 1";
        EXPECT_EQ(unit.Weapon()->Skill()->Id, row->skill_model_id);
        ClearField(unit, {});
    }
}

TEST_F(WeaponModelTest, AnAttackWithoutATargetOrWhilePausedIsTurnedDownByEachModelsOwnChecks) {
    struct Case {
        const char* code;
        engine::PromiseState without_target;
    };
    using S = engine::PromiseState;
    // The skill shooters 21, 22 and 24 resolve when the target is missing; 23 checks no target and starts its area
    // (which finds no one); 12 keeps the plain ranged attack, which fails only at the shot.
    const Case cases[] = {
        {"unit_11", S::Rejected}, {"unit_12", S::Pending},  {"unit_13", S::Rejected},
        {"unit_15", S::Rejected}, {"unit_21", S::Resolved}, {"unit_22", S::Resolved},
        {"unit_23", S::Pending},  {"unit_24", S::Resolved}, {"unit_25", S::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        battle::UnitView& unit = Place(c.code);
        battle::WeaponAbstractView& weapon = *unit.Weapon();
        // Forces the skill to win its roll, so that the models which look at the skill first are
        // tested on their skill path.
        chance.forced_skills[weapon.SkillModelId()] = true;
        const engine::Promise<void> no_target = weapon.Attack();
        // The state is read straight after the call, before any battle step, so it shows what the
        // checks at the attack's start decided. Pending means the attack was accepted, even if it
        // fails later.
        EXPECT_EQ(no_target.State(), c.without_target);
        // The handler takes up the rejection. For the attack left pending it may come only later,
        // during the run that clears the field.
        no_target.Catch([](const engine::Error&) {});
        battle::MonsterView& monster = AddMonster(engine::Vector3(1.0f, 0.0f, 0.0f));
        // With a target in place, a missing monster can no longer explain the rejection, which
        // leaves the pause as the cause.
        weapon.SetCurrentMonster(&monster);
        playfield->Pause("test");
        const engine::Promise<void> paused = weapon.Attack();
        EXPECT_EQ(paused.State(), S::Rejected);
        paused.Catch([](const engine::Error&) {});
        // Lifted under the same key before the field is cleared, since that step and the next case
        // need a running battle.
        playfield->Unpause("test");
        ClearField(unit, {&monster});
    }
}

struct Case11 {
    const char* name;
    bool fires;
};

class Weapon11Test : public WeaponModelTest, public testing::WithParamInterface<Case11> {};

TEST_P(Weapon11Test, AFiringSkillAddsAShotAtTheAttacksStart) {
    const Case11& c = GetParam();
    battle::UnitView& unit = Place("unit_11");
    chance.forced_skills[111] = c.fires;
    battle::MonsterView& monster = Watch(engine::Vector3(2.0f, 0.0f, 0.0f));
    const double period = unit.Data()->AttackTimeDelay();
    const double start = RunUntilAttack(*unit.Weapon());
    ASSERT_GE(start, 0.0);
    EXPECT_EQ(chance.tried, std::vector<int>{111}) << "one roll per attack, at its start";
    // Running up to the second attack lets the shots of the first land, and stops before those of
    // the second can arrive.
    ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
    std::vector<double> expected;
    if (c.fires) {
        // The skill's shot comes first in the list because it lands first; the comparison below
        // goes by position.
        expected.push_back(start + battle::BulletView::DEFAULT_DURATION);
    }
    expected.push_back(start + period / 2.0 + battle::BulletView::DEFAULT_DURATION);
    ASSERT_EQ(AllHits(monster), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The lower bound forgives rounding only, while the upper one allows the step a timer may
        // be late.
        EXPECT_GE(hits[&monster][i].time, expected[i] - 1e-6) << i;
        EXPECT_LE(hits[&monster][i].time, expected[i] + LATE) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, Weapon11Test, testing::Values(Case11{"SkillFires", true}, Case11{"SkillFails", false}),
                         CaseName<Case11>);

TEST_F(WeaponModelTest, Unit11ShotsStartAndLandScatteredWithinThreeTenths) {
    battle::UnitView& unit = Place("unit_11");
    auto& weapon = dynamic_cast<battle::WeaponUnit11&>(*unit.Weapon());
    // The extremes start the wrong way round, beyond any permitted offset, so the first sample
    // replaces both.
    float min_x = 1.0f;
    float max_x = -1.0f;
    for (int i = 0; i < 200; ++i) {
        for (const engine::Vector3 offset : {weapon.DeltaStartPosition(), weapon.DeltaToPosition()}) {
            EXPECT_LE(std::abs(offset.x), battle::WeaponUnit11::SCATTER);
            EXPECT_LE(std::abs(offset.y), battle::WeaponUnit11::SCATTER);
            EXPECT_EQ(offset.z, 0.0f);
            min_x = std::min(min_x, offset.x);
            max_x = std::max(max_x, offset.x);
        }
    }
    // Guards against offsets that stay within bounds by hardly varying. Three tenths to either
    // side make a range 0.6 wide, and 400 sampled x values should easily cover more than 0.4 of
    // it.
    EXPECT_GT(max_x - min_x, 0.4f) << "the offsets spread over the square";
    EXPECT_EQ(chance.crit_draws, 0) << "the scatter takes nothing from the units' chance source";
}

TEST_F(WeaponModelTest, Unit12SplashesTheMonstersAroundItsTargetWithoutARoll) {
    struct Case {
        const char* name;
        bool has_skill;
    };
    // The order of the cases matters: the second one re-registers the template without its skill,
    // and nothing in the test puts it back.
    for (const Case c : {Case{"with the skill", true}, Case{"not unlocked", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.has_skill) {
            WithoutSkill("unit_12");
        }
        battle::UnitView& unit = Place("unit_12");
        battle::MonsterView& target = Watch(engine::Vector3(2.0f, 0.0f, 0.0f), 500.0f);
        // Stands 0.8 from the target, inside the splash, while the third monster stands 1.5 away
        // and outside it.
        battle::MonsterView& near = Watch(engine::Vector3(2.8f, 0.0f, 0.0f));
        battle::MonsterView& far = Watch(engine::Vector3(2.0f, 1.5f, 0.0f));
        const float plain = DamageOf(unit, target, nullptr);
        ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
        // Waiting for the second attack gives the first shot time to land, and its splash with it,
        // without counting the second shot.
        ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
        EXPECT_EQ(HitsOf(target, plain).size(), 1u) << "the target takes its hit and is not in its own splash";
        EXPECT_EQ(AllHits(target), 1);
        if (c.has_skill) {
            const float splash = DamageOf(unit, near, unit.Weapon()->Skill());
            EXPECT_EQ(HitsOf(near, splash).size(), 1u);
            EXPECT_EQ(AllHits(near), 1);
            ASSERT_FALSE(hits[&near].empty());
            // Exact equality is meant: both losses have to be recorded in the same battle step.
            EXPECT_EQ(hits[&near][0].time, hits[&target][0].time) << "the splash comes with the arrival";
        } else {
            EXPECT_EQ(AllHits(near), 0);
        }
        EXPECT_EQ(AllHits(far), 0) << "1.5 from the target, beyond the splash";
        EXPECT_TRUE(chance.tried.empty());
        ClearField(unit, {&target, &near, &far});
    }
}

struct Case13 {
    const char* name;
    // -1: the unit lacks the skill.
    int count;
    // The attacks, counted from 1, that are expected to bring a forced critical hit.
    std::vector<int> crit_attacks;
};

class Weapon13Test : public WeaponModelTest, public testing::WithParamInterface<Case13> {};

// Attacks are counted from the unit's placing, so a count of 3 gives the extra hit on attacks 3
// and 6. Count 0 and a missing skill both have to leave six plain hits.
TEST_P(Weapon13Test, EveryCountthAttackAddsAForcedCriticalHitAtItsStart) {
    const Case13& c = GetParam();
    if (c.count < 0) {
        WithoutSkill("unit_13");
    } else {
        MainSkillOf("unit_13").Count = c.count;
    }
    battle::UnitView& unit = PlaceUnit("unit_13");
    battle::MonsterView& monster = Watch(engine::Vector3(1.0f, 0.0f, 0.0f));
    const float plain = DamageOf(unit, monster, nullptr);
    const float crit = unit.Data()->GetDamage(monster, nullptr, true).Damage;
    // If the two damages were equal, the hits could not be sorted into plain and critical ones by
    // their size.
    ASSERT_GT(crit, plain);
    // Taken just before the attacks, so that the difference at the end covers these six alone.
    const int draws_before = chance.crit_draws;
    std::vector<double> expected_crits;
    double start = 0.0;
    for (int attack = 1; attack <= 6; ++attack) {
        start = RunUntilAttack(*unit.Weapon());
        ASSERT_GE(start, 0.0) << attack;
        if (std::find(c.crit_attacks.begin(), c.crit_attacks.end(), attack) != c.crit_attacks.end()) {
            expected_crits.push_back(start);
        }
    }
    // The sixth plain hit lands half a period after its attack starts. Stopping one step later
    // catches it and stays ahead of a seventh attack.
    Run(unit.Data()->AttackTimeDelay() / 2.0 + STEP);
    // The times are compared without tolerance, so the extra hit must fall in the very step in
    // which its attack starts.
    EXPECT_EQ(HitsOf(monster, crit), expected_crits) << "forced critical hits land at the start of their attack";
    EXPECT_EQ(HitsOf(monster, plain).size(), 6u) << "every attack keeps its plain hit";
    EXPECT_EQ(chance.crit_draws - draws_before, 6) << "a forced critical hit draws nothing";
    EXPECT_TRUE(chance.tried.empty());
}

INSTANTIATE_TEST_SUITE_P(Models, Weapon13Test,
                         testing::Values(Case13{"Count3", 3, {3, 6}}, Case13{"Count1", 1, {1, 2, 3, 4, 5, 6}},
                                         Case13{"Count0", 0, {}}, Case13{"NoSkill", -1, {}}),
                         CaseName<Case13>);

TEST_F(WeaponModelTest, Unit15PaysTheSkillsCountInCoinsWhenItFires) {
    struct Case {
        const char* name;
        bool fires;
        int count;
    };
    const Case cases[] = {{"fires", true, 1}, {"fires with count 2", true, 2}, {"fails", false, 1}};
    const static_data::Item* coin = data->Items().WaveCoin();
    ASSERT_NE(coin, nullptr);
    // A live view of the balance, read before and after each attack. Nothing resets it between
    // cases, so the test compares differences.
    const auto& coins = *playfield->Player().GetCoinsReactive(coin);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed before the unit is placed. The record outlives the case, so every row states its
        // count, including the one that fails.
        MainSkillOf("unit_15").Count = c.count;
        chance.forced_skills[151] = c.fires;
        battle::UnitView& unit = PlaceUnit("unit_15");
        battle::MonsterView& monster = Watch(engine::Vector3(1.0f, 0.0f, 0.0f));
        const std::int64_t before = coins.Value();
        ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
        // Checked as soon as the attack starts, before its plain hit, so the payment must not wait
        // for the hit.
        EXPECT_EQ(coins.Value() - before, c.fires ? c.count : 0);
        int drops = 0;
        for (const battle::PlayfieldDropLabel* label :
             playfield->GetGameObject().GetComponentsInChildren<battle::PlayfieldDropLabel>()) {
            // A label counts only if both item and amount fit. A payment of 2 therefore has to
            // appear as one label showing 2, not as two labels showing 1.
            drops += label->ItemCount.ItemId == coin->Id && label->ItemCount.Count == c.count ? 1 : 0;
        }
        EXPECT_EQ(drops, c.fires ? 1 : 0);
        Run(unit.Data()->AttackTimeDelay() / 2.0 + STEP);
        EXPECT_EQ(AllHits(monster), 1) << "the plain hit follows either way";
        ClearField(unit, {&monster});
        // The coin label's rise and fade run on the engine's frames.
        Frames(40);
    }
}

// One row for the skill shot tests, where the expected counts are read at the moment the shot
// lands on the target.
struct CaseShot {
    const char* name;
    bool fires;
    // The skill's "Range" (negative: as the data give it).
    float range;
    // Hits on the monster 0.8 from the target at the landing.
    int near_hits;
    // The model's effect objects shown at the landing.
    int effects;
};

// Models 21 and 22: a firing skill plays its own animation and sends a projectile carrying the skill, whose arrival
// hits the area around the landing point (the target included) in one step.
class SkillShotTest : public WeaponModelTest, public testing::WithParamInterface<CaseShot> {
protected:
    // Runs one attack from start to landing. Both flight times are counted from the middle of the
    // attack period, so a firing skill with a flight of 0.3 lands at start + period / 2 + 0.3. A
    // test that wants checks of its own sets `after_landing` before calling this.
    void RunShot(const char* code, const char* animation, double plain_flight, double skill_flight,
                 const char* effect) {
        const CaseShot& c = GetParam();
        player::UserUnitSkill& skill = MainSkillOf(code);
        // Zero is a real range here and is written to the record, while a negative value leaves
        // the record alone.
        if (c.range >= 0.0f) {
            skill.Range = c.range;
        }
        battle::UnitView& unit = PlaceUnit(code);
        battle::MonsterView& target = Watch(engine::Vector3(2.0f, 0.0f, 0.0f), 500.0f);
        battle::MonsterView& near = Watch(engine::Vector3(2.8f, 0.0f, 0.0f));
        battle::MonsterView& far = Watch(engine::Vector3(2.0f, 1.5f, 0.0f));
        const float damage = DamageOf(unit, target, c.fires ? &skill : nullptr);
        // Only the first try fires, so that later attacks are plain.
        chance.queue = {c.fires ? 0.0f : 1.0f};
        // The queued roll decides this attack: 0.0 makes the skill fire and 1.0 makes it fail.
        const double start = RunUntilAttack(*unit.Weapon());
        ASSERT_GE(start, 0.0);
        EXPECT_EQ(FirstTriedSkill(), skill.Id);
        EXPECT_EQ(unit.Animation(), c.fires ? animation : battle::UnitView::ATTACK);
        // Stops in the step of the landing, so the counts below include whatever arrived together
        // with the target's hit and nothing from later attacks.
        const double landing = RunUntilHit(target);
        ASSERT_GE(landing, 0.0);
        const double expected = start + unit.Data()->AttackTimeDelay() / 2.0 + (c.fires ? skill_flight : plain_flight);
        EXPECT_GE(landing, expected - 1e-6);
        EXPECT_LE(landing, expected + LATE);
        EXPECT_EQ(HitsOf(target, damage).size(), 1u);
        // The target is inside the area as well, so this also rules out a separate direct hit on
        // top of the area's.
        EXPECT_EQ(AllHits(target), 1);
        EXPECT_EQ(AllHits(near), c.near_hits);
        EXPECT_EQ(AllHits(far), 0) << "1.5 from the landing";
        EXPECT_EQ(static_cast<int>(ActiveEffects(effect).size()), c.effects);
        // Called with no time passed since the landing, so a test can look at stuns and effects
        // while they are fresh.
        after_landing(unit, target, near, far);
    }

    // Does nothing by default, which lets RunShot call it without a check; calling an empty
    // std::function would throw.
    std::function<void(battle::UnitView&, battle::MonsterView&, battle::MonsterView&, battle::MonsterView&)>
        after_landing = [](battle::UnitView&, battle::MonsterView&, battle::MonsterView&, battle::MonsterView&) {};
};

// A class of its own gives model 21 a separate suite, so its table is not run against model 22's
// test.
class Weapon21Test : public SkillShotTest {};

TEST_P(Weapon21Test, TheSkillShotHitsTheAreaOfItsLandingOrTheTargetAlone) {
    after_landing = [this](battle::UnitView& unit, battle::MonsterView&, battle::MonsterView&, battle::MonsterView&) {
        // With no effect on the field the loop checks nothing; their number has already been
        // compared with the table in RunShot.
        for (engine::GameObject* effect : ActiveEffects("skill_effect")) {
            EXPECT_EQ(effect->GetTransform().Position(), unit.GetTransform().Position()) << "shown at the unit";
        }
    };
    // The plain shot flies 0.2 and the skill's 0.3, so the landing time as well as the animation
    // shows which one was sent.
    RunShot("unit_21", battle::UnitView::ATTACK2, 0.2, 0.3, "skill_effect");
}

INSTANTIATE_TEST_SUITE_P(Models, Weapon21Test,
                         testing::Values(CaseShot{"AreaHit", true, -1.0f, 1, 1},
                                         CaseShot{"RangeZeroHitsTheTargetOnly", true, 0.0f, 0, 0},
                                         CaseShot{"SkillFailsPlainShot", false, -1.0f, 0, 0}),
                         CaseName<CaseShot>);

class Weapon22Test : public SkillShotTest {};

TEST_P(Weapon22Test, TheStunningShotStunsTheAreaOfItsLandingAndHoldsItsEffect) {
    const bool fires = GetParam().fires;
    after_landing = [this, fires](battle::UnitView& unit, battle::MonsterView& target, battle::MonsterView& near,
                                  battle::MonsterView& far) {
        // The stun has to be there as soon as the shot lands, for the target and for its neighbour
        // 0.8 away.
        EXPECT_EQ(target.IsStunned(), fires);
        EXPECT_EQ(near.IsStunned(), fires);
        EXPECT_FALSE(far.IsStunned());
        if (!fires) {
            return;
        }
        const float stun = unit.Weapon()->Skill()->StunTime;
        // Makes sure the timing below measures the hold: with hardly any stun time the effect's
        // own animations would account for nearly all of its life.
        ASSERT_GT(stun, 0.2f);
        // Effects run on the game's frames.
        EngineSeconds(stun + HOLD_FRAME - 0.1);
        EXPECT_EQ(ActiveEffects("stun_effect").size(), 1u) << "held for the stun time";
        // Together the two waits bracket the end: the effect is still there 0.1 before its hold
        // and animations are over, and gone just after.
        EngineSeconds(0.1 + LATE);
        EXPECT_TRUE(ActiveEffects("stun_effect").empty());
    };
    // Animation and flight time are the same with and without the skill, so damage, area, stun and
    // effect have to tell the two apart.
    RunShot("unit_22", battle::UnitView::ATTACK, 0.3, 0.3, "stun_effect");
}

INSTANTIATE_TEST_SUITE_P(Models, Weapon22Test,
                         testing::Values(CaseShot{"AreaStun", true, -1.0f, 1, 1},
                                         CaseShot{"SkillFailsPlainShot", false, -1.0f, 0, 0}),
                         CaseName<CaseShot>);

TEST_F(WeaponModelTest, Unit23HitsTheAreaAroundItselfInsteadOfThePlainHitWithOneNumber) {
    for (const bool fires : {true, false}) {
        SCOPED_TRACE(fires ? "fires" : "fails");
        // A forced result holds for every attack of the case, not just the first, so the second
        // attack reached below rolls the same way.
        chance.forced_skills[231] = fires;
        battle::UnitView& unit = Place("unit_23");
        battle::MonsterView& target = Watch(engine::Vector3(1.0f, 0.0f, 0.0f), 500.0f);
        // The places show where the area is centred. This monster is 1.4 from the unit but about
        // 1.72 from the target; the next is 1.7 from the unit but only 0.7 from the target. An
        // area around the target would hit the wrong one of the two.
        battle::MonsterView& near = Watch(engine::Vector3(0.0f, 1.4f, 0.0f));
        battle::MonsterView& outside = Watch(engine::Vector3(1.7f, 0.0f, 0.0f));
        // A weakened defence makes its damage differ from the target's, so its number would not merge with it.
        near.DoDefenseDecrease(10.0f, 100.0f);
        const player::UserUnitSkill* skill = fires ? unit.Weapon()->Skill() : nullptr;
        const float target_damage = DamageOf(unit, target, skill);
        const float near_damage = DamageOf(unit, near, skill);
        // Equal damages could merge into one number anyway, and the check for a single number
        // would prove nothing.
        ASSERT_NE(target_damage, near_damage);
        const double start = RunUntilAttack(*unit.Weapon());
        ASSERT_GE(start, 0.0);
        EXPECT_EQ(FirstTriedSkill(), 231);
        EXPECT_EQ(unit.Animation(), fires ? battle::UnitView::ATTACK2 : battle::UnitView::ATTACK);
        const double hit = RunUntilHit(target);
        // There is no flight time to add: the hit comes at the middle of the period whether the
        // skill fires or not.
        EXPECT_NEAR(hit, start + unit.Data()->AttackTimeDelay() / 2.0, LATE);
        EXPECT_EQ(NumbersInFlight({&target, &near, &outside}), 1) << "one number for the whole area";
        // Runs on to the next attack, so that a plain hit following the area would still be
        // caught.
        ASSERT_GE(RunUntilAttack(*unit.Weapon()), 0.0);
        EXPECT_EQ(HitsOf(target, target_damage).size(), 1u);
        EXPECT_EQ(AllHits(target), 1) << "the area replaces the plain hit";
        EXPECT_EQ(HitsOf(near, near_damage).size(), fires ? 1u : 0u);
        EXPECT_EQ(AllHits(near), fires ? 1 : 0);
        EXPECT_EQ(AllHits(outside), 0) << "within the unit's range, beyond the skill's";
        ClearField(unit, {&target, &near, &outside});
    }
}

struct Case24 {
    const char* name;
    int count;
    // The unit is removed right after the landing.
    bool remove_unit;
    // Seconds after the landing at which the area is expected to be hit, the first pulse coming
    // with the landing itself.
    std::vector<double> pulses;
};

class Weapon24Test : public WeaponModelTest, public testing::WithParamInterface<Case24> {};

TEST_P(Weapon24Test, TheLandingPointPulsesCountTimesIntervalApart) {
    const Case24& c = GetParam();
    player::UserUnitSkill& skill = MainSkillOf("unit_24");
    skill.Count = c.count;
    // The expected pulse times in the table are multiples of 0.5, so a change of this value in the
    // data should stop the test here.
    ASSERT_FLOAT_EQ(skill.Interval, 0.5f);
    battle::UnitView& unit = PlaceUnit("unit_24");
    battle::MonsterView& target = Watch(engine::Vector3(2.0f, 0.0f, 0.0f), 500.0f);
    battle::MonsterView& near = Watch(engine::Vector3(2.0f, 1.0f, 0.0f));
    battle::MonsterView& far = Watch(engine::Vector3(2.0f, -1.5f, 0.0f));
    const float damage = DamageOf(unit, target, &skill);
    // Only the first try fires: later attacks are plain shots.
    chance.queue = {0.0f};
    const double start = RunUntilAttack(*unit.Weapon());
    ASSERT_GE(start, 0.0);
    EXPECT_EQ(FirstTriedSkill(), 241);
    const double landing = RunUntilHit(target);
    ASSERT_GE(landing, 0.0);
    EXPECT_NEAR(landing, start + unit.Data()->AttackTimeDelay() / 2.0 + 0.3, LATE);
    EXPECT_EQ(ActiveEffects("stun_effect").size(), 1u);
    if (c.remove_unit) {
        // Done after the first pulse and before the second, so a removed unit leaves just the
        // pulse at 0.0.
        unit.GroupView()->Dispose();
    }
    // Goes well past the last expected pulse at 1.0, so that a fourth one at 1.5 would show up and
    // fail the count.
    Run(2.0);
    const std::vector<double> near_hits = HitsOf(near, damage);
    ASSERT_EQ(near_hits.size(), c.pulses.size());
    for (std::size_t i = 0; i < c.pulses.size(); ++i) {
        EXPECT_GE(near_hits[i] - landing, c.pulses[i] - 1e-6) << i;
        EXPECT_LE(near_hits[i] - landing, c.pulses[i] + LATE) << i;
    }
    EXPECT_EQ(AllHits(near), static_cast<int>(c.pulses.size()));
    // The shot itself hits the target once besides the pulses: a count of 3 gives 4 hits, a count
    // of 1 gives 2. Later plain shots also hit the target, which is why they are filtered out by
    // damage.
    EXPECT_EQ(HitsOf(target, damage).size(), c.pulses.size() + 1) << "every pulse and the arrival hit";
    EXPECT_EQ(AllHits(far), 0);
    // The effect runs on the game's frames, none of which has passed yet.
    EngineSeconds(skill.Duration + HOLD_FRAME - 0.1);
    EXPECT_EQ(ActiveEffects("stun_effect").size(), 1u) << "the effect outlives its unit";
    EngineSeconds(0.1 + LATE);
    EXPECT_TRUE(ActiveEffects("stun_effect").empty()) << "held for the skill's duration only";
}

INSTANTIATE_TEST_SUITE_P(Models, Weapon24Test,
                         testing::Values(Case24{"Count3Interval05", 3, false, {0.0, 0.5, 1.0}},
                                         Case24{"Count1", 1, false, {0.0}},
                                         Case24{"UnitGoneAfterLanding", 3, true, {0.0}}),
                         CaseName<Case24>);

TEST_F(WeaponModelTest, Unit25HitsWhereTheTargetStoodAtTheAttacksStart) {
    for (const bool fires : {true, false}) {
        SCOPED_TRACE(fires ? "fires" : "fails");
        chance.forced_skills[251] = fires;
        battle::UnitView& unit = Place("unit_25");
        battle::MonsterView& target = Watch(engine::Vector3(1.0f, 0.0f, 0.0f), 500.0f);
        // This monster and the next are each about 0.71 from the target's first place, on opposite
        // sides of it, and so inside the area.
        battle::MonsterView& first = Watch(engine::Vector3(1.5f, 0.5f, 0.0f));
        battle::MonsterView& second = Watch(engine::Vector3(0.5f, -0.5f, 0.0f));
        // Only 1.0 from the unit but 2.0 from the area's centre, so an area around the unit would
        // wrongly include it.
        battle::MonsterView& outside = Watch(engine::Vector3(-1.0f, 0.0f, 0.0f));
        // Different damages, so that the two numbers do not merge.
        second.DoDefenseDecrease(10.0f, 100.0f);
        const player::UserUnitSkill* skill = fires ? unit.Weapon()->Skill() : nullptr;
        const float target_damage = DamageOf(unit, target, skill);
        const float first_damage = DamageOf(unit, first, skill);
        const float second_damage = DamageOf(unit, second, skill);
        const double start = RunUntilAttack(*unit.Weapon());
        ASSERT_GE(start, 0.0);
        // The roll belongs to the attack's start, and the target is moved only after it. Its new
        // place is about 1.49 from the old one.
        EXPECT_EQ(FirstTriedSkill(), 251);
        // Out of the area around its old place, still in the unit's range.
        MoveMonster(target, engine::Vector3(0.5f, -1.4f, 0.0f));
        // Covers the hit in the middle of the period and ends before the next attack, which would
        // aim at the target's new place.
        Run(unit.Data()->AttackTimeDelay() / 2.0 + LATE);
        if (fires) {
            EXPECT_EQ(AllHits(target), 0) << "it left the area";
            EXPECT_EQ(HitsOf(first, first_damage).size(), 1u);
            EXPECT_EQ(HitsOf(second, second_damage).size(), 1u);
            // Unlike unit 23, whose area shows a single number, this one is expected to show a
            // number for each monster hit.
            EXPECT_EQ(NumbersInFlight({&first, &second}), 2) << "every number shows";
        } else {
            EXPECT_EQ(HitsOf(target, target_damage).size(), 1u) << "the plain hit follows the target";
            EXPECT_EQ(AllHits(first) + AllHits(second), 0);
        }
        EXPECT_EQ(AllHits(outside), 0);
        ClearField(unit, {&target, &first, &second, &outside});
    }
}

} // namespace
