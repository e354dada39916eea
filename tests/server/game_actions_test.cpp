/*
 * Runs game actions by name against one new player of the built-in catalogue and checks the error
 * text, the extra answer data and the record afterwards. Each request goes through
 * GameActions::Run with the player, the store and a clock that the tests set themselves, so
 * results that depend on time are exact. An empty error means success. The steps inside a test
 * build on each other, since they share the same record and its running balances.
 */
#include "server/game_actions.h"
#include "server/game_catalogue.h"
#include "server/player_store.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using engine::json::Json;
using server::GameActions;
using server::GameCatalogue;
using server::PlayerRecord;
using server::PlayerStore;
using server::UserPart;

// A fixed clock, in seconds. Tests express later moments as offsets from it.
constexpr int64_t NOW = 1700000000;
// Item ids of the built-in catalogue.
constexpr int MONEY1 = 1;
constexpr int MONEY2 = 2;
constexpr int EXP = 3;
constexpr int SCROLL = 5;
constexpr int QUEST_POINT = 6;
constexpr int PASS_POINT = 7;
constexpr int PASS_PAID = 8;

class GameActionsTest : public ::testing::Test {
protected:
    // Passes the fixture's m_now, so a test moves time on by setting that member before the call.
    server::ActionResult Run(const std::string& action, Json request = Json::object()) {
        return m_actions.Run(action, request, m_player, m_store, m_now);
    }
    // The record in the form sent to the client, with every part included. It serves to compare
    // the player before and after an action.
    Json State() const { return m_player.ToServerUser(UserPart::All, m_catalogue); }

    // The order of these members matters: the actions and the store are built on the catalogue,
    // and the player is a reference to a record that the store owns.
    GameCatalogue m_catalogue;
    GameActions m_actions{m_catalogue};
    PlayerStore m_store{m_catalogue, 0};
    PlayerRecord& m_player = m_store.CreatePlayer(NOW, "1.0.0");
    int64_t m_now = NOW;
};

TEST_F(GameActionsTest, EnergyRegeneratesFromTheFullTimeAndTheBonusComesOnTop) {
    // Energy is not stored but worked out from the time at which it will be full, at 600 seconds a
    // point. With 1800 seconds to go 3 points are lacking, so 30 - 3 = 27; 1700 seconds also gives
    // 27, as a point begun does not count yet. A full time in the past gives the maximum, and the
    // extra points may go above it: 30 + 5 = 35.
    const struct {
        int64_t full_in;
        int extra;
        int energy;
    } cases[] = {{1800, 0, 27}, {1700, 0, 27}, {-100, 0, 30}, {0, 5, 35}, {18000, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.full_in);
        m_player.energy_max = 30;
        m_player.energy_seconds = 600;
        m_player.energy_full_time = NOW + c.full_in;
        m_player.energy_extra = c.extra;
        EXPECT_EQ(m_player.Energy(NOW), c.energy);
    }
}

TEST_F(GameActionsTest, SpendingEnergyTakesTheBonusFirstAndMovesTheFullTime) {
    m_player.energy_full_time = NOW - 50;
    m_player.energy_extra = 2;
    // Two of the five points come from the bonus and three from the regenerating part. The full
    // time had already passed, so the three points are counted from now and not from the old time.
    ASSERT_TRUE(m_player.SpendEnergy(5, NOW));
    EXPECT_EQ(m_player.energy_extra, 0);
    EXPECT_EQ(m_player.energy_full_time, NOW + 3 * 600);
    EXPECT_EQ(m_player.Energy(NOW), 27);
    // This time the full time lies ahead, so the two points are added to it: 3 x 600 becomes 5 x
    // 600.
    ASSERT_TRUE(m_player.SpendEnergy(2, NOW));
    EXPECT_EQ(m_player.energy_full_time, NOW + 5 * 600);
    // One more than the 25 left. A refused spend takes nothing, not even a part.
    EXPECT_FALSE(m_player.SpendEnergy(26, NOW));
    EXPECT_EQ(m_player.Energy(NOW), 25);
}

