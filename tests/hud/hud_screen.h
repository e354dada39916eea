#pragma once

#include "battle/playfield_holder.h"
#include "battle/playfield_view.h"
#include "core/build_settings.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "hud/hud_content.h"
#include "hud/hud_controller.h"
#include "player/player_context.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/abstract_window.h"
#include "ui/event_system_bridge.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace hud_test {

// A window built like the game's: a root filling the screen with a canvas group, a shade and an "Action" button.
class PlainWindow : public ui::AbstractWindow {
public:
    engine::GameObject& Action() { return *GetGameObject().Find("Action"); }
};
// A window whose template asks the HUD to fade while it is on top.
class HidingWindow : public PlainWindow {};

// A 1080 x 1920 screen with the real HUD root as the game builds it (its Locker given to the window service), the
// current battle it follows, a player for its drops, and two window templates. A "Play" button stands in the lobby
// half, as the main screen's buttons will. Everything is driven through the UI driver.
class HudScreenTest : public ::testing::Test {
public:
    static constexpr int SCREEN_WIDTH = 1080;
    static constexpr int SCREEN_HEIGHT = 1920;

    HudScreenTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        engine.Device().screen_width = SCREEN_WIDTH;
        engine.Device().screen_height = SCREEN_HEIGHT;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);

        RegisterWindow<PlainWindow>("Windows/PlainWindow", false);
        RegisterWindow<HidingWindow>("Windows/HidingWindow", true);

        player = std::make_unique<player::PlayerContext>(engine);
        hud::HudServices services;
        services.player = player.get();
        services.playfield = &playfield;
        services.windows = [this] { return controller; };
        hud = &hud::HUDController::Create(nullptr, std::move(services));
        engine::GameObject& windows = engine.CreateObject("Windows");
        ui::WindowsServices window_services;
        window_services.locker = hud->Locker();
        controller = &windows.AddComponent<ui::WindowsController>(window_services);
        driver.Frames(1);
    }

    static engine::RectTransform& Box(engine::GameObject& object, engine::Vector2 center, engine::Vector2 size) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            rect = &object.AddComponent<engine::RectTransform>();
        }
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(center);
        return *rect;
    }
    static void Fill(engine::GameObject& object) {
        auto& rect = Box(object, {0, 0}, {0, 0});
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
    }
    engine::GameObject& ImageBox(const std::string& name, engine::GameObject& parent, engine::Vector2 center,
                                 engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        Box(object, center, size);
        object.AddComponent<engine::Image>();
        return object;
    }

    template <class T> void RegisterWindow(const std::string& path, bool hide_hud_all) {
        ui::WindowsHolder::Register<T>(path);
        engine.RegisterTemplate(path, [this, hide_hud_all](engine::GameObject& root) {
            Fill(root);
            root.AddComponent<engine::CanvasGroup>();
            engine::GameObject& shade = ImageBox("Shade", root, {0, 0}, {0, 0});
            Fill(shade);
            shade.GetComponent<engine::Image>()->SetAlpha(0.5f);
            engine::GameObject& action = ImageBox("Action", root, {0, 300}, {300, 120});
            action.AddComponent<engine::Button>();
            ImageBox("Close", root, {0, -300}, {300, 120}).AddComponent<ui::WindowCloser>();
            root.AddComponent<T>().SetHideHudAll(hide_hud_all);
        });
    }

    // Builds the HUD as the load completion does and puts a "Play" button in its lobby half.
    void Build() {
        hud->InitHud();
        ASSERT_NE(Content(), nullptr);
        engine::GameObject& play = ImageBox("Play", *Content()->MainScreen(), {0, -700}, {300, 120});
        play.AddComponent<engine::Button>();
        driver.Frames(1);
    }

    template <class T> T* Open() { return controller->ScreenChange<T>(false, {}, true); }

    hud::HUDContent* Content() const { return hud->Content(); }
    engine::CanvasGroup& Group() const { return *Content()->CanvasGroup(); }
    engine::GameObject& Holder() const { return *hud->HudHolder(); }
    engine::GameObject* Play() const { return Content() != nullptr ? Content()->MainScreen()->Find("Play") : nullptr; }

    // A battle as far as the HUD sees one: a playfield published as the current battle.
    battle::PlayfieldView& StartBattle() {
        engine::GameObject& object = engine.CreateObject("Playfield");
        auto& view = object.AddComponent<battle::PlayfieldView>();
        playfield.Set(&view);
        return view;
    }
    void EndBattle() {
        if (battle::PlayfieldView* view = playfield.Get()) {
            engine.Destroy(view->GetGameObject());
        }
        playfield.Set(nullptr);
    }

    // Declared before the engine: components may log while it tears down, and the HUD's drops and its follow of
    // the battle go with it.
    std::vector<std::string> logs;
    std::unique_ptr<player::PlayerContext> player;
    battle::PlayfieldHolder playfield;
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    hud::HUDController* hud = nullptr;
    ui::WindowsController* controller = nullptr;
};

} // namespace hud_test
