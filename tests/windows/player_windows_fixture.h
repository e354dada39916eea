#pragma once

#include "engine/json.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "static_data/static_data.h"
#include "ui_views/views_hooks.h"
#include "windows_fixture.h"

#include <map>
#include <memory>
#include <string>

namespace windows_test {

// The windows over the small design's current player, reached through the views' hooks.
class PlayerWindowsTest : public WindowsTest {
protected:
    PlayerWindowsTest() : PlayerWindowsTest(player_test::SmallTables()) {}
    // Over other tables.
    explicit PlayerWindowsTest(const std::map<std::string, std::string>& tables) {
        data = player_test::LoadTables(tables);
        data->SetPlayerState(&context.PlayerState());
        context.SetStaticData(data.get());
        user = std::make_unique<player::UserData>(context);
        context.SetCurrentUser(user.get());
        user->Init();
        ui_views::Hooks().player = &context;
    }
    ~PlayerWindowsTest() override {
        ui_views::Hooks() = ui_views::ViewsHooks{};
        context.SetCurrentUser(nullptr);
        user.reset();
    }

    // Applies a server user record (JSON) to the current player.
    void ApplyUser(const std::string& json) {
        const auto server_user = engine::json::ReadText<network::ServerUser>(json);
        user->Update(&server_user);
    }

    player::PlayerContext context{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
};

} // namespace windows_test
