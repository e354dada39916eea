#pragma once

#include "core/build_settings.h"
#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/rich_text.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/abstract_window.h"
#include "ui/event_system_bridge.h"
#include "ui/locker_overlay.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <gtest/gtest-spi.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {

// A window built like the game's templates: a root filling the screen with a canvas group, a shade over the whole
// screen, and a "Content" panel holding a title, a "Close" button, a "Cross" image that closes the window too (with
// an "Icon" child), and an "Action" button.
class ScreenWindow : public ui::AbstractWindow {
public:
    int shows = 0;
    int closes = 0;
    int actions = 0;

    engine::GameObject& Part(std::string_view path) {
        engine::GameObject* part = GetGameObject().Find(path);
        EXPECT_NE(part, nullptr) << "no part " << path << " in " << ClassName();
        return *part;
    }
    engine::GameObject& CloseButton() { return Part("Content/Close"); }
    engine::GameObject& Cross() { return Part("Content/Cross"); }
    engine::GameObject& Action() { return Part("Content/Action"); }

protected:
    void OnShow() override { ++shows; }
    void OnClose() override { ++closes; }
};

class PopupA : public ScreenWindow {};
class PopupB : public ScreenWindow {};
class PopupC : public ScreenWindow {};

// A 1080 x 1920 screen as a person sees it: an event system joined to the UI framework, a HUD canvas (order 0) with
// a "Play" button, the window service (its layer at order 2) with the popups' templates, and the input locker's
// overlay (order 100). Everything is driven through the UI driver, whose dumps show the window stack and the locker.
// Public, so that tables of cases can build scenes through it.
class WindowScreenTest : public ::testing::Test {
public:
    static constexpr int SCREEN_WIDTH = 1080;
    static constexpr int SCREEN_HEIGHT = 1920;

    WindowScreenTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& message, const std::string&, engine::LogType) { logs.push_back(message); });
        engine.Device().screen_width = SCREEN_WIDTH;
        engine.Device().screen_height = SCREEN_HEIGHT;
        core::BuildSettings::SetGameType(core::GameTypeEnum::Game);
        test_support::AddWindowServiceDumps();

        auto& events = engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        ui::EventSystemBridge::Install(events);

        engine::GameObject& hud = engine.CreateObject("Hud");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::GraphicRaycaster>();
        engine::GameObject& play = Box("Play", hud, {0, -700}, {300, 120});
        play.AddComponent<engine::Button>().OnClick().AddListener([this] { ++plays; });
        play_button = &play;

        RegisterPopup<PopupA>("Windows/PopupA");
        RegisterPopup<PopupB>("Windows/PopupB");
        RegisterPopup<PopupC>("Windows/PopupC");

        engine::GameObject& service = engine.CreateObject("Windows");
        locker = &ui::LockerOverlay::Create(engine);
        ui::WindowsServices services;
        services.locker = locker;
        controller = &service.AddComponent<ui::WindowsController>(services);
        driver.Frames(1);
    }

    engine::GameObject& Box(const std::string& name, engine::GameObject& parent, engine::Vector2 center,
                            engine::Vector2 size) {
        engine::GameObject& object = engine.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(center);
        object.AddComponent<engine::Image>();
        return object;
    }

    static void Fill(engine::GameObject& object) {
        auto* rect = object.GetComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }

    // A popup template; `extra` adds to its root (an animator, say).
    template <class T>
    void RegisterPopup(const std::string& path, std::function<void(engine::GameObject&)> extra = {}) {
        ui::WindowsHolder::Register<T>(path);
        engine.RegisterTemplate(path, [this, extra](engine::GameObject& root) {
            root.AddComponent<engine::RectTransform>();
            Fill(root);
            root.AddComponent<engine::CanvasGroup>();
            engine::GameObject& shade = Box("Shade", root, {0, 0}, {0, 0});
            Fill(shade);
            shade.GetComponent<engine::Image>()->SetAlpha(0.5f);
            engine::GameObject& content = Box("Content", root, {0, 0}, {600, 800});
            engine::GameObject& title = engine.CreateObject("Title", &content);
            title.AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 300});
            auto& text = title.AddComponent<engine::RichText>();
            text.SetText(ui::WindowsHolder::ClassNameOf<T>());
            text.SetRaycastTarget(false);
            engine::GameObject& close = Box("Close", content, {0, -300}, {300, 120});
            close.AddComponent<engine::Button>();
            close.AddComponent<ui::WindowCloser>();
            engine::GameObject& cross = Box("Cross", content, {250, 350}, {80, 80});
            cross.AddComponent<ui::WindowCloser>();
            Box("Icon", cross, {0, 0}, {40, 40});
            engine::GameObject& action = Box("Action", content, {0, -100}, {300, 120});
            T& window = root.AddComponent<T>();
            engine::Handle<T> handle(&window);
            action.AddComponent<engine::Button>().OnClick().AddListener([handle] {
                if (T* w = handle.Get()) {
                    ++w->actions;
                }
            });
            if (extra) {
                extra(root);
            }
        });
    }

    template <class T> T* Open(bool close_all_other = false, bool minimize = true) {
        return controller->ScreenChange<T>(close_all_other, {}, minimize);
    }

    ui::AbstractWindow* Current() const { return controller->CurrentScreen().Value().Get(); }

    // The lines of one block of the screen dump ("[windows]", "[locker]"), without their indent.
    std::vector<std::string> Block(const std::string& name) { return test_support::DumpBlock(driver, name); }
    std::vector<std::string> Windows() { return Block("windows"); }

    // Runs the statement and returns the messages of the test failures it added, which do not count.
    template <class Fn> std::vector<std::string> FailuresOf(Fn statement) {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            statement();
        }
        std::vector<std::string> messages;
        for (int i = 0; i < results.size(); ++i) {
            messages.push_back(results.GetTestPartResult(i).message());
        }
        return messages;
    }

    bool Logged(const std::string& text) const { return std::find(logs.begin(), logs.end(), text) != logs.end(); }

    // Declared before the engine: components may log while it tears down.
    std::vector<std::string> logs;
    engine::Engine engine;
    test_support::UiDriver driver{engine};
    engine::GameObject* play_button = nullptr;
    int plays = 0;
    core::Locker* locker = nullptr;
    ui::WindowsController* controller = nullptr;
};

} // namespace ui_test