TEST_F(GameActionsTest, BattleCostsEnergyGrantsRewardsAndMovesTheTutorialOn) {
    auto start = Run("level_start");
    ASSERT_EQ(start.error, "");
    EXPECT_TRUE(start.extra["coop"]["info"].contains("uid"));
    EXPECT_FALSE(start.extra["coop"]["units"].empty());
    EXPECT_EQ(m_player.Energy(NOW), 30 - GameActions::BATTLE_ENERGY);

    // Daily quest 2 counts ordinary monsters and bosses together, 20 + 1 = 21, while daily quest 1
    // counts the battle itself.
    auto end = Run("level_end", {{"stats", {{"rs", 2}, {"wave", 7}, {"monster_killed", 20}, {"boss_killed", 1}}}});
    ASSERT_EQ(end.error, "");
    EXPECT_EQ(m_player.Count(MONEY1), 1000 + 91);
    EXPECT_EQ(m_player.Count(EXP), 36);
    EXPECT_EQ(m_player.Count(PASS_POINT), 7);
    EXPECT_EQ(m_player.max_wave, 7);
    ASSERT_EQ(end.extra["drop"].size(), 1u);
    EXPECT_EQ(end.extra["drop"][0]["action"], "level_end");
    EXPECT_EQ(end.extra["drop"][0]["drop"][0], (Json{{"id", MONEY1}, {"cnt", 91}}));
    EXPECT_EQ(m_player.dailies[1].current, 1);
    EXPECT_EQ(m_player.dailies[2].current, 21);

    // Ending a battle uses up its start, so a second end without a new start grants nothing.
    // Doubling likewise pays the same 91 once more and then has nothing left to double.
    EXPECT_EQ(Run("level_end", {{"stats", {{"wave", 7}}}}).error, "No battle started");
    ASSERT_EQ(Run("level_reward_double").error, "");
    EXPECT_EQ(m_player.Count(MONEY1), 1000 + 2 * 91);
    EXPECT_EQ(Run("level_reward_double").error, "No reward to double");

    m_player.tutor = 1;
    const int energy = m_player.Energy(NOW);
    // Starting from tutorial step 1, each finished battle moves one step on, and the third sets it
    // to 0, which ends the tutorial.
    for (int expected : {2, 3, 0}) {
        ASSERT_EQ(Run("level_start").error, "");
        ASSERT_EQ(Run("level_end", {{"stats", {{"wave", 1}}}}).error, "");
        EXPECT_EQ(m_player.tutor, expected);
    }
    EXPECT_EQ(m_player.Energy(NOW), energy) << "tutorial battles are free";
}

