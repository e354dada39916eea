/*
 * Sets up an engine, loaded tables and a current player for tests of views, and takes the shared
 * hooks down again afterwards. The constructor fills the player context with fakes, tables and
 * user in a fixed order, then points the global hooks at these objects, so views that go through
 * the hooks reach this test's player. Tests change that player with SetAmount or a JSON record
 * passed to ApplyUser, register pictures with AddSprite and make bare objects with the small
 * factories. Engine messages are collected in logs for a test to count.
 */
#pragma once

#include "core/assets_manager.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite.h"
#include "foundation/game_hooks.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/player_fakes.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/item.h"
#include "static_data/static_data.h"
#include "support/ui_driver.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace views_test {

constexpr int MONEY1 = 1;
constexpr int MONEY2 = 2;
constexpr int SCROLL = 4;
constexpr int CARD_UNIT_11 = 1011;
constexpr int CARD_UNIT_13 = 1013;
// Tables() adds the record for this id and the one for 2007; a test that passes other tables has
// these ids only if its own tables define them.
constexpr int CARD_UNIT_12 = 1012;
constexpr int CARD_ARTIFACT_1 = 2001;
constexpr int CARD_ARTIFACT_7 = 2007;

// An engine with a camera, the assets service, the small design with the current player, texts as their keys and
// pictures registered by key (each arriving after a number of frames the test sets).
class ViewsTest : public ::testing::Test {
protected:
    ViewsTest() : ViewsTest(Tables()) {}
    // Over other tables.
    explicit ViewsTest(const std::map<std::string, std::string>& tables) {
        engine.Log().SetEcho(false);
        // The start time is fixed and set by hand, so results that depend on this clock do not
        // vary from run to run.
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        // The callback writes to logs through this, and logs is destroyed before engine because it
        // is declared later. The returned id lets the destructor unsubscribe first; otherwise a
        // message logged during teardown would reach a dead vector.
        m_log = engine.Log().Subscribe([this](const std::string& message, const std::string&, engine::LogType) {
            logs.push_back(message);
        });
        engine::GameObject& camera = engine.CreateObject("Main Camera");
        camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        camera.AddComponent<engine::Camera>();
        assets = &core::AssetsManager::Create();
        context.SetRoot(&fake_root);
        context.SetWindows(&windows);
        context.SetTutorials(&tutorials);
        context.SetMobile(&mobile);
        data = player_test::LoadTables(tables);
        data->SetPlayerState(&context.PlayerState());
        context.SetStaticData(data.get());
        // UserData is built over the context, so the tables are set there beforehand, and Init
        // runs only once the context already names this user as the current one.
        user = std::make_unique<player::UserData>(context);
        context.SetCurrentUser(user.get());
        user->Init();
        foundation::GameHooks& hooks = foundation::Hooks();
        // A text is its key followed by each parameter after a space: key "price" with parameters
        // "5" and "x" gives "price 5 x", so a test can check the key and the values together.
        hooks.localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text(key);
            for (const std::string& parameter : parameters) {
                text += " " + parameter;
            }
            return text;
        };
        // Looks up user on each call, so amounts set later in a test are seen. It dereferences
        // user unchecked and must not run once user has been reset.
        hooks.user_item_amount = [this](int item_id) -> std::optional<std::int64_t> {
            return user->Items()->Get(item_id);
        };
        ui_views::Hooks().player = &context;
        for (const char* path : {"img/icons/Money1", "img/icons/Money2", "img/icons/scroll", "img/icons/card_unit_11",
                                 "img/icons/artifact_1", "img/custom", "img/other"}) {
            AddSprite(path);
        }
        engine.RunFrames(1);
    }
    ~ViewsTest() override {
        // The hooks are global and hold pointers to this object, so they are replaced with empty
        // ones before anything they read goes away. The context likewise drops its pointer to the
        // user before the user is destroyed.
        foundation::Hooks() = foundation::GameHooks{};
        ui_views::Hooks() = ui_views::ViewsHooks{};
        context.SetCurrentUser(nullptr);
        user.reset();
        engine.Log().Unsubscribe(m_log);
    }

    // The small design with a mythic unit's card and a second artifact card.
    static std::map<std::string, std::string> Tables() {
        auto tables = player_test::SmallTables();
        std::string& items = tables["items"];
        // The last closing brace ends the whole table, so the new records land after the existing
        // ones: {"1": {...}} becomes {"1": {...}, "1012": {...}, "2007": {...}}. The inserted text
        // opens with a comma, so the table must already hold at least one record.
        items.insert(items.rfind('}'), R"(, "1012": {"id": 1012, "#id": "card_unit_12", "type": "unit", "unit": 12},
 "2007": {"id": 2007, "#id": "card_artifact_7", "type": "artifact", "artifact": 7})");
        return tables;
    }

    // A picture at the key, arriving after the given frames; the same sprite object for every load.
    std::shared_ptr<engine::Sprite> AddSprite(const std::string& path, int frames = 1) {
        auto sprite = engine::Sprite::Create(nullptr, engine::Rect{0, 0, 64, 32});
        sprite->SetName(path);
        // The loader captures the shared pointer, so the sprite stays alive as long as the
        // registration does, and a test can compare a loaded picture with the entry in sprites by
        // identity.
        engine.GetResources().Register<engine::Sprite>(path, [sprite] { return sprite; });
        engine.GetResources().SetLoadFrames(path, frames);
        sprites[path] = sprite;
        return sprite;
    }
    const static_data::Item* Item(int id) const { return data->Items().Get(id); }
    static_data::ItemCount Count(int id, int64_t count) const { return {id, count, std::nullopt, data.get()}; }
    void SetAmount(int id, int64_t amount) { user->Items()->Set(id, amount); }
    // Applies a server user record (JSON) to the current player.
    void ApplyUser(const std::string& json) {
        const auto server_user = engine::json::ReadText<network::ServerUser>(json);
        user->Update(&server_user);
    }

    engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine.CreateObject(name, parent);
        object.AddComponent<engine::RectTransform>();
        return object;
    }
    engine::Image& NewImage(const std::string& name = "Image") { return Object(name).AddComponent<engine::Image>(); }
    engine::RichText& NewText(engine::GameObject* parent, const std::string& name = "Text") {
        return Object(name, parent).AddComponent<engine::RichText>();
    }
    // Counts messages, not occurrences: a message that contains the part twice adds one, and an
    // empty part matches every message.
    int CountLogs(const std::string& part) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    // Declared first and so destroyed last, after the driver, the context and the user that were
    // built on it.
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    core::AssetsManager* assets = nullptr;
    player_test::FakeRoot fake_root;
    player_test::FakeWindows windows;
    player_test::FakeTutorials tutorials;
    player_test::FakeMobile mobile;
    // Comes after the fakes whose addresses it is given, so it is destroyed before them; user
    // comes after data for the same reason.
    player::PlayerContext context{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    std::vector<std::string> logs;

private:
    int m_log = 0;
};

} // namespace views_test
