/*
 * Checks how a player's units and artifacts derive their values from static data plus a level, and
 * how server records, item counts and scripted random draws affect them. Levels arrive in two
 * ways: through a user record, which also marks the entry as owned, or through a direct
 * Update(level) on one unit or artifact. Either way the derived values are worked out again, and
 * upgrade checks compare the cost of the next level with the player's items. The expected numbers
 * depend on the static data that the base fixture loads.
 */
#include "player/user_artifacts.h"
#include "player/user_items.h"
#include "player/user_units.h"
#include "player_fixture.h"
#include "static_data/skill.h"
#include "static_data/unit.h"

#include <deque>

namespace {

using player::SkillRunState;
using player_test::PlayerFixture;

class UserUnitsTest : public PlayerFixture {
protected:
    UserUnitsTest() { MakeCurrent(); }
    // Dereferences the lookup without a check, so it fits only ids in the static data, here 11, 12
    // and 13.
    player::UserUnit& Unit(int id) const { return *current->Units()->Get(id); }

    // Hands out the scripted draws in order and counts them.
    std::function<float()> Draws(std::deque<float> values) {
        // Each call replaces the script and restarts the count. The function returned refers to
        // this fixture, and it must not be called more often than there are values; a case with an
        // empty script therefore relies on no draw being made.
        m_draws = std::move(values);
        m_draw_count = 0;
        return [this] {
            ++m_draw_count;
            const float value = m_draws.front();
            m_draws.pop_front();
            return value;
        };
    }

