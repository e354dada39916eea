/*
 * Checks daily quests, their step rewards and achievements, from the server's JSON through status,
 * order and countdown to the requests sent and the reward flights shown. Data enters the current
 * record through Apply. In the controller tests a fake panel's click makes the controller send a
 * request, and Reply feeds back the answer, after which the record, the flights and the panel's
 * calls are read. The countdown tests start the record's timer and step the clock second by second
 * to see when a reset request goes out.
 */
#include "player/achievements_controller.h"
#include "player/daily_quests_controller.h"
#include "player/user_achievements.h"
#include "player/user_daily_quests.h"
#include "player/user_items.h"
#include "support/meta_fakes.h"
#include "player_fixture.h"

#include <cmath>
#include <fmt/format.h>

namespace {

using player::DailyStatus;
using player::QuestsStatus;
using player::UserDaily;
using player_test::PlayerFixture;

class UserQuestsTest : public PlayerFixture {
protected:
    UserQuestsTest() {
        UseRequestService();
        MakeCurrent();
        context.SetDropFlights(&drops);
    }
    // The context belongs to the base class and outlives the drops member, so the pointer is
    // withdrawn here, while the fake still exists.
    ~UserQuestsTest() override { context.SetDropFlights(nullptr); }

    player::UserDailyQuests& Dailies() { return *current->DailyQuests(); }
    player::UserAchievements& Achievements() { return *current->Achievements(); }
    void Apply(const std::string& json) { ApplyToCurrent(json); }
    // Returns the ids in display order, not sorted, so that comparing two results also compares
    // the order.
    std::vector<int32_t> DailyIds() {
        std::vector<int32_t> ids;
        for (const auto& daily : Dailies().Dailies()) {
            ids.push_back(daily->Id);
        }
        return ids;
    }
    // One unfinished quest at 1 of 5 and one step, with "tm" as the absolute second of the next
    // reset. The doubled braces are literal braces to the formatter.
    std::string DailiesAt(int64_t tm) const {
        return fmt::format(R"({{"daily_quests": {{"tm": {}, "cnt": {{"1": 1}}, "points": {{"1": 5}},
            "steps": {{"1": {{"need": {{"id": 6, "cnt": 10}}}}}}}}}})",
                           tm);
    }

    player_test::FakeDropFlights drops;
};

TEST_F(UserQuestsTest, StatusAndDisplayOrderOfDailiesIncludingZeroRequired) {
    // id: current / required → status; the display order is collectable first, by progress, completed last, and
    // 0/0 (no number) lowest of its status.
    Apply(R"({"daily_quests": {"cnt": {"1": 9, "2": 5, "3": -1, "4": 0, "5": 3, "6": 2, "7": 10},
        "points": {"1": 10, "2": 5, "3": 10, "4": 0, "5": 0, "6": 4, "7": 5},
        "steps": {"1": {"need": {"id": 6, "cnt": 10}}}}})");
    struct Expect {
        int32_t id;
        QuestsStatus status;
    };
    // Progress is the count divided by the required points, so 10/5 gives 2 and goes ahead of 5/5
    // with 1, and 9/10 goes ahead of 2/4. Collectable quests are ordered among themselves before
    // the ones in progress.
    const std::vector<Expect> expected = {
        {5, QuestsStatus::CanBeCollected}, // 3/0: infinite progress
        {7, QuestsStatus::CanBeCollected}, // 10/5
        {2, QuestsStatus::CanBeCollected}, // 5/5
        {4, QuestsStatus::CanBeCollected}, // 0/0
        {1, QuestsStatus::InProgress},     // 9/10
        {6, QuestsStatus::InProgress},     // 2/4
        {3, QuestsStatus::Completed},      // -1
    };
    ASSERT_EQ(Dailies().Dailies().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Dailies().Dailies()[i]->Id, expected[i].id);
        EXPECT_EQ(Dailies().Dailies()[i]->Status(), expected[i].status);
    }
    // A count of -1 marks a collected quest. Its progress is reported as 1, not as -1/10.
    EXPECT_EQ(Dailies().GetDaily(3)->Progress(), 1.0f);
    // 0/0 is not a number, and every ordered comparison with it is false. The sort therefore has
    // to place it explicitly to keep a consistent order.
    EXPECT_TRUE(std::isnan(Dailies().GetDaily(4)->Progress()));
    EXPECT_TRUE(Dailies().HasCollectableDailyQuest().Value());
    // The same data again leaves the same state.
    const auto before = DailyIds();
    // Only quest 1 is sent, and the other six stay with their counts and places.
    Apply(R"({"daily_quests": {"cnt": {"1": 9}}})");
    EXPECT_EQ(DailyIds(), before);
}

