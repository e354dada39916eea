/*
 * Puts a whole lobby together for tests: an engine with a manual clock, a player built from small
 * tables, the real HUD and a window service whose windows are stubs. The constructor wires it all
 * but leaves the HUD empty, so a test can first shape the player with ApplyUser(), SetAmount() or
 * SetEnergy() and then call Build(). After that, Lobby() and Home() reach the screens and the
 * driver runs frames and clicks. Hooks shared by the whole process point into the fixture, so its
 * destructor resets them. Member order matters too, because it decides what is still alive during
 * teardown.
 */
#pragma once

#include "battle/playfield_holder.h"
#include "core/build_settings.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/lobby_windows.h"
#include "hud/lobby/main_screen.h"
#include "network/server_user.h"
#include "player/player_context.h"
#include "player/player_fakes.h"
#include "player/player_tables.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "static_data/static_data.h"
#include "support/lobby_stub_windows.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/event_system_bridge.h"
#include "ui/windows_controller.h"
#include "ui_views/views_hooks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace lobby_test {

// Item ids that must agree with the tables: Tables() prices the battle in id 3 and the recruit in
// id 4, and the levels ask for experience as id 11.
constexpr int MONEY1 = 1;
constexpr int MONEY2 = 2;
constexpr int ENERGY = 3;
constexpr int SCROLL = 4;
constexpr int EXP = 11;
constexpr int CARD_UNIT_11 = 1011;
constexpr int CARD_ARTIFACT_1 = 2001;

// Records the battles Play starts.
class FakeLobbyBattle : public hud::ILobbyBattle {
public:
    // Returns a promise that is already resolved, so a caller waiting on the start is not held up.
    engine::Promise<void> StartGame() override {
        ++starts;
        return engine::Promise<void>::Resolved();
    }
    int starts = 0;
};

// A 1080 x 1920 screen with the real HUD root over the small design's current player, the window service with the
// lobby's stub windows behind the lobby's opener, texts as their keys, and a manual clock. Build() makes the HUD's
// content as the load completion does: the lobby with its main screen.
class LobbyTest : public ::testing::Test {
public:
    static constexpr int64_t START_MS = 1700000000000LL;

    LobbyTest() : LobbyTest(Tables()) {}
    explicit LobbyTest(const std::map<std::string, std::string>& tables) {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        // The raw pointer is taken before the move, because the engine owns the clock from then on
        // while the tests still read the time through it.
        auto owned_clock = std::make_unique<engine::ManualClock>(START_MS, 0);
        clock = owned_clock.get();
        engine.SetClock(std::move(owned_clock));
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);

