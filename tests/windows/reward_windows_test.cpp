#include "engine/game_object.h"
#include "player/player_tables.h"
#include "static_data/static_data.h"
#include "ui_views/item_count_view.h"
#include "windows/level_up_window.h"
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
    static std::unique_ptr<static_data::StaticData> data = player_test::LoadTables(player_test::SmallTables());
    return data;
}
static_data::ItemCount Money(int32_t id, int64_t count) { return static_data::ItemCount(id, count, std::nullopt, Design().get()); }

class RewardWindowsTest : public WindowsTest {
protected:
    // The active reward cells of the current window, as their counts (their pictures never load here).
    std::vector<int64_t> ShownRewards() {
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
    EXPECT_THAT(ShownTexts(), ::testing::IsSupersetOf({"[level_up_title]", "7", "[claim_btn]"}));
    ASSERT_TRUE(Press("[claim_btn]"));
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr);
    EXPECT_FALSE(window);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, LevelUpWindowTest,
    ::testing::Values(LevelUpCase{"none", {}, {}},
                      LevelUpCase{"one", {Money(1, 500)}, {500}},
                      LevelUpCase{"three", {Money(1, 500), Money(2, 30), Money(1, 1)}, {500, 30, 1}}),
    [](const ::testing::TestParamInfo<LevelUpCase>& param) { return std::string(param.param.name); });

TEST_F(RewardWindowsTest, ALevelUpOpensOverTheCurrentWindowWithoutClosingIt) {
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

} // namespace
} // namespace windows_test