TEST_F(UserQuestsTest, StepsFollowTheLastCollectedStepAndTheQuestPointsOwned) {
    // "step" is the last step collected, so steps 1 and 2 are done whatever they need. Step 3
    // needs 120 of item 6 and the player has 30, so it is closed.
    Apply(R"({"items": {"6": 30}, "daily_quests": {"cnt": {}, "step": 2, "steps": {
        "1": {"need": {"id": 6, "cnt": 10}, "reward": [{"id": 1, "cnt": 5}]},
        "2": {"need": {"id": 6, "cnt": 20}}, "3": {"need": {"id": 6, "cnt": 120}}}}})");
    const auto& steps = Dailies().Steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].Status, DailyStatus::Collected);
    EXPECT_EQ(steps[1].Status, DailyStatus::Collected);
    EXPECT_EQ(steps[2].Status, DailyStatus::Closed);
    // Progress is measured against the need of the last step: 30 / 120 = 0.25.
    EXPECT_FLOAT_EQ(Dailies().StepProgress(), 0.25f);
    EXPECT_FALSE(Dailies().HasCollectableDailyStep().Value());
    // A "steps" object replaces the whole list, so step 3 is now at index 0. Owning exactly 120 is
    // enough to collect it.
    Apply(R"({"items": {"6": 120}, "daily_quests": {"step": 2, "steps": {"3": {"need": {"id": 6, "cnt": 120}}}}})");
    EXPECT_EQ(Dailies().Steps()[0].Status, DailyStatus::CanBeCollected) << "exactly its need";
    EXPECT_TRUE(Dailies().HasCollectableDailyStep().Value());
    Apply(R"({"daily_quests": {"steps": {}}})");
    EXPECT_EQ(Dailies().StepProgress(), 0.0f) << "no steps";
    // A last need of 0 would make the progress a division by zero, so it counts as no progress.
    Apply(R"({"daily_quests": {"steps": {"1": {"need": {"id": 6, "cnt": 0}}}}})");
    EXPECT_EQ(Dailies().StepProgress(), 0.0f) << "a last need of 0";
}

TEST_F(UserQuestsTest, ARecordWithoutCntOrStepsAppliesWhatItCarries) {
    Apply(R"({"daily_quests": {"cnt": {"1": 1}, "points": {"1": 5}, "steps": {"1": {"need": {"id": 6, "cnt": 10}}}}})");
    // Only the reset time arrives, 100 s after NOW. The missing "cnt" and "steps" must not empty
    // the lists.
    Apply(R"({"daily_quests": {"tm": 1700000100}})");
    EXPECT_EQ(Dailies().TimeRemaining(), 100);
    EXPECT_EQ(Dailies().Dailies().size(), 1u);
    EXPECT_EQ(Dailies().Steps().size(), 1u);
    Apply(R"({"daily_quests": {"cnt": {"1": 5}}})");
    EXPECT_EQ(Dailies().GetDaily(1)->RequiredPoint().Value(), 5) << "no \"points\" keeps the required value";
    EXPECT_EQ(Dailies().GetDaily(1)->Status(), QuestsStatus::CanBeCollected);
}

TEST_F(UserQuestsTest, TwoTicksAtOrBelowZeroSendOneResetRequest) {
    // The reset time is reached on the first of three ticks. The later ticks find the request
    // still unanswered and must not send another.
    Apply(DailiesAt(NOW + 1));
    Dailies().StartTimer();
    Seconds(3);
    EXPECT_EQ(CountSent("daily_quests_info"), 1);
    Dailies().StopTimer();
}

TEST_F(UserQuestsTest, AResetAnswerWhoseTimeIsPastBacksOffAndAFutureTimeStartsOver) {
    // The reset time is already past, so the very first tick sends the request.
    Apply(DailiesAt(NOW - 10));
    Dailies().StartTimer();
    Second();
    ASSERT_EQ(CountSent("daily_quests_info"), 1);
    // This answer leaves the time in the past. Asking again on the next tick would flood the
    // server, so the wait starts at 5 s: nothing after 4 ticks, a request by the sixth.
    Reply(R"({"user": )" + DailiesAt(NOW - 10) + "}");
    Seconds(4);
    EXPECT_EQ(CountSent("daily_quests_info"), 1) << "5 s after an answer that left the time past";
    Seconds(2);
    EXPECT_EQ(CountSent("daily_quests_info"), 2);
    Reply(R"({"user": )" + DailiesAt(NOW - 10) + "}");
    // The second such answer doubles the wait to 10 s: nothing after 8 ticks, a request by the
    // eleventh.
    Seconds(8);
    EXPECT_EQ(CountSent("daily_quests_info"), 2) << "then 10 s";
    Seconds(3);
    EXPECT_EQ(CountSent("daily_quests_info"), 3);
    // The 18 ticks so far have moved the clock, so NOW + 2 would already be past. The future time
    // is built from the clock itself.
    const int64_t now = clock_ptr->UtcNowMs() / 1000;
    Reply(R"({"user": )" + DailiesAt(now + 2) + "}");
    EXPECT_EQ(Dailies().TimeRemaining(), 2);
    // Two seconds bring the countdown to zero, and the request goes out within the third without
    // any leftover wait.
    Seconds(3);
    EXPECT_EQ(CountSent("daily_quests_info"), 4) << "a future time resets the back-off";
    Dailies().StopTimer();
}

