/*
 * Checks the quests window with its daily and achievements tabs against one fixed player record.
 * The fixture applies that record before each test, and the tests open the window, click rows,
 * steps or tabs, and answer the claims with Reply. An answer updates the player's state first, and
 * the open tab is then expected to show it. The cases cover the look of each status, tab switches,
 * claims that succeed or fail, and an answer that arrives after the window has closed.
 */
#include "meta_windows_fixture.h"
#include "player/user_achievements.h"
#include "player/user_daily_quests.h"
#include "windows/quests_window.h"

#include <cmath>
#include <fmt/format.h>

namespace {

using player::DailyStatus;
using player::QuestsStatus;
using windows::QuestsWindow;
using windows::QuestView;

// Dailies 1 (5/5, ready), 2 (2/10), 3 (collected), steps of 10, 20 and 40 stars with the first collected and 25
// stars held; achievements 7 (ready) and 8 (in progress).
constexpr const char* QUESTS = R"({"items": {"6": 25}, "daily_quests": {"tm": 1900000000,
    "cnt": {"1": 5, "2": 2, "3": -1}, "points": {"1": 5, "2": 10, "3": 4},
    "reward": {"1": {"id": 6, "cnt": 15}, "2": {"id": 1, "cnt": 50}, "3": {"id": 1, "cnt": 10}},
    "steps": {"1": {"need": {"id": 6, "cnt": 10}, "reward": [{"id": 1, "cnt": 100}]},
              "2": {"need": {"id": 6, "cnt": 20}, "reward": [{"id": 2, "cnt": 5}]},
              "3": {"need": {"id": 6, "cnt": 40}, "reward": [{"id": 1, "cnt": 300}, {"id": 4, "cnt": 1}]},
              "4": {"need": {"id": 6, "cnt": 60}}},
    "step": 1},
  "achievements": {"7": {"l": 1, "c": 10, "nc": 10, "r": {"id": 1, "cnt": 40}},
                   "8": {"l": 1, "c": 1, "nc": 20, "r": {"id": 2, "cnt": 3}}}})";

// Fixture with the record above already applied, plus helpers that find rows and steps by id and
// collect ids for comparing order.
class QuestsWindowTest : public windows_test::MetaWindowsTest {
public:
    QuestsWindowTest() : MetaWindowsTest(player_test::SmallTables()) { ApplyUser(QUESTS); }

    // Null after a failed opening, as EXPECT does not stop the test; callers assert on it.
    QuestsWindow* Open() {
        QuestsWindow* window = QuestsWindow::Of().Get();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(driver.Settle());
        return window;
    }
    // Keeps the panel's own order, so comparing with ModelIds checks the order as well as the
    // content.
    static std::vector<int32_t> RowIds(const windows::QuestsPanel& panel) {
        std::vector<int32_t> ids;
        for (QuestView* row : panel.Rows()) {
            ids.push_back(row->QuestId());
        }
        return ids;
    }
    // A template because dailies and achievements are different types; it needs only an Id member.
    template <class Quest> static std::vector<int32_t> ModelIds(const std::vector<std::unique_ptr<Quest>>& quests) {
        std::vector<int32_t> ids;
        for (const auto& quest : quests) {
            ids.push_back(quest->Id);
        }
        return ids;
    }
    QuestView* Row(windows::QuestsPanel& panel, int32_t id) {
        QuestView* row = panel.GetQuestView(id);
        EXPECT_NE(row, nullptr) << id;
        return row;
    }
    // Searches by step id; an unknown id fails the test and yields null.
    windows::DailyStepView* Step(QuestsWindow& window, int32_t id) {
        for (windows::DailyStepView* step : window.DailyPanel()->Steps()) {
            if (step->StepId() == id) {
                return step;
            }
        }
        ADD_FAILURE() << "no step " << id;
        return nullptr;
    }
    player::UserDailyQuests& Dailies() { return *user->DailyQuests(); }
};

