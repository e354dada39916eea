/*
 * Assembles simple windows in code and opens them through the real window service, so a test can
 * see which window the lobby asked for and with what. Registration puts one template per stub
 * class at the path the window table gives for that class, and each template builds the same set
 * of pieces around its window component. A lobby request then goes through one shared opening
 * routine, which records it and passes the same text on as the window's title.
 */
#include "support/lobby_stub_windows.h"

#include "engine/game_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "player/user_unit.h"
#include "static_data/monster.h"
#include "static_data/unit.h"
#include "ui/window_closer.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <gtest/gtest.h>

namespace test_support {

namespace {

// Creates a named child with a RectTransform and returns it, so the caller can add its widgets in
// the same expression.
engine::GameObject& Piece(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position) {
    engine::GameObject& object = parent.GetEngine().CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// The path comes from the window table by class name. A class without a row there fails the test
// and registers nothing. The builder captures extra by value because it can run after this
// function has returned.
template <class T> void RegisterStub(engine::Engine& engine, std::function<void(engine::GameObject&, T&)> extra = {}) {
    const std::optional<std::string> path = ui::WindowsHolder::TryGetPath(ui::WindowsHolder::ClassNameOf<T>());
    if (!path) {
        ADD_FAILURE() << "no window row for " << ui::WindowsHolder::ClassNameOf<T>();
        return;
    }
    engine.RegisterTemplate(*path, [extra](engine::GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        root.AddComponent<engine::CanvasGroup>();
        // The shade's anchors sit at the two corners and its size is zero, so it stretches with
        // the root, while the other pieces have fixed sizes.
        engine::GameObject& shade = Piece(root, "Shade", {0, 0}, {0, 0});
        auto& shade_rect = *shade.GetComponent<engine::RectTransform>();
        shade_rect.SetAnchorMin({0, 0});
        shade_rect.SetAnchorMax({1, 1});
        shade.AddComponent<engine::Image>().SetAlpha(0.6f);
        Piece(root, "Content", {800, 900}, {0, 0}).AddComponent<engine::Image>();
        auto& title = Piece(root, "Title", {760, 80}, {0, 380}).AddComponent<engine::RichText>();
        title.SetRaycastTarget(false);
        engine::GameObject& close = Piece(root, "Close", {300, 110}, {0, -380});
        close.AddComponent<engine::Image>();
        close.AddComponent<engine::Button>();
        close.AddComponent<ui::WindowCloser>();
        // The window is added after the pieces and gets its title text at once, so extra runs on a
        // window whose SetTitle already works.
        T& window = root.AddComponent<T>();
        window.SetTitleText(&title);
        if (extra) {
            extra(root, window);
        }
    });
}

} // namespace

// Does nothing when no title text was set or the handle no longer finds it; Title then gives an
// empty string.
void StubWindow::SetTitle(const std::string& title) {
    if (engine::RichText* text = m_title.Get()) {
        text->SetText(title);
    }
}

std::string StubWindow::Title() const {
    const engine::RichText* text = m_title.Get();
    return text != nullptr ? text->Text() : std::string();
}

// A promise that is no longer pending is left alone, so a second call does not resolve it again.
// The promise is resolved before the window closes.
void stubs::HuntingWindow::StartHunt() {
    if (OnStartHunt.IsPending()) {
        OnStartHunt.Resolve();
    }
    Close();
}

void RegisterLobbyStubWindows(engine::Engine& engine) {
    RegisterStub<stubs::SettingsWindow>(engine);
    RegisterStub<stubs::PassWindow>(engine);
    RegisterStub<stubs::QuestsWindow>(engine);
    RegisterStub<stubs::RecruitWindow>(engine);
    RegisterStub<stubs::BuyEnergyWindow>(engine);
    RegisterStub<stubs::UnitInfoWindow>(engine);
    RegisterStub<stubs::MythicUnitsWindow>(engine);
    RegisterStub<stubs::HuntingWindow>(engine, [](engine::GameObject& root, stubs::HuntingWindow& window) {
        // Start sits 160 units above Close, and both are 110 high, which leaves a gap of 50 so
        // neither covers the other.
        engine::GameObject& start = Piece(root, "Start", {300, 110}, {0, -220});
        start.AddComponent<engine::Image>();
        // The listener holds a handle, not a bare pointer, and does nothing once the handle no
        // longer finds the window.
        engine::Handle<stubs::HuntingWindow> handle(&window);
        start.AddComponent<engine::Button>().OnClick().AddListener([handle] {
            if (stubs::HuntingWindow* hunt = handle.Get()) {
                hunt->StartHunt();
            }
        });
    });
}

template <class T> T* StubLobbyWindows::Open(const std::string& title) {
    // Recorded before the window service is looked up, so Requests() also lists requests that
    // opened nothing.
    m_requests.push_back(title);
    ui::WindowsController* windows = m_windows ? m_windows() : nullptr;
    if (windows == nullptr) {
        return nullptr;
    }
    return windows->ScreenChange<T>(false, [title](T& window) { window.SetTitle(title); }, true);
}

ui::AbstractWindow* StubLobbyWindows::SettingsWindow() {
    return Open<stubs::SettingsWindow>("SettingsWindow()");
}
ui::AbstractWindow* StubLobbyWindows::PassWindow() {
    return Open<stubs::PassWindow>("PassWindow()");
}
ui::AbstractWindow* StubLobbyWindows::QuestsWindow() {
    return Open<stubs::QuestsWindow>("QuestsWindow()");
}
ui::AbstractWindow* StubLobbyWindows::RecruitWindow() {
    return Open<stubs::RecruitWindow>("RecruitWindow()");
}
ui::AbstractWindow* StubLobbyWindows::BuyEnergyWindow() {
    return Open<stubs::BuyEnergyWindow>("BuyEnergyWindow()");
}
hud::HuntingWindowOpen StubLobbyWindows::HuntingWindow(const static_data::Monster& monster) {
    stubs::HuntingWindow* window = Open<stubs::HuntingWindow>("HuntingWindow(monster " + std::to_string(monster.Id) + ")");
    // A refused window gives an empty result; otherwise the caller gets the window together with
    // the promise its Start button resolves.
    if (window == nullptr) {
        return {};
    }
    return {window, window->OnStartHunt};
}
ui::AbstractWindow* StubLobbyWindows::UnitInfoWindow(player::UserUnit& unit) {
    return Open<stubs::UnitInfoWindow>("UnitInfoWindow(unit " + std::to_string(unit.Data().Id) + ")");
}
ui::AbstractWindow* StubLobbyWindows::MythicUnitsWindow(const static_data::Unit& unit) {
    return Open<stubs::MythicUnitsWindow>("MythicUnitsWindow(unit " + std::to_string(unit.Id) + ")");
}

} // namespace test_support
