#include "engine/json.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"
#include "windows/player_profile_window.h"
#include "windows_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

namespace windows_test {
namespace {

using ::testing::IsSupersetOf;
using windows::PlayerProfileWindow;

constexpr int EXP = 11;

// The profile window over the small design's current player.
class ProfileWindowTest : public WindowsTest {
protected:
    ProfileWindowTest() {
        data = player_test::LoadTables(player_test::SmallTables());
        data->SetPlayerState(&context.PlayerState());
        context.SetStaticData(data.get());
        user = std::make_unique<player::UserData>(context);
        context.SetCurrentUser(user.get());
        user->Init();
        ui_views::Hooks().player = &context;
    }
    ~ProfileWindowTest() override {
        ui_views::Hooks() = ui_views::ViewsHooks{};
        context.SetCurrentUser(nullptr);
    }
    void ApplyUser(const std::string& json) {
        const auto server_user = engine::json::ReadText<network::ServerUser>(json);
        user->Update(&server_user);
    }

    player::PlayerContext context{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
};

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
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "[profile_coming_soon_title]"), 3);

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
