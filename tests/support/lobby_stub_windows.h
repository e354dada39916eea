#pragma once

#include "engine/engine.h"
#include "engine/promise.h"
#include "engine/widgets/rich_text.h"
#include "hud/lobby/lobby_windows.h"
#include "ui/abstract_window.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {
class WindowsController;
}

namespace test_support {

// A stand-in of a game window on the real window base: its title names the class and the arguments it was opened
// with ("UnitInfoWindow(unit 11)"), and its close button closes it. Templates are built in code at the window's row
// of the window table.
class StubWindow : public ui::AbstractWindow {
public:
    void SetTitle(const std::string& title);
    std::string Title() const;
    engine::RichText* TitleText() const { return m_title.Get(); }
    void SetTitleText(engine::RichText* text) { m_title = engine::Handle<engine::RichText>(text); }

private:
    engine::Handle<engine::RichText> m_title;
};

namespace stubs {
class SettingsWindow : public StubWindow {};
class PassWindow : public StubWindow {};
class QuestsWindow : public StubWindow {};
class RecruitWindow : public StubWindow {};
class BuyEnergyWindow : public StubWindow {};
class UnitInfoWindow : public StubWindow {};
class MythicUnitsWindow : public StubWindow {};
// Its "Start" button resolves OnStartHunt and closes the window.
class HuntingWindow : public StubWindow {
public:
    engine::Promise<void> OnStartHunt;
    void StartHunt();
};
} // namespace stubs

// Registers the stub windows' templates (replacing what the engine has at their paths).
void RegisterLobbyStubWindows(engine::Engine& engine);

// Opens the stub windows by ScreenChange (not closing the others, minimising the top one) on the window service
// the function gives, recording each request ("SettingsWindow()", "HuntingWindow(monster 3)"); a refused window
// answers none.
class StubLobbyWindows : public hud::ILobbyWindows {
public:
    explicit StubLobbyWindows(std::function<ui::WindowsController*()> windows) : m_windows(std::move(windows)) {}

    ui::AbstractWindow* SettingsWindow() override;
    ui::AbstractWindow* PassWindow() override;
    ui::AbstractWindow* QuestsWindow() override;
    ui::AbstractWindow* RecruitWindow() override;
    ui::AbstractWindow* BuyEnergyWindow() override;
    hud::HuntingWindowOpen HuntingWindow(const static_data::Monster& monster) override;
    ui::AbstractWindow* UnitInfoWindow(player::UserUnit& unit) override;
    ui::AbstractWindow* MythicUnitsWindow(const static_data::Unit& unit) override;

    const std::vector<std::string>& Requests() const { return m_requests; }

private:
    template <class T> T* Open(const std::string& title);

    std::function<ui::WindowsController*()> m_windows;
    std::vector<std::string> m_requests;
};

} // namespace test_support
