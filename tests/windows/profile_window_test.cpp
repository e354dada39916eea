/*
 * Opens the profile window over a player record and compares the texts on screen, first after
 * opening and again after the record changes under the open window. A second test closes it with a
 * tap outside.
 */
#include "player/user_data.h"
#include "player_windows_fixture.h"
#include "player/user_items.h"
#include "windows/player_profile_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::IsSupersetOf;
using windows::PlayerProfileWindow;

// Id of the item whose count the window shows before the slash, as in "40/100".
constexpr int EXP = 11;

using ProfileWindowTest = PlayerWindowsTest;

TEST_F(ProfileWindowTest, ShowsThePlayerAndTheNormalRecordAndFollowsThePlayerWhileOpen) {
    ApplyUser(R"({"info": {"nick": "Ann", "level": 1, "normal_clear": 17}})");
    user->Items()->Set(EXP, 40);
    ASSERT_TRUE(PlayerProfileWindow::Of());
    ASSERT_TRUE(driver.Settle());
    EXPECT_THAT(ShownTexts(),
                IsSupersetOf({"[profile_window_title]", "Ann", "1", "40/100", "[profile_record_title]",
                              "[profile_normal_title]", "[profile_clear_count_title]", "17", "[profile_hell_title]",
                              "[profile_god_title]", "[profile_hard_title]"}))
        << driver.ScreenDump();
    const std::vector<std::string> texts = ShownTexts();
    // The superset check above is content with one match, so repeated texts are counted here.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "[profile_coming_soon_title]"), 3);

    // The window is not reopened, so the new texts must come from its following the player. Level
    // 2 also moves the limit from 100 to 250.
    ApplyUser(R"({"info": {"nick": "Annie", "level": 2}})");
    user->Items()->Set(EXP, 125);
    EXPECT_THAT(ShownTexts(), IsSupersetOf({"Annie", "2", "125/250"}));
}

TEST_F(ProfileWindowTest, ATapOutsideClosesIt) {
    ASSERT_TRUE(PlayerProfileWindow::Of());
    ASSERT_TRUE(driver.Settle());
    ASSERT_NE(CurrentAs<PlayerProfileWindow>(), nullptr);
    TapOutside();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Current(), nullptr);
}

} // namespace
} // namespace windows_test
