#pragma once

#include "core/assets_manager.h"
#include "core/build_settings.h"
#include "core/buttons_dictionary.h"
#include "core/locker.h"
#include "core/settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/sdk/fake_ad_consent.h"
#include "engine/sdk/fake_application.h"
#include "engine/sdk/fake_consent_dialog.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "foundation/game_hooks.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/abstract_window.h"
#include "ui/event_system_bridge.h"
#include "ui/locker_overlay.h"
#include "ui/windows_controller.h"
#include "windows/window_templates.h"
#include "windows/windows_root.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace windows_test {

// The root as the windows see it: the window service, the button templates, whether the texts have loaded, and
// the store page opens it was asked for.
class FakeRoot : public windows::IWindowsRoot {
public:
    ui::WindowsController* WindowService() override { return controller; }
    const core::ButtonsDictionary* Buttons() override { return &buttons; }
    bool TextsLoaded() override { return texts_loaded; }
    void UpdateBuild() override { ++store_opens; }
    void Quit() override { ++quits; }
    bool IsMobileNetwork() override { return mobile_network; }
    const core::Settings* Settings() override { return &settings; }
    engine::sdk::IApplication* Application() override { return &application; }
    engine::sdk::IConsentDialog* ConsentDialog() override { return &consent_dialog; }
    bool ShowConsent() override { return show_consent; }
    engine::sdk::IAdConsent* AdConsent() override { return &ad_consent; }

    ui::WindowsController* controller = nullptr;
    core::ButtonsDictionary buttons;
    bool texts_loaded = true;
    int store_opens = 0;
    int quits = 0;
    bool mobile_network = true;
    core::Settings settings;
    engine::sdk::FakeApplication application;
    engine::sdk::FakeConsentDialog consent_dialog;
    bool show_consent = true;
    engine::sdk::FakeAdConsent ad_consent;
};

// A 1080 x 1920 screen with an event system, a HUD canvas with a "Play" button, the window service (its layer at
// order 2) with this library's templates, and the input locker's overlay, driven through the UI driver. Texts read
// "[key]", so that a test sees which key a label shows.
class WindowsTest : public ::testing::Test {
public:
    WindowsTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();
        foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string text = "[" + std::string(key) + "]";
            for (const std::string& parameter : parameters) {
                text += " " + parameter;
            }
            return text;
        };

        core::AssetsManager::Create();
        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);
        engine::GameObject& hud = engine.CreateObject("Hud");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& play = hud.GetEngine().CreateObject("Play", &hud);
        auto& rect = play.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({300, 120});
        rect.SetAnchoredPosition({0, -850});
        play.AddComponent<engine::Image>();
        play.AddComponent<engine::Button>().OnClick().AddListener([this] { ++plays; });
        play_button = &play;

        for (core::ButtonPrefab kind : core::ALL_BUTTON_PREFABS) {
            root.buttons.Set(kind, "Prefabs/Buttons/" + std::string(core::ButtonPrefabName(kind)));
        }
        windows::RegisterWindowTemplates(engine, root.buttons);
        engine::GameObject& service = engine.CreateObject("Windows");
        locker = &ui::LockerOverlay::Create(engine);
        ui::WindowsServices services;
        services.locker = locker;
        controller = &service.AddComponent<ui::WindowsController>(services);
        root.controller = controller;
        windows::SetRoot(&root);
        driver.Frames(1);
    }
    ~WindowsTest() override {
        windows::SetRoot(nullptr);
        foundation::Hooks() = foundation::GameHooks{};
    }

    ui::AbstractWindow* Current() const { return controller->CurrentScreen().Value().Get(); }
    template <class T> T* CurrentAs() const { return dynamic_cast<T*>(Current()); }

    // The lines of the "[windows]" block of the screen dump, without their indent.
    std::vector<std::string> Windows() { return test_support::DumpBlock(driver, "windows"); }

    // What a person reads on the screen, in drawing order.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (engine::RichText* text : engine.FindObjectsOfType<engine::RichText>()) {
            if (driver.IsShown(text->GetGameObject()) && !text->Text().empty()) {
                texts.push_back(text->Text());
            }
        }
        return texts;
    }

    // The shown button labelled so; a failure when there is none.
    engine::GameObject* ButtonLabelled(const std::string& label) {
        engine::GameObject* text = driver.FindText(label);
        if (text == nullptr) {
            ADD_FAILURE() << "no button \"" << label << "\" on\n" << driver.ScreenDump();
            return nullptr;
        }
        return text->Parent();
    }
    bool Press(const std::string& label) {
        engine::GameObject* button = ButtonLabelled(label);
        return button != nullptr && driver.Click(*button);
    }
    // A tap at the top left corner of the screen, outside every window's panel.
    void TapOutside() {
        engine.GetInput().PressPointer({20.0f, 1900.0f});
        driver.Frames(1);
        engine.GetInput().ReleasePointer();
        driver.Frames(1);
    }

    bool Logged(const std::string& part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> logs;
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    FakeRoot root;
    engine::GameObject* play_button = nullptr;
    int plays = 0;
    core::Locker* locker = nullptr;
    ui::WindowsController* controller = nullptr;
};

} // namespace windows_test