TEST_F(QuestsWindowTest, ARowShowsItsProgressAndTheLookOfItsStatus) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The row serves as a bare view here. UpdateData feeds it values directly, so combinations
    // that the model does not hold can be tried.
    QuestView& row = *window->DailyPanel()->Quests()->Rows().front();
    const QuestView::Colors& colors = row.StatusColors();
    struct Case {
        int status;
        int32_t current;
        int32_t required;
        const char* counter; // null: hidden
        float fill;
        bool ready_overlay;
        bool done_overlay;
        engine::Color back;
        engine::Color reward;
    };
    // The edge cases are a need of 0, which leaves the bar empty instead of dividing; 12 of 10,
    // which fills it to 1 but keeps the true counter; and completed rows, which hide the counter
    // and fill the bar whatever the numbers. Status 7 is outside the known ones and looks like one
    // in progress.
    const Case cases[] = {
        {1, 3, 10, "3/10", 0.3f, false, false, colors.in_progress_back, colors.in_progress_reward},
        {1, 5, 0, "5/0", 0.0f, false, false, colors.in_progress_back, colors.in_progress_reward},
        {0, 12, 10, "12/10", 1.0f, true, false, colors.can_be_collected_back, colors.can_be_collected_reward},
        {2, -1, -1, nullptr, 1.0f, false, true, colors.completed_back, colors.completed_reward},
        {2, 0, 0, nullptr, 1.0f, false, true, colors.completed_back, colors.completed_reward},
        {7, 4, 8, "4/8", 0.5f, false, false, colors.in_progress_back, colors.in_progress_reward},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("status {} {}/{}", c.status, c.current, c.required));
        // Without this, a line logged by an earlier case could satisfy the check at the end of
        // this one.
        logs.clear();
        row.UpdateData(1, "quest", c.current, c.required, std::nullopt, static_cast<QuestsStatus>(c.status));
        EXPECT_EQ(row.Counter()->GetGameObject().ActiveSelf(), c.counter != nullptr);
        if (c.counter != nullptr) {
            EXPECT_EQ(row.Counter()->Text(), c.counter);
        }
        EXPECT_FLOAT_EQ(row.Bar()->FillAmount(), c.fill);
        EXPECT_EQ(row.CanBeCollectedOverlay()->ActiveSelf(), c.ready_overlay);
        EXPECT_EQ(row.CompletedOverlay()->ActiveSelf(), c.done_overlay);
        EXPECT_EQ(row.Background()->Color(), c.back);
        EXPECT_EQ(row.RewardImage()->Color(), c.reward);
        // An equality, so it also demands that the known statuses log no such line.
        EXPECT_EQ(Logged("_status"), c.status == 7) << "an unknown status is logged, not thrown";
    }
}

TEST_F(QuestsWindowTest, OpeningShowsTheDailyTabWithRowsInModelOrderNamedByIdsAndTheSteps) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(driver.FindText("[quests_title]") != nullptr);
    windows::DailyQuestsPanel& daily = *window->DailyPanel();
    EXPECT_TRUE(daily.IsOpen());
    EXPECT_FALSE(window->AchievementsTab()->IsOpen());
    EXPECT_FALSE(window->AchievementsTab()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(window->DailyButton()->Locked());
    // The button of the hidden tab looks locked but still takes taps, as it is the way to switch.
    EXPECT_TRUE(window->AchievementsButton()->Locked());
    EXPECT_TRUE(window->AchievementsButton()->Touchable());

    // Both lists are ordered, so a row in the wrong place fails too.
    EXPECT_EQ(RowIds(*daily.Quests()), ModelIds(Dailies().Dailies()));
    ASSERT_EQ(daily.Quests()->Rows().size(), 3u);
    for (QuestView* row : daily.Quests()->Rows()) {
        EXPECT_EQ(row->GetGameObject().Name(), std::to_string(row->QuestId()));
        EXPECT_EQ(row->Status(), Dailies().GetDaily(row->QuestId())->Status());
    }
    EXPECT_EQ(Row(*daily.Quests(), 2)->Counter()->Text(), "2/10");
    EXPECT_EQ(daily.StarCount()->Count(), 25);
    EXPECT_FLOAT_EQ(daily.StepBar()->FillAmount(), Dailies().StepProgress());
    EXPECT_FALSE(daily.TimerText()->Text().empty());

    std::vector<std::pair<int64_t, DailyStatus>> steps;
    for (windows::DailyStepView* step : daily.Steps()) {
        // The step's counter shows the stars it needs, so the text parses as a number.
        steps.emplace_back(std::stoll(step->CounterText()->Text()), step->Status());
    }
    // The record's step 1 marks the first step as collected. With 25 stars held, the step for 20
    // is ready, while those for 40 and 60 stay closed.
    const std::vector<std::pair<int64_t, DailyStatus>> expected = {{10, DailyStatus::Collected},
                                                                   {20, DailyStatus::CanBeCollected},
                                                                   {40, DailyStatus::Closed},
                                                                   {60, DailyStatus::Closed}};
    EXPECT_EQ(steps, expected);
    // Unlike the hidden tab's button, a collected step's is locked and takes no taps either.
    EXPECT_TRUE(Step(*window, 1)->Button()->Locked());
    EXPECT_FALSE(Step(*window, 1)->Button()->Touchable());
}

