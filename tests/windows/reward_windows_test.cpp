/*
 * Opens the level-up and mining windows on the test engine and checks what they show and when they
 * go away. The level-up tests pass a drop and a level, read the visible reward cells back as
 * counts, and press the claim button to close the window. The mining test gives the chest a short
 * animation of its own and samples it frame by frame until the window closes itself. The reward
 * items share one set of static data, which has to outlive them.
 */
#include "engine/game_object.h"
#include "player/player_tables.h"
#include "static_data/static_data.h"
#include "ui_views/item_count_view.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/animator_controller.h"
#include "windows/level_up_window.h"
#include "windows/mining_window.h"
#include "windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::ElementsAre;
using windows::LevelUpWindow;

// The money items 1 and 2 of the small design.
std::unique_ptr<static_data::StaticData>& Design() {
    // Loaded at the first call and kept for the whole run, so it is ready whenever the parameter
    // list below asks for Money.
    static std::unique_ptr<static_data::StaticData> data = player_test::LoadTables(player_test::SmallTables());
    return data;
}
// The item receives a raw pointer into the shared design, which is why that data must not be
// loaded anew or dropped between tests.
static_data::ItemCount Money(int32_t id, int64_t count) { return static_data::ItemCount(id, count, std::nullopt, Design().get()); }

class RewardWindowsTest : public WindowsTest {
protected:
    // The active reward cells of the current window, as their counts (their pictures never load here).
    std::vector<int64_t> ShownRewards() {
        // Stays empty when there is no current window. Inactive cells are skipped, which leaves
        // out the hidden pattern cell that would otherwise add a count of its own.
        std::vector<int64_t> counts;
        if (ui::AbstractWindow* window = Current()) {
            for (ui_views::ItemCountView* view :
                 window->GetGameObject().GetComponentsInChildren<ui_views::ItemCountView>()) {
                if (view->GetGameObject().ActiveInHierarchy()) {
                    counts.push_back(view->Count());
                }
            }
        }
        return counts;
    }
};

// shown lists the counts in the order of drop, one for each reward.
struct LevelUpCase {
    const char* name;
    std::vector<static_data::ItemCount> drop;
    std::vector<int64_t> shown;
};

class LevelUpWindowTest : public RewardWindowsTest, public ::testing::WithParamInterface<LevelUpCase> {};

TEST_P(LevelUpWindowTest, ShowsTheLevelOneCellPerRewardAndItsClaimCloses) {
    const LevelUpCase& c = GetParam();
    engine::Handle<LevelUpWindow> window = LevelUpWindow::Of(c.drop, 7);
    ASSERT_TRUE(window);
    ASSERT_TRUE(driver.Settle());
    ASSERT_EQ(Current(), window.Get());
    EXPECT_EQ(ShownRewards(), c.shown) << "the pattern cell itself is hidden";
    // A superset is enough here, because the window may show further texts besides the title,
    // level and button.
    EXPECT_THAT(ShownTexts(), ::testing::IsSupersetOf({"[level_up_title]", "7", "[claim_btn]"}));
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(window);
}

// The "three" case has item 1 twice, with 500 and 1, and expects separate cells for them instead
// of one with 501. The case names become part of the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Drops, LevelUpWindowTest,
    ::testing::Values(LevelUpCase{"none", {}, {}},
                      LevelUpCase{"one", {Money(1, 500)}, {500}},
                      LevelUpCase{"three", {Money(1, 500), Money(2, 30), Money(1, 1)}, {500, 30, 1}}),
    [](const ::testing::TestParamInfo<LevelUpCase>& param) { return std::string(param.param.name); });

TEST_F(RewardWindowsTest, ALevelUpOpensOverTheCurrentWindowWithoutClosingIt) {
    // Levels 2 and 3 tell the two windows apart: the "2" looked for at the end can come back only
    // with the lower one.
    engine::Handle<LevelUpWindow> first = LevelUpWindow::Of({}, 2);
    ASSERT_TRUE(driver.Settle());
    engine::Handle<LevelUpWindow> second = LevelUpWindow::Of({Money(1, 5)}, 3);
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(first);
    ASSERT_EQ(Current(), second.Get());
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), first.Get()) << "the level below comes back";
    EXPECT_THAT(ShownTexts(), ::testing::Contains("2"));
}

TEST_F(RewardWindowsTest, TheMiningChestPlaysItsIdleAndOutAfterAppearingIgnoresTheBackKeyAndThenCloses) {
    // The chest's animation: opening, idle and out, in seconds of game time.
    engine.RegisterTemplate(*ui::WindowsHolder::TryGetPath<windows::MiningWindow>(), [](engine::GameObject& made) {
        // The window's own builder runs first, because it makes the Content/Chest object that
        // receives the animator.
        windows::MiningWindow::BuildTemplate(made);
        auto states = std::make_shared<engine::AnimatorController>("chest");
        states->AddState("st_0", 0.5f, false);
        states->AddState("st_0-1", 1.0f, false);
        states->AddState("st_1", 0.5f, false);
        made.Find("Content/Chest")->AddComponent<engine::Animator>().SetController(states);
    });
    engine::Handle<windows::MiningWindow> window = windows::MiningWindow::Of();
    ASSERT_TRUE(window);
    engine::Animator& animator = *window->GetGameObject().Find("Content/Chest")->GetComponent<engine::Animator>();
    EXPECT_THAT(ShownTexts(), ::testing::Contains("[mining]"));
    std::vector<std::string> played;
    // The three clips last 2 s together; the cap of 600 frames ends the loop if the window fails
    // to close.
    for (int frame = 0; frame < 600 && window; ++frame) {
        driver.Frames(1);
        // Asked again after the frame, because the frame may have closed the window, and the
        // animator reference dies with it.
        if (window) {
            const std::string state = animator.GetCurrentAnimatorStateInfo().name;
            // A name is added only when it differs from the last one, so played is the sequence of
            // states and not one entry per frame.
            if (played.empty() || played.back() != state) {
                played.push_back(state);
            }
            // The back key is pressed on each frame sampled in the idle, so one that cut it short
            // or closed the window would show in the sequence.
            if (state == "st_0-1") {
                driver.Back();
            }
        }
    }
    EXPECT_FALSE(window) << "the window closes when the chest's out has played";
    EXPECT_THAT(played, ::testing::IsSupersetOf({"st_0-1", "st_1"}));
    // A second "st_1" would mean that the chest left its out and played it again.
    EXPECT_EQ(std::count(played.begin(), played.end(), "st_1"), 1);
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.back(), "st_1") << "idle, then out, then closed; the back key changed nothing";
}

} // namespace
} // namespace windows_test