TEST_F(GameActionsTest, RefusedActionsLeaveTheRecordAsItWas) {
    // Prepares three of the refusals: a full time 30 x 600 seconds ahead means no energy at all,
    // pack 2 has no purchases left, and unit 2 is no longer owned.
    m_player.energy_full_time = NOW + 30 * 600;
    m_player.bank_packs[2].limit = 0;
    m_player.units.erase(2);
    // All cases run on the same record, which works because each must leave it unchanged. Some
    // requests are partly valid on purpose: a good nick next to an unknown avatar, or a good
    // "music" next to a nested setting. These show that the whole request is checked before
    // anything is stored.
    const struct {
        const char* action;
        Json request;
        const char* error;
    } cases[] = {
        {"level_start", {}, "Not enough energy"},
        {"level_end", {{"stats", {{"wave", 3}}}}, "No battle started"},
        {"unit_upgrade", {{"id", 2}}, "Unit not owned"},
        {"unit_buy", {{"id", 1}}, "Unit already owned"},
        {"unit_buy", {{"id", 99}}, "Unknown unit"},
        {"unit_recruit", {{"cnt", 4}}, "Not enough items"},
        {"unit_recruit", {{"cnt", 0}}, "Bad recruit count"},
        {"artifact_upgrade", {{"id", 2}}, "Artifact not owned"},
        {"user_levelup", {}, "Not enough experience"},
        {"wave_road_reward", {}, "No road reward to collect"},
        {"achievements_reward", {{"id", 1}}, "Achievement not completed"},
        {"daily_quests_reward", {{"id", 1}}, "Daily quest not completed"},
        {"daily_quests_step_reward", {{"id", 1}}, "Daily step not reached"},
        {"hunt_pass_reward", {{"level", 1}, {"paid", false}}, "Pass level not reached"},
        {"offline_reward", {}, "No offline reward"},
        {"item_buy", {{"pack_id", 4}}, "Pack is sold through the store"},
        {"item_buy", {{"pack_id", 2}}, "Pack not available"},
        {"item_buy", {{"pack_id", 5}}, "Advert not watched"},
        {"bank_payment", {{"pack_id", 4}}, "Missing transaction"},
        {"actions_reward_get", {{"id", 1}}, "Offer reward not available"},
        {"user_set", {{"vars", {{"nick", "n"}, {"avatar", 12345}, {"frame", nullptr}}}}, "Unknown avatar"},
        {"user_set",
         {{"vars", {{"nick", std::string(40, 'n')}, {"avatar", nullptr}, {"frame", nullptr}}}},
         "Nick too long"},
        {"settings_set", {{"vars", {{"music", 0}, {"deep", {{"a", 1}}}}}}, "Bad setting deep"},
        {"settings_set", {{"vars", "music"}}, "Bad vars"},
        {"test_get", {{"id", 1}, {"cnt", 5}}, "Not a tester"},
        {"teleport", {}, "Unknown action teleport"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const Json before = State();
        const auto result = Run(c.action, c.request);
        EXPECT_EQ(result.error, c.error);
        // No part of the user is marked for sending, which fits a record that did not change.
        EXPECT_EQ(result.parts, UserPart::None);
        EXPECT_EQ(State(), before);
    }
}

// The balances run through the whole test: 1000 - 200 for the upgrade = 800, - 500 for the unit =
// 300, and + 200 from the advert pack = 500. Moving a step changes the numbers after it.
TEST_F(GameActionsTest, UpgradesAndPurchasesPayTheirPrice) {
    ASSERT_EQ(Run("unit_upgrade", {{"id", 1}}).error, "");
    EXPECT_EQ(m_player.units[1], 2);
    EXPECT_EQ(m_player.Count(MONEY1), 800);
    EXPECT_EQ(m_player.Count(201), 1);
    EXPECT_EQ(m_player.achievements[3].current, 1);
    EXPECT_EQ(Run("unit_upgrade", {{"id", 1}}).error, "Not enough items");

    ASSERT_EQ(Run("unit_buy", {{"id", "4"}}).error, "") << "ids sent as text are read too";
    EXPECT_EQ(m_player.units[4], 1);
    EXPECT_EQ(m_player.Count(MONEY1), 300);

    auto recruit = Run("unit_recruit", {{"cnt", 2}});
    ASSERT_EQ(recruit.error, "");
    EXPECT_EQ(recruit.extra["recruit"].size(), 2u);
    EXPECT_EQ(m_player.Count(SCROLL), 1);

    // The pack takes one from its remaining purchases and adds one scroll, back to 2 after the
    // recruits left 1.
    ASSERT_EQ(Run("item_buy", {{"pack_id", 2}}).error, "");
    EXPECT_EQ(*m_player.bank_packs[2].limit, 4);
    EXPECT_EQ(m_player.Count(MONEY2), 0);
    EXPECT_EQ(m_player.Count(SCROLL), 2);
    // The advert id is what lets this pack through; without it the same request is refused with
    // "Advert not watched".
    ASSERT_EQ(Run("item_buy", {{"pack_id", 5}, {"adp_id", 1}}).error, "");
    EXPECT_EQ(m_player.Count(MONEY1), 500);
}

TEST_F(GameActionsTest, PaymentIsCreditedOnceAndUnlocksTheFirstPayOffer) {
    const Json payment = {{"pos", "pack_4"}, {"pack_id", 4}, {"sign", "s"}, {"data", "d"}, {"transaction_id", "t-1"}};
    ASSERT_EQ(Run("bank_payment", payment).error, "");
    EXPECT_EQ(m_player.Count(MONEY2), 600);
    // A repeated transaction is answered without error, so the store can close it, and grants nothing.
    const auto repeated = Run("bank_payment", payment);
    EXPECT_EQ(repeated.error, "");
    EXPECT_FALSE(repeated.extra.contains("drop"));
    EXPECT_EQ(m_player.Count(MONEY2), 600);
    // The key is present only for a credited transaction. For an unknown one it is left out, not
    // set to false.
    EXPECT_EQ(Run("check_payment", {{"transaction_id", "t-1"}}).extra["was_pay"], true);
    EXPECT_FALSE(Run("check_payment", {{"transaction_id", "t-2"}}).extra.contains("was_pay"));
    ASSERT_EQ(Run("actions_reward_get", {{"id", 1}}).error, "");
    EXPECT_EQ(m_player.Count(MONEY2), 700);
    EXPECT_EQ(Run("actions_reward_get", {{"id", 1}}).error, "Offer reward not available");
}

TEST_F(GameActionsTest, QuestsAndPassRewardsAreCollectedOnceWhenReached) {
    // Sets the progress directly instead of playing for it. Once collected, the progress becomes
    // -1, which keeps the quest from being collected again.
    m_player.dailies[3].current = 1;
    ASSERT_EQ(Run("daily_quests_reward", {{"id", 3}}).error, "");
    EXPECT_EQ(m_player.dailies[3].current, -1);
    EXPECT_EQ(m_player.Count(QUEST_POINT), 20);
    EXPECT_EQ(Run("daily_quests_reward", {{"id", 3}}).error, "Daily quest not completed");
    // The 20 quest points just earned are enough for the first step.
    ASSERT_EQ(Run("daily_quests_step_reward", {{"id", 1}}).error, "");
    EXPECT_EQ(Run("daily_quests_step_reward", {{"id", 1}}).error, "Daily step already collected");

    // An achievement does not end when collected: it moves to level 2 and asks for 10 next.
    m_player.achievements[1].current = 5;
    ASSERT_EQ(Run("achievements_reward", {{"id", 1}}).error, "");
    EXPECT_EQ(m_player.achievements[1].level, 2);
    EXPECT_EQ(m_player.achievements[1].required, 10);

    // 120 points put the pass at level 3, so level 2 is within reach. The free and the paid reward
    // of a level are tracked apart: taking the free one does not use up the paid one, which needs
    // the pass item.
    m_player.Add(PASS_POINT, 120);
    ASSERT_EQ(Run("hunt_pass_reward", {{"level", 2}, {"paid", false}}).error, "");
    EXPECT_EQ(Run("hunt_pass_reward", {{"level", 2}, {"paid", false}}).error, "Pass reward already collected");
    EXPECT_EQ(Run("hunt_pass_reward", {{"level", 2}, {"paid", true}}).error, "Paid pass not owned");
    m_player.Add(PASS_PAID, 1);
    ASSERT_EQ(Run("hunt_pass_reward", {{"level", 2}, {"paid", true}}).error, "");
    EXPECT_EQ(State()["hunt_pass"]["level"], 3);
    EXPECT_EQ(State()["hunt_pass"]["free_get"], (Json{{"2", 1}}));

    // The reset applies at exactly this time, not only after it. It clears both the points and the
    // list of collected free rewards, so levels can be earned again.
    m_now = m_player.pass_reset_time;
    ASSERT_EQ(Run("hunt_pass_info").error, "");
    EXPECT_EQ(m_player.Count(PASS_POINT), 0);
    EXPECT_TRUE(m_player.pass_free_collected.empty());
}

// The first call has no earlier visit to count from and gives no offline reward. Three hours later
// the reward is 75, and with an advert it pays 2 x 75, so 1000 becomes 1150. Each call also
// replaces the session key stored in the record.
TEST_F(GameActionsTest, InfoIssuesAFreshSessionKeyAndCountsTimeAway) {
    auto first = Run("info");
    ASSERT_TRUE(first.extra["fstssk"].is_number_integer());
    EXPECT_EQ(first.parts, UserPart::All);
    EXPECT_TRUE(m_player.offline_reward.empty());
    m_now = NOW + 3 * 3600;
    auto second = Run("info");
    EXPECT_NE(second.extra["fstssk"], first.extra["fstssk"]);
    EXPECT_EQ(m_player.session_key, second.extra["fstssk"].get<int32_t>());
    ASSERT_EQ(m_player.offline_reward.size(), 1u);
    EXPECT_EQ(m_player.offline_reward[0].count, 75);
    ASSERT_EQ(Run("offline_reward", {{"advert_id", 3}}).error, "");
    EXPECT_EQ(m_player.Count(MONEY1), 1150) << "watched advert doubles it";
}

// One call raises the level by one. The second is refused because what is left of the 100 points
// does not meet the need of level 2.
TEST_F(GameActionsTest, LevelUpNeedsTheExperienceAndGrantsTheLevelsReward) {
    m_player.Add(EXP, 100);
    auto result = Run("user_levelup");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(m_player.level, 2);
    EXPECT_EQ(m_player.Count(MONEY2), 150);
    EXPECT_EQ(Run("user_levelup").error, "Not enough experience");
}

} // namespace