TEST_F(QuestsWindowTest, ATabSwitchRefreshesThePanelFromTheCurrentModel) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(driver.Click(window->AchievementsButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(window->AchievementsTab()->IsOpen());
    EXPECT_FALSE(window->DailyPanel()->IsOpen());
    EXPECT_TRUE(window->DailyButton()->Locked());
    EXPECT_EQ(RowIds(*window->AchievementsTab()->Quests()), ModelIds(user->Achievements()->Achievements()));

    // The record arrives while the daily tab is hidden. It carries only the count of quest 2,
    // whose need of 10 stays, so the quest becomes ready at 10/10.
    ApplyUser(R"({"daily_quests": {"cnt": {"2": 10}}})");
    ASSERT_TRUE(driver.Click(window->DailyButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(window->DailyPanel()->IsOpen());
    EXPECT_EQ(Row(*window->DailyPanel()->Quests(), 2)->Counter()->Text(), "10/10") << "changed while hidden";
    EXPECT_EQ(Row(*window->DailyPanel()->Quests(), 2)->Status(), QuestsStatus::CanBeCollected);
}

TEST_F(QuestsWindowTest, ClicksOnRowsInProgressOrCompletedAndOnCollectedStepsSendNothing) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    windows::QuestsPanel& rows = *window->DailyPanel()->Quests();
    // Quest 2 stands at 2/10 and quest 3 is already collected. Both rows accept the click, but
    // neither may send a claim.
    ASSERT_TRUE(driver.Click(Row(rows, 2)->Button()->GetGameObject()));
    ASSERT_TRUE(driver.Click(Row(rows, 3)->Button()->GetGameObject()));
    EXPECT_FALSE(Step(*window, 1)->Button()->Touchable()) << "a collected step takes no taps";
    EXPECT_TRUE(http->Requests().empty());

    // Step 4 has no reward in the record. It is clicked before step 3, because that one opens the
    // hint and would leave nothing to prove here.
    ASSERT_TRUE(driver.Click(Step(*window, 4)->GetGameObject()));
    driver.Frames(2);
    EXPECT_FALSE(window->DailyPanel()->Hint()->GetGameObject().ActiveSelf()) << "a step without rewards: no hint";
    ASSERT_TRUE(driver.Click(Step(*window, 3)->GetGameObject()));
    driver.Frames(2);
    EXPECT_TRUE(window->DailyPanel()->Hint()->GetGameObject().ActiveSelf());
    std::vector<int64_t> counts;
    for (ui_views::ItemCountView* cell : window->DailyPanel()->HintRewards()) {
        counts.push_back(cell->Count());
    }
    // The rewards of step 3 in the record's order: 300 of item 1, then 1 of item 4.
    EXPECT_EQ(counts, (std::vector<int64_t>{300, 1}));
    EXPECT_TRUE(http->Requests().empty()) << "a closed step only shows its hint";
}

TEST_F(QuestsWindowTest, EachClaimIsSentLoggedAndRepaintsTheOpenTab) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    windows::QuestsPanel& rows = *window->DailyPanel()->Quests();
    ASSERT_TRUE(driver.Click(Row(rows, 1)->Button()->GetGameObject()));
    ASSERT_EQ(SentRequests().size(), 1u);
    EXPECT_EQ(SentRequests()[0]["action"], "daily_quests_reward");
    EXPECT_EQ(SentRequests()[0]["id"], 1);
    // A count of -1 marks the quest as collected, and the stars rise from 25 to 40 by its reward
    // of 15. The row and the star count are read without reopening the window.
    Reply(R"({"user": {"daily_quests": {"cnt": {"1": -1}}, "items": {"6": 40}}})");
    EXPECT_TRUE(Logged("[DailyQuestsController]: collected daily quest with id=1"));
    EXPECT_EQ(Row(rows, 1)->Status(), QuestsStatus::Completed);
    EXPECT_EQ(window->DailyPanel()->StarCount()->Count(), 40);

    // Requests add up over the test, so each claim is checked at the next index.
    ASSERT_TRUE(driver.Click(Step(*window, 2)->GetGameObject()));
    ASSERT_EQ(SentRequests().size(), 2u);
    EXPECT_EQ(SentRequests()[1]["action"], "daily_quests_step_reward");
    EXPECT_EQ(SentRequests()[1]["id"], 2);
    // The record's step moves to 2, which marks the second step as collected. The drop travels
    // beside the user part and is what gets shown as claimed.
    Reply(R"({"user": {"daily_quests": {"step": 2}},
        "drop": [{"action": "daily_quests_step_reward", "drop": [{"id": 2, "cnt": 5}]}]})");
    EXPECT_TRUE(Logged("[DailyQuestsController]: collected daily step with id=2"));
    // One entry although two claims were answered, since the first answer carried no drop.
    ASSERT_EQ(game_root.claimed.size(), 1u);
    EXPECT_EQ(game_root.claimed[0].at(0).Count, 5) << "the server's drop is shown";
    EXPECT_EQ(Step(*window, 2)->Status(), DailyStatus::Collected);

    // Switches the tab by a direct call; the click on the tab button has its own test.
    window->ShowPanel(QuestsWindow::Bookmark::Achievements);
    windows::QuestsPanel& achievements = *window->AchievementsTab()->Quests();
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(driver.Click(Row(achievements, 7)->Button()->GetGameObject()));
    ASSERT_EQ(SentRequests().size(), 3u);
    EXPECT_EQ(SentRequests()[2]["action"], "achievements_reward");
    EXPECT_EQ(SentRequests()[2]["id"], 7);
    // The achievement goes on to its next level with the same count of 10 and a need of 30. Its
    // row returns to being in progress instead of completed.
    Reply(R"({"user": {"achievements": {"7": {"l": 2, "c": 10, "nc": 30}}},
        "drop": [{"action": "achievements_reward", "drop": [{"id": 1, "cnt": 40}]}]})");
    EXPECT_TRUE(Logged("[AchievementsController]: collected achievement with id=7"));
    EXPECT_EQ(Row(achievements, 7)->Counter()->Text(), "10/30");
    EXPECT_EQ(Row(achievements, 7)->Status(), QuestsStatus::InProgress);
}

