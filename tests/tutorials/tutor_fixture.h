/*
 * Builds a real HUD, window service and tutorial root inside one engine, so that tests of tutorial
 * widgets can click, let time pass and look at the result. The constructor makes the HUD first,
 * because the window service needs its Locker, then sets the global roots through which window and
 * tutorial code find their services. The destructor clears those globals again, as they point into
 * the fixture. Tests place buttons on the lobby canvas, drive frames and clicks through the UI
 * driver, and check recorded presses and log lines afterwards.
 */
#pragma once

#include "core/assets_manager.h"
#include "core/base_prefabs.h"
#include "core/build_settings.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/subject.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"
#include "hud/hud_controller.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "tutorials/tutor_root.h"
#include "tutorials/tutor_templates.h"
#include "ui/abstract_window.h"
#include "ui/basic_button.h"
#include "ui/event_system_bridge.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"
#include "windows/windows_root.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tutor_test {

// The windows' root with only a window service.
class WindowsOnlyRoot : public windows::IWindowsRoot {
public:
    // Null until the fixture has made the window service and stored it in the field below.
    ui::WindowsController* WindowService() override { return controller; }
    const core::ButtonsDictionary* Buttons() override { return nullptr; }
    bool TextsLoaded() override { return true; }
    void UpdateBuild() override {}
    void Quit() override {}
    bool IsMobileNetwork() override { return false; }
    const core::Settings* Settings() override { return nullptr; }
    engine::sdk::IApplication* Application() override { return nullptr; }
    engine::sdk::IConsentDialog* ConsentDialog() override { return nullptr; }
    bool ShowConsent() override { return false; }
    engine::sdk::IAdConsent* AdConsent() override { return nullptr; }

    // Not owned: the service is a component of an object in the engine.
    ui::WindowsController* controller = nullptr;
};

// A window of the game's shape with nothing in it but its panel.
class PlainWindow : public ui::AbstractWindow {};

// A 1080 x 1920 screen with the real HUD root (its Locker given to the window service), the window service, the
// shared templates with the tutorial templates, and the tutorials' root over that HUD. The screen-resize stream is
// the fixture's subject. A "Lobby" canvas holds the buttons a tutorial points at. Driven through the UI driver.
class TutorScreenTest : public ::testing::Test {
public:
    // A derived fixture can pass false to start without the tutorial templates; the rest of the
    // setup stays the same.
    explicit TutorScreenTest(bool register_templates = true) {
        engine.Log().SetEcho(false);
        // Keeps each message whatever its type, for Logged to search.
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        // The size is set before any HUD or canvas exists, so whatever reads it on creation
        // already sees 1080 x 1920.
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();
        // Lets a test announce a resize through its own subject. The lambda holds this fixture, so
        // the destructor has to reset the hooks.
        foundation::Hooks().screen_resize = [this] { return resize.AsObservable(); };
        core::AssetsManager::Create();
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);

        // The path is the link between the two calls: one ties the window type to it, the other
        // tells how to build the object, so both strings must match.
        ui::WindowsHolder::Register<PlainWindow>("Windows/PlainWindow");
        engine.RegisterTemplate("Windows/PlainWindow", [](engine::GameObject& root) {
            auto& rect = root.AddComponent<engine::RectTransform>();
            // Anchors at opposite corners with a zero size delta stretch the window over its whole
            // parent.
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({1, 1});
            rect.SetSizeDelta({0, 0});
            root.AddComponent<engine::CanvasGroup>();
            root.AddComponent<engine::Image>();
            root.AddComponent<PlainWindow>();
        });

        prefabs = &engine.CreateObject("Prefabs").AddComponent<core::BasePrefabs>();
        if (register_templates) {
            tutorials::RegisterTutorTemplates(engine, *prefabs);
        }

        hud::HudServices services;
        // The HUD and the window service need each other. The HUD is made first and gets a lambda,
        // since controller is still null here and is filled a few lines below.
        services.windows = [this] { return controller; };
        hud = &hud::HUDController::Create(nullptr, std::move(services));
        engine::GameObject& windows_object = engine.CreateObject("Windows");
        ui::WindowsServices window_services;
        // Both share one Locker, so a lock taken through either shows up in hud->Locker().
        window_services.locker = hud->Locker();
        controller = &windows_object.AddComponent<ui::WindowsController>(window_services);
        windows_root.controller = controller;
        windows::SetRoot(&windows_root);
        // Needs the finished HUD and prefabs; the global root set next is only a raw pointer to
        // this object.
        tutor_root = std::make_unique<tutorials::HudTutorRoot>(hud, prefabs);
        tutorials::SetRoot(tutor_root.get());

        lobby = &engine.CreateObject("Lobby");
        auto& lobby_rect = lobby->AddComponent<engine::RectTransform>();
        lobby_rect.SetSizeDelta({1080, 1920});
        lobby->AddComponent<engine::Canvas>();
        lobby->AddComponent<engine::GraphicRaycaster>();
        // One frame lets the new components start before a test body runs.
        driver.Frames(1);
    }
    // Runs before the members are destroyed, so no global still points at windows_root, tutor_root
    // or the resize subject when they go.
    ~TutorScreenTest() override {
        tutorials::SetRoot(nullptr);
        windows::SetRoot(nullptr);
        foundation::Hooks() = foundation::GameHooks{};
    }

    // A button on the lobby canvas that counts its presses.
    ui::BasicButton& LobbyButton(const std::string& name, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, lobby);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        object.AddComponent<engine::Image>();
        auto& engine_button = object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<ui::BasicButton>();
        button.SetButton(&engine_button);
        // The name is captured by value, because the listener outlives the parameter.
        button.onClick().AddListener([this, name] { presses.push_back(name); });
        return button;
    }

    // Gives 0 for a button that was never pressed. Buttons sharing a name are counted together.
    int Presses(const std::string& name) const {
        return static_cast<int>(std::count(presses.begin(), presses.end(), name));
    }

    // Matches any part of a line, so a test need not know the full message.
    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Null when no window is open.
    ui::AbstractWindow* Current() const { return controller->CurrentScreen().Value().Get(); }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> logs;
    std::vector<std::string> presses;
    engine::Subject<engine::Unit> resize;
    // Members die in reverse order, so the engine goes before logs, presses and resize, which its
    // components may still use while it is torn down.
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    // This pointer and the two below refer to components that live in the engine; nothing here
    // deletes them.
    core::BasePrefabs* prefabs = nullptr;
    hud::HUDController* hud = nullptr;
    ui::WindowsController* controller = nullptr;
    WindowsOnlyRoot windows_root;
    std::unique_ptr<tutorials::HudTutorRoot> tutor_root;
    engine::GameObject* lobby = nullptr;
};

} // namespace tutor_test