TEST_F(UserQuestsTest, AFailedResetKeepsItPendingUntilTheNextUpdate) {
    Apply(DailiesAt(NOW - 1));
    Dailies().StartTimer();
    Second();
    ASSERT_EQ(CountSent("daily_quests_info"), 1);
    // The transport succeeds but the body is not JSON, so no new reset time reaches the record.
    ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok("not json")));
    engine.RunFrames(1);
    Seconds(20);
    EXPECT_EQ(CountSent("daily_quests_info"), 1);
    // The pending mark is what keeps the 20 ticks above from sending a second request.
    EXPECT_TRUE(Dailies().ResetRequestSent());
    Dailies().StopTimer();
}

TEST_F(UserQuestsTest, ReopeningTheWindowRecomputesTheCountdownFromTheResetTime) {
    Apply(DailiesAt(NOW + 7200));
    player_test::FakeDailyPanel panel;
    {
        player::DailyQuestsController controller(Dailies(), panel, context);
        controller.Initialize();
        EXPECT_EQ(panel.timer, 7200);
        Second();
        EXPECT_EQ(panel.timer, 7199);
        controller.Dispose();
    }
    // An hour passes with no controller and no ticks. The countdown must come from the reset time,
    // 7200 - 1 - 3600 = 3599, and not go on from the 7199 last shown.
    clock_ptr->AdvanceMs(3600 * 1000);
    player::DailyQuestsController again(Dailies(), panel, context);
    again.Initialize();
    EXPECT_EQ(panel.timer, 3599);
    again.Dispose();
    // Disposing the controller also stops the timer in the record, which outlives it.
    EXPECT_FALSE(Dailies().IsTimerRunning());
}

TEST_F(UserQuestsTest, ACollectedDailyFliesFromItsRowToTheStar) {
    Apply(R"({"daily_quests": {"cnt": {"4": 5}, "points": {"4": 5}, "reward": {"4": {"id": 6, "cnt": 15}},
        "steps": {"1": {"need": {"id": 6, "cnt": 10}}}}})");
    player_test::FakeDailyPanel panel;
    panel.views[4].position = engine::Vector3{1.0f, 2.0f, 0.0f};
    player::DailyQuestsController controller(Dailies(), panel, context);
    controller.Initialize();
    panel.quest_clicked.OnNext(4);
    ASSERT_EQ(SentActions().back(), "daily_quests_reward");
    EXPECT_EQ(SentRequests().back()["id"], 4);
    // The row moves while the request is under way, as it can when the list is sorted again. The
    // flight must still start where the player clicked, at x = 1.
    panel.views[4].position = engine::Vector3{9.0f, 9.0f, 0.0f};
    EXPECT_TRUE(drops.flights.empty()) << "nothing before the answer";
    Reply(R"({"user": {"daily_quests": {"cnt": {"4": -1}}, "items": {"6": 15}}})");
    EXPECT_EQ(Dailies().GetDaily(4)->Status(), QuestsStatus::Completed) << "the answer was applied";
    ASSERT_EQ(drops.flights.size(), 1u);
    EXPECT_EQ(drops.flights[0].from.x, 1.0f) << "the position remembered at the click";
    EXPECT_EQ(drops.flights[0].to.x, 5.0f);
    EXPECT_EQ(drops.flights[0].items[0].Count, 15);
    EXPECT_EQ(std::count(panel.calls.begin(), panel.calls.end(), "star"), 1);
    // The panel's total is the amount of item 6 that came with the answer.
    EXPECT_EQ(panel.quest_points, 15);
    EXPECT_TRUE(AnyLogContains("[DailyQuestsController]: collected daily quest with id=4"));
    controller.Dispose();
}