TEST_F(QuestsWindowTest, AFailedClaimIsLoggedAndLeavesTheRows) {
    struct Case {
        bool achievement;
        int32_t id;
        const char* line;
    };
    // One claim for each tab. Both quests are ready in the record, and a refused claim must leave
    // them so.
    for (const Case& c : {Case{false, 1, "[DailyQuestsController]: Failed to collect daily quest reward with id=1. "
                                         "Error:"},
                          Case{true, 7, "[AchievementsController]: Failed to collect achievement reward with id=7. "
                                        "Error:"}}) {
        SCOPED_TRACE(c.line);
        QuestsWindow* window = Open();
        ASSERT_NE(window, nullptr);
        if (c.achievement) {
            window->ShowPanel(QuestsWindow::Bookmark::Achievements);
            ASSERT_TRUE(driver.Settle());
        }
        windows::QuestsPanel& rows = c.achievement ? *window->AchievementsTab()->Quests() : *window->DailyPanel()->Quests();
        const std::vector<int32_t> before = RowIds(rows);
        ASSERT_TRUE(driver.Click(Row(rows, c.id)->Button()->GetGameObject()));
        Reply(R"({"error": "busy"})");
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(RowIds(rows), before);
        EXPECT_EQ(Row(rows, c.id)->Status(), QuestsStatus::CanBeCollected);
        // Closed so that the next case opens a window of its own on the daily tab.
        window->Close();
        ASSERT_TRUE(driver.Settle());
    }
    // Step 2 is ready, with 25 stars against 20. The opened window is not kept in a variable, so
    // the last check asks the controller for it.
    ASSERT_TRUE(driver.Click(Step(*Open(), 2)->GetGameObject()));
    Reply(R"({"error": "busy"})");
    EXPECT_TRUE(Logged("[DailyQuestsController]: Failed to collect step reward with id=2. Error:"));
    EXPECT_EQ(Step(*controller->GetOpenWindow<QuestsWindow>(), 2)->Status(), DailyStatus::CanBeCollected);
}

TEST_F(QuestsWindowTest, NothingReachesAClosedWindow) {
    QuestsWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The counterpart of the check after the close: the timer has to run first for its stopping to
    // mean anything.
    EXPECT_TRUE(Dailies().IsTimerRunning());
    // This claim is left unanswered until the window is gone.
    ASSERT_TRUE(driver.Click(Row(*window->DailyPanel()->Quests(), 1)->Button()->GetGameObject()));
    window->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(controller->GetOpenWindow<QuestsWindow>(), nullptr);
    EXPECT_FALSE(Dailies().IsTimerRunning()) << "the reset timer stopped with the window";

    // The answer of a claim sent before the close, and later model changes, still reach the player state only.
    Reply(R"({"user": {"daily_quests": {"cnt": {"1": -1}}, "items": {"6": 40}},
        "drop": [{"action": "daily_quests_reward", "drop": [{"id": 6, "cnt": 15}]}]})");
    // The claim's handler still runs without its window: it logs, and the quest becomes completed
    // in the model.
    EXPECT_TRUE(Logged("[DailyQuestsController]: collected daily quest with id=1"));
    EXPECT_EQ(Dailies().GetDaily(1)->Status(), QuestsStatus::Completed);
    // Touches both tabs' models, bringing quest 2 to 10/10 and achievement 8 to 20/20. The frames
    // after it give late work a chance to run before the last check.
    ApplyUser(R"({"daily_quests": {"cnt": {"2": 10}}, "achievements": {"8": {"c": 20}}})");
    driver.Frames(70);
    // The single request is the claim sent before the close.
    EXPECT_TRUE(http->Requests().size() == 1u) << "nothing more was sent";
}

} // namespace