    std::deque<float> m_draws;
    int m_draw_count = 0;
};

TEST_F(UserUnitsTest, RecalcFollowsTheUpgradeTrackInLevelOrder) {
    // Attack is the level's base times a multiplier whose bonuses add up: 12 x 1.1 = 13.2 at level
    // 2 and 14 x 1.2 = 16.8 at level 3, where compounding would give 16.94. Mana does compound:
    // 100 x 0.9 = 90, then 90 x 0.9 = 81.
    struct Case {
        int level;
        float attack;
        float attack_speed;
        float mana;
        float boss;
        float crit;
        float skill_damage;
        float stun;
        float chance_add;
        std::vector<int> skills;
    };
    // Unit 11: dmg 10 (+2 a level), aspeed 1 (+0.1), sp 100; its track lists a level-3 entry before a level-2 one.
    const Case cases[] = {
        {1, 10.0f, 1.0f, 100.0f, 1.0f, 1.5f, 1.0f, 1.0f, 0.0f, {111}},
        {2, 13.2f, 1.1f, 90.0f, 1.0f, 1.5f, 1.0f, 1.0f, 0.0f, {111}},
        {3, 16.8f, 1.2f, 81.0f, 1.0f, 1.5f, 1.0f, 1.0f, 0.0f, {111}},
        {4, 19.2f, 1.3f, 81.0f, 1.0f, 1.5f, 1.0f, 1.2f, 0.0f, {111, 112}},
        {5, 21.6f, 1.4f, 81.0f, 1.0f, 1.5f, 1.5f, 1.2f, 0.05f, {111, 112}},
        {6, 29.0f, 1.875f, 81.0f, 1.3f, 1.7f, 1.5f, 1.2f, 0.05f, {111, 112}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        player::UserUnit& unit = Unit(11);
        // The same unit goes through all the levels, so every recalculation has to start from the
        // static values; otherwise the bonuses of the level before would be counted twice.
        unit.Update(c.level);
        EXPECT_FLOAT_EQ(unit.Attack().Value(), c.attack);
        EXPECT_FLOAT_EQ(unit.AttackSpeed().Value(), c.attack_speed);
        EXPECT_FLOAT_EQ(unit.Mana(), c.mana);
        EXPECT_FLOAT_EQ(unit.AttackBossMultiplayer(), c.boss);
        EXPECT_FLOAT_EQ(unit.CritAttackMultiplayer(), c.crit);
        EXPECT_FLOAT_EQ(unit.SkillDamageMultiplayer(), c.skill_damage);
        EXPECT_FLOAT_EQ(unit.StunMultiplayer(), c.stun);
        EXPECT_FLOAT_EQ(unit.SkillChanceAdd(), c.chance_add);
        // Compared as an ordered list of ids, which also proves that 112 is absent until level 4.
        std::vector<int> skills;
        for (const auto& skill : unit.Skills()) {
            skills.push_back(skill->Id);
        }
        EXPECT_EQ(skills, c.skills);
    }
}

// The unit is not updated here, so it keeps its starting level: its own damage, a neutral
// multiplier and no skill yet.
TEST_F(UserUnitsTest, UnitBelowItsFirstUpgradeHasThePlainValues) {
    player::UserUnit& unit = Unit(13);
    EXPECT_FLOAT_EQ(unit.Attack().Value(), 5.0f);
    EXPECT_FLOAT_EQ(unit.AttackMultiplayer(), 1.0f);
    EXPECT_TRUE(unit.Skills().empty());
}

TEST_F(UserUnitsTest, SkillUpgradesApplyOnceAndFollowTheMultipliers) {
    player::UserUnit& unit = Unit(11);
    unit.Update(3);
    // "Range" grows by a percentage of the static skill's own range: 2 + 50% of 2.
    EXPECT_FLOAT_EQ(unit.GetSkill(111)->Range, 3.0f);
    // Repeated on purpose. If upgrades were applied on top of the skill's current values, Range
    // would grow past 3 on the second call.
    unit.Update(5);
    unit.Update(5);
    auto fire = unit.GetSkill(111);
    auto active = unit.GetSkill(112);
    ASSERT_TRUE(fire && active);
    EXPECT_FLOAT_EQ(fire->Range, 3.0f);
    EXPECT_FLOAT_EQ(fire->DamageMult, 1.5f);
    // A parameter the skill lacked is appended by the upgrade.
    EXPECT_FLOAT_EQ(active->ParamValue("Damage"), 20.0f);
    // Read with the unit's level-5 multipliers in force, 1.5 for skill damage and 1.2 for stun, as
    // listed in the table of the first test.
    EXPECT_FLOAT_EQ(active->DamageMult, 0.3f);
    EXPECT_FLOAT_EQ(active->StunTime, 1.8f);
    EXPECT_EQ(active->Count, 2);
    EXPECT_GE(CountLogs("Try to upgrade skill that not exists in unit 999"), 1);
    EXPECT_EQ(unit.GetSkill(4242), nullptr);
}

// A recalculation puts a new skill object in the unit and leaves the earlier one alone. The holder
// of the old pointer goes on reading 3, while a new lookup reads 2.
TEST_F(UserUnitsTest, SkillKeptAcrossARecalculationStaysReadable) {
    player::UserUnit& unit = Unit(11);
    unit.Update(3);
    std::shared_ptr<player::UserUnitSkill> kept = unit.GetSkill(111);
    unit.Update(1);
    EXPECT_FLOAT_EQ(kept->Range, 3.0f);
    EXPECT_FLOAT_EQ(unit.GetSkill(111)->Range, 2.0f);
    // Drops the fixture's hold on the player. The kept skill must answer from its own value and
    // not through the unit it came from.
    current.reset();
    EXPECT_FLOAT_EQ(kept->Range, 3.0f);
}

TEST_F(UserUnitsTest, CanRunWithScriptedDraws) {
    Unit(11).Update(5);
    Unit(12).Update(2);
    Unit(13).Update(2);
    // The pointer from GetSkill() is gone at the end of each line, and the unit alone keeps the
    // skill alive. These references therefore hold only while no unit is updated, which is why the
    // levels are set first.
    const auto& chance_skill = *Unit(11).GetSkill(111); // 25% + the unit's 5%
    const auto& active_skill = *Unit(12).GetSkill(112); // mana 50 x 0.8 = 40
    const auto& sure_skill = *Unit(13).GetSkill(131);   // 100%
    // Built directly on a static skill, to get one with a chance of 0.
    const player::UserUnitSkill never_skill(Unit(13), *data->Skills().Get(132));

    struct Case {
        const char* name;
        const player::UserUnitSkill* skill;
        SkillRunState state;
        std::deque<float> draws;
        bool runs;
        int draws_used;
    };
    const SkillRunState on{true, true, 0.0f, 0.0f};
    // The state holds view, playfield, mana and an added chance. Without a view or playfield, or
    // for a skill that runs on mana, the result is settled without a draw. Otherwise the skill
    // runs when the draw is not above the chance: 25% + 5% + 10% = 40%, so 0.4 runs and 0.41 does
    // not. Equality counts, so a draw of 0 passes even a chance of 0.
    const Case cases[] = {
        {"no view", &sure_skill, {false, true, 0.0f, 0.0f}, {0.0f}, false, 0},
        {"no playfield", &sure_skill, {true, false, 0.0f, 0.0f}, {0.0f}, false, 0},
        {"active below its mana", &active_skill, {true, true, 39.9f, 0.0f}, {}, false, 0},
        {"active at its mana", &active_skill, {true, true, 40.0f, 0.0f}, {}, true, 0},
        {"chance 100 at the top draw", &sure_skill, on, {1.0f}, true, 1},
        {"chance 0 at draw 0", &never_skill, on, {0.0f}, true, 1},
        {"chance 0 above draw 0", &never_skill, on, {0.0001f}, false, 1},
        {"chances add up, equal runs", &chance_skill, {true, true, 0.0f, 0.1f}, {0.4f}, true, 1},
        {"chances add up, above fails", &chance_skill, {true, true, 0.0f, 0.1f}, {0.41f}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.skill->CanRun(c.state, Draws(c.draws)), c.runs);
        EXPECT_EQ(m_draw_count, c.draws_used);
    }
}

// The second record does not mention unit 11, which stays owned at level 3: a record adds and
// changes units but takes none away. Unit 777 is applied twice, logged once and not added to the
// list.
TEST_F(UserUnitsTest, ServerLevelsMarkUnitsOwnedForGood) {
    const auto first = User(R"({"units": {"11": 3, "12": 1, "777": 2}})");
    current->Update(&first);
    current->Update(&first);
    const auto second = User(R"({"units": {"12": 2}})");
    current->Update(&second);
    EXPECT_TRUE(Unit(11).IsOwned().Value());
    EXPECT_EQ(Unit(11).Level().Value(), 3);
    EXPECT_EQ(Unit(12).Level().Value(), 2);
    EXPECT_FALSE(Unit(13).IsOwned().Value());
    EXPECT_EQ(CountLogs("unit 777 is not in the static data"), 1);
    const auto mythic = current->Units()->AllMythicOwned();
    ASSERT_EQ(mythic.size(), 1u);
    EXPECT_EQ(mythic[0]->Data().Id, 12);
    EXPECT_EQ(current->Units()->All().size(), 3u);
    EXPECT_EQ(current->Units()->All().front()->Data().Id, 11);
}

TEST_F(UserUnitsTest, CostsChecksAndAlarm) {
    player::UserUnit& unit = Unit(11);
    EXPECT_FALSE(unit.CanUpgrade());
    EXPECT_FALSE(unit.NeedAlarm());
    // Enough money for the price of 100 but only one card, so the upgrade is refused because of
    // the cards.
    const auto owned = User(R"({"units": {"11": 1}, "items": {"1": 150, "1011": 1}})");
    current->Update(&owned);
    ASSERT_NE(unit.GetUpgradeCost(), nullptr);
    EXPECT_EQ(unit.GetUpgradeMoney1()->Count, 100);
    EXPECT_EQ(unit.GetUpgradeCards()->ItemId, 1011);
    EXPECT_FALSE(unit.CanUpgrade());
    EXPECT_FALSE(unit.NeedAlarm());
    // The only change since the last check, so one more card is what makes both answers turn true.
    current->Items()->Set(1011, 2);
    EXPECT_TRUE(unit.CanUpgrade());
    EXPECT_TRUE(unit.NeedAlarm());
    // Cards still flying in a reward animation do not count.
    current->Items()->OnDropStart(static_data::ItemCount(1011, 1, std::nullopt, data.get()));
    // One of the two cards is in flight, which leaves one that counts, as before the purchase
    // became possible.
    EXPECT_FALSE(unit.NeedAlarm());
    current->Items()->OnDropFinish(static_data::ItemCount(1011, 1, std::nullopt, data.get()));

    // The last level has no cost: neither upgrade nor a badge, however many cards the player holds.
    current->Items()->Set(1011, 1000);
    current->Items()->Set(1, 100000);
    unit.Update(3);
    EXPECT_EQ(unit.GetUpgradeCost(), nullptr);
    EXPECT_EQ(unit.GetUpgradeCards(), nullptr);
    EXPECT_FALSE(unit.CanUpgrade());
    EXPECT_FALSE(unit.NeedAlarm());

    // A next level priced in "Money1" alone needs no cards.
    const auto money_only = User(R"({"units": {"13": 1}})");
    current->Update(&money_only);
    EXPECT_EQ(Unit(13).GetUpgradeCards(), nullptr);
    EXPECT_TRUE(Unit(13).NeedAlarm());
}

// An artifact reports level 1 even before it is owned, so the level alone does not tell the two
// cases apart. Value() does: 0 when not owned, 5 when owned at level 1.
TEST_F(UserUnitsTest, ArtifactsLevelsValuesAndAlarm) {
    player::UserArtifacts& artifacts = *current->Artifacts();
    player::UserArtifact& first = *artifacts.Get(1);
    EXPECT_EQ(first.Level().Value(), 1);
    EXPECT_FALSE(first.IsOwned());
    EXPECT_FLOAT_EQ(first.Value(), 0.0f);
    EXPECT_EQ(artifacts.Clone(), (std::map<int32_t, int32_t>{{1, 1}, {7, 1}}));

    const auto record = User(R"({"artifacts": {"1": 3, "7": 2, "55": 1}})");
    current->Update(&record);
    EXPECT_FLOAT_EQ(first.Value(), 8.0f);
    EXPECT_EQ(CountLogs("artifact 55 is not in the static data"), 1);
    // A lower level from the server is taken over, so the first artifact drops from 3 to 1 and its
    // value from 8 to 5. Artifact 7 is not in this record and keeps its level and ownership.
    const auto later = User(R"({"artifacts": {"1": 1}})");
    current->Update(&later);
    EXPECT_TRUE(artifacts.Get(7)->IsOwned());
    EXPECT_EQ(artifacts.Get(7)->Level().Value(), 2);
    EXPECT_FLOAT_EQ(first.Value(), 5.0f);

    current->Items()->Set(2001, 2);
    current->Items()->Set(1, 100);
    EXPECT_TRUE(first.CanUpgrade());
    EXPECT_TRUE(first.NeedAlarm());
    // Level 2 has no cost for a next step, so both checks turn false with the items still in hand.
    first.Update(2);
    EXPECT_EQ(first.GetUpgradeCost(), nullptr);
    EXPECT_FALSE(first.CanUpgrade());
    EXPECT_FALSE(first.NeedAlarm());
    EXPECT_FALSE(artifacts.Get(7)->NeedAlarm());
}

} // namespace