TEST_F(UserQuestsTest, ADailyGoneAfterItsCollectGetsNoFlightAndAFailureIsOnlyLogged) {
    Apply(R"({"daily_quests": {"cnt": {"4": 5}, "points": {"4": 5}, "reward": {"4": {"id": 6, "cnt": 15}},
        "steps": {"1": {"need": {"id": 6, "cnt": 10}}}}})");
    player_test::FakeDailyPanel panel;
    auto controller = std::make_unique<player::DailyQuestsController>(Dailies(), panel, context);
    controller->Initialize();
    controller->CollectQuest(4);
    // The record is replaced (a reload) before the answer: the new one has no such daily.
    std::unique_ptr<player::UserData> old = std::move(current);
    MakeCurrent();
    // The answer goes to the new record, which has no quest 4. The collect is still logged, but
    // there is no quest to take a reward from and so no flight.
    Reply(R"({"user": {"items": {"6": 15}}})");
    EXPECT_TRUE(drops.flights.empty());
    EXPECT_TRUE(AnyLogContains("[DailyQuestsController]: collected daily quest with id=4"));
    controller->CollectQuest(4);
    ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok("not json")));
    engine.RunFrames(1);
    EXPECT_TRUE(AnyLogContains("[DailyQuestsController]: Failed to collect daily quest reward with id=4. Error:"));
    EXPECT_TRUE(drops.flights.empty());
    controller->Dispose();
    // The controller goes first, because it still refers to the daily quests of the old record.
    controller.reset();
    old.reset();
}

TEST_F(UserQuestsTest, AStepCollectShowsTheClaimedDropAndAnAchievementFliesFromTheCentre) {
    player_test::FakeDailyPanel daily_panel;
    player::DailyQuestsController dailies(Dailies(), daily_panel, context);
    dailies.Initialize();
    daily_panel.step_clicked.OnNext(2);
    EXPECT_EQ(SentActions().back(), "daily_quests_step_reward");
    // The reward of a step comes from the answer's "drop" entry with the matching action, and it
    // is shown in the claimed window instead of flying.
    Reply(R"({"drop": [{"action": "daily_quests_step_reward", "drop": [{"id": 1, "cnt": 7}]}]})");
    ASSERT_EQ(root.claimed.size(), 1u);
    EXPECT_EQ(root.claimed[0][0].Count, 7);
    dailies.Dispose();

    Apply(R"({"achievements": {"3": {"l": 1, "c": 10, "nc": 10, "r": {"id": 1, "cnt": 40}}}})");
    player_test::FakeAchievementsPanel panel;
    player::AchievementsController achievements(Achievements(), panel, context);
    achievements.Initialize();
    EXPECT_EQ(panel.count, 1u);
    panel.clicked.OnNext(3);
    EXPECT_EQ(SentActions().back(), "achievements_reward");
    // The answer moves the achievement to level 2 without a reward key. The 40 that fly are the
    // ones listed under "drop".
    Reply(R"({"user": {"achievements": {"3": {"l": 2, "c": 10, "nc": 20}}},
        "drop": [{"action": "achievements_reward", "drop": [{"id": 1, "cnt": 40}]}]})");
    ASSERT_EQ(drops.flights.size(), 1u);
    EXPECT_EQ(drops.flights[0].items[0].Count, 40);
    EXPECT_TRUE(drops.flights[0].need_up);
    EXPECT_EQ(Achievements().Get(3)->CurrentLevel().Value(), 2);
    // One drawing comes from Initialize and at least one more from the answer. The exact number is
    // left open.
    EXPECT_GE(panel.populated, 2) << "redrawn after the answer";
    achievements.Dispose();
}

TEST_F(UserQuestsTest, AnAchievementRecordWithOnlyACountKeepsTheRest) {
    // Achievement 3 stands at 1 of 20 and 4 is completed with -1, so 3 comes first.
    Apply(R"({"achievements": {"3": {"l": 2, "c": 1, "nc": 20, "r": {"id": 1, "cnt": 40}},
        "4": {"l": 1, "c": -1, "nc": -1}}})");
    EXPECT_EQ(Achievements().Achievements()[0]->Id, 3);
    // Only the count changes. It reaches the kept requirement of 20, which makes the achievement
    // collectable with the level and reward it had before.
    Apply(R"({"achievements": {"3": {"c": 20}}})");
    const player::UserAchievement& a = *Achievements().Get(3);
    EXPECT_EQ(a.CurrentPoint().Value(), 20);
    EXPECT_EQ(a.RequiredPoint().Value(), 20);
    EXPECT_EQ(a.CurrentLevel().Value(), 2);
    ASSERT_TRUE(a.Reward());
    EXPECT_EQ(a.Reward()->Count, 40);
    EXPECT_EQ(a.Status(), QuestsStatus::CanBeCollected);
    EXPECT_TRUE(Achievements().HasCollectableAchievements().Value());
    EXPECT_EQ(Achievements().Get(4)->Status(), QuestsStatus::Completed);
}

} // namespace