        context.SetRoot(&fake_root);
        context.SetWindows(&player_windows);
        context.SetTutorials(&tutorials);
        context.SetMobile(&mobile);
        data = player_test::LoadTables(tables);
        data->SetPlayerState(&context.PlayerState());
        context.SetStaticData(data.get());
        // Order matters here: the static data is in the context before the user is built from it,
        // and the user is the current one before Init() runs.
        user = std::make_unique<player::UserData>(context);
        context.SetCurrentUser(user.get());
        user->Init();
        // Parameters are appended to the key, each after a space: key "cost" with "5" and "x"
        // gives "cost 5 x". Assertions can so see both the key and the values passed.
        foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text(key);
            for (const std::string& parameter : parameters) {
                text += " " + parameter;
            }
            return text;
        };
        foundation::Hooks().user_item_amount = [this](int item_id) -> std::optional<std::int64_t> {
            return user->Items()->Get(item_id);
        };
        ui_views::Hooks().player = &context;

        test_support::RegisterLobbyStubWindows(engine);
        hud::HudServices services;
        services.player = &context;
        services.playfield = &playfield;
        // Captures the fixture instead of the pointer, because controller is still null here. The
        // window service needs the HUD's locker and so is made after the HUD; the lambda reads the
        // pointer when it is called.
        services.windows = [this] { return controller; };
        hud = &hud::HUDController::Create(nullptr, std::move(services));
        engine::GameObject& windows = engine.CreateObject("Windows");
        ui::WindowsServices window_services;
        window_services.locker = hud->Locker();
        controller = &windows.AddComponent<ui::WindowsController>(window_services);
        hud::LobbyHooks& lobby = hud::Lobby();
        lobby.playfield = &playfield;
        lobby.windows = &stubs;
        lobby.battle = &battle;
        lobby.window_service = [this] { return controller; };
        driver.Frames(1);
    }
    ~LobbyTest() override {
        // These hooks hold lambdas over this fixture and pointers to its members, so they are
        // emptied while the members still exist.
        hud::Lobby() = hud::LobbyHooks{};
        foundation::Hooks() = foundation::GameHooks{};
        ui_views::Hooks() = ui_views::ViewsHooks{};
        // The user is declared after the context and is destroyed first, so the context must let
        // go of it here.
        context.SetCurrentUser(nullptr);
    }

    // The small design with the battle's energy price, the recruit's cost and a second artifact.
    static std::map<std::string, std::string> Tables() {
        auto tables = player_test::SmallTables();
        tables["sett"] = R"({"energy_level_start": {"id": 3, "cnt": 5}, "recruit_cost": {"id": 4, "cnt": 10}})";
        return tables;
    }

    void Build() {
        // The ASSERT below leaves Build() alone, not the calling test: a test goes on after a
        // failed build and would then fail on a null Lobby().
        hud->InitHud();
        ASSERT_NE(Lobby(), nullptr);
        driver.Frames(1);
    }
    static hud::MainScreen* Lobby() { return hud::CurrentMainScreen(); }
    // Dereferences Lobby() without a check, so it needs a successful Build() first.
    hud::HomeScreen& Home() { return *Lobby()->HomeScreen(); }

    void ApplyUser(const std::string& json) {
        // The parsed user lives only for this call, and Update() gets its address.
        const auto server_user = engine::json::ReadText<network::ServerUser>(json);
        user->Update(&server_user);
    }
    void SetAmount(int id, int64_t amount) { user->Items()->Set(id, amount); }
    // That much energy above an empty regeneration of 30 points, a point each 600 s.
    void SetEnergy(int amount) {
        // Energy is sent as the moment it will be full. 30 points at 600 s each put that 18000 s
        // ahead, which counts as 0 of 30, and the extra amount comes on top: SetEnergy(5) gives
        // exactly 5.
        const int64_t now = clock->UtcNowMs() / 1000;
        ApplyUser(R"({"info": {"energy": )" + std::to_string(now + 30 * 600) +
                  R"(, "energy_max": 30, "energy_time": 600, "energy_extra": )" + std::to_string(amount) + "}}");
    }
    // Counts the lines that contain the text, so two hits in one line count once.
    int CountLogs(const std::string& part) const {
        return static_cast<int>(std::count_if(logs.begin(), logs.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> logs;
    engine::ManualClock* clock = nullptr;
    // The fakes and the playfield stand before the engine so that they outlive it: the HUD and the
    // context are handed pointers to them.
    player_test::FakeRoot fake_root;
    player_test::FakeWindows player_windows;
    player_test::FakeTutorials tutorials;
    player_test::FakeMobile mobile;
    FakeLobbyBattle battle;
    battle::PlayfieldHolder playfield;
    engine::Engine engine;
    // Bound to the engine above it, so it must stay below that member.
    player::PlayerContext context{engine};
    std::unique_ptr<static_data::StaticData> data;
    std::unique_ptr<player::UserData> user;
    test_support::UiDriver driver{engine};
    hud::HUDController* hud = nullptr;
    ui::WindowsController* controller = nullptr;
    test_support::StubLobbyWindows stubs{[this] { return controller; }};
};

} // namespace lobby_test
