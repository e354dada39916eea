/*
 * Turns the open windows and the input locker into text lines for a UiDriver's screen dump, and
 * reads one such block back out of a dump for assertions. AddWindowServiceDumps hands the driver
 * callbacks that look their service up in the engine whenever they run, so no pointer to a service
 * is kept between dumps. DumpBlock depends on the dump's layout: a "[name]" line, then lines
 * indented by two spaces.
 */
#include "support/window_service_dumps.h"

#include "core/locker.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "support/ui_driver.h"
#include "ui/abstract_window.h"
#include "ui/windows_controller.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace test_support {

namespace {

std::string Quoted(const std::string& text) {
    return fmt::format("\"{}\"", text);
}

std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) {
        // Quoting makes even an empty key add two characters, so joined is empty before the first
        // key alone and no separator is lost.
        joined += (joined.empty() ? "" : ", ") + Quoted(key);
    }
    return joined;
}

} // namespace

std::vector<std::string> WindowStackLines(const ui::WindowsController& controller) {
    std::vector<std::string> lines;
    const auto& stack = controller.OpenWindowsStack();
    const ui::AbstractWindow* current = controller.CurrentScreen().Value().Get();
    // The last element is the top of the stack, so the walk goes backwards.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        const ui::AbstractWindow* window = it->Get();
        // Sorted out before the comparison below: with no current window, current is null too and
        // a destroyed entry would be marked as current.
        if (window == nullptr) {
            lines.emplace_back("(destroyed)");
            continue;
        }
        std::string line = window->ClassName();
        if (window == current) {
            line += " current";
        }
        if (window->IsOpening()) {
            line += " opening";
        }
        if (window->IsClosing()) {
            line += " closing";
        }
        if (window->IsMinimized().Value()) {
            line += " minimised";
        }
        if (!window->CanClose().Value()) {
            line += " cannot close";
        }
        lines.push_back(std::move(line));
    }
    // Checked before the lock and layer lines are added, since those would make the list non-empty
    // and hide that the stack is empty.
    if (lines.empty()) {
        lines.emplace_back("no windows");
    }
    if (!controller.NewWindowsCreationAvailable()) {
        lines.push_back("creation locked by " + Joined(controller.NewWindowsCreationLocks()));
    }
    if (controller.AllHidden().Value()) {
        lines.emplace_back("layer hidden");
    }
    return lines;
}

std::string WindowsBusy(engine::Engine& engine) {
    for (const ui::AbstractWindow* window : engine.FindObjectsOfType<ui::AbstractWindow>(true)) {
        if (window->IsOpening() || window->IsClosing()) {
            return fmt::format("window \"{}\" {}", window->GetGameObject().Name(),
                               window->IsOpening() ? "opening" : "closing");
        }
    }
    return {};
}

std::vector<std::string> DumpBlock(UiDriver& driver, const std::string& name) {
    const std::string dump = driver.ScreenDump();
    std::vector<std::string> lines;
    // The line break belongs to the searched text, so after the jump by its size the position is
    // the start of the block's first line.
    const std::string header = "[" + name + "]\n";
    size_t at = dump.find(header);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no block " << header << "in\n" << dump;
        return lines;
    }
    at += header.size();
    while (at < dump.size() && dump.compare(at, 2, "  ") == 0) {
        const size_t end = dump.find('\n', at);
        // In a dump that starts with "[locker]", the line "  free" begins at 9 and its line break
        // is at 15, so substr(11, 4) gives "free".
        lines.push_back(dump.substr(at + 2, end - at - 2));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> LockerLines(const core::Locker& locker) {
    std::vector<std::string> lines;
    for (const std::string& key : locker.GetAllLocks()) {
        lines.push_back("held " + Quoted(key));
    }
    if (lines.empty()) {
        lines.emplace_back("free");
    }
    return lines;
}

void AddWindowServiceDumps() {
    // The initialiser of a function's static runs on the first call alone, which makes the four
    // registrations inside a one-time step.
    static const bool registered = [] {
        UiDriver::AddGlobalDumpProvider("windows", [](engine::Engine& engine) {
            const auto* controller = engine.FindObjectOfType<ui::WindowsController>(true);
            return controller != nullptr ? WindowStackLines(*controller)
                                         : std::vector<std::string>{"no window service"};
        });
        UiDriver::AddGlobalDumpProvider("locker", [](engine::Engine& engine) {
            const auto* locker = engine.FindObjectOfType<core::Locker>(true);
            return locker != nullptr ? LockerLines(*locker) : std::vector<std::string>{"no locker"};
        });
        UiDriver::AddGlobalBusyCheck(WindowsBusy);
        UiDriver::AddGlobalCoverNote([](const engine::GameObject& cover) {
            const auto* locker = cover.GetComponent<core::Locker>();
            // Covers that are not the locker's overlay get an empty note.
            if (locker == nullptr) {
                return std::string();
            }
            return "the input locker's overlay, held by " + Joined(locker->GetAllLocks());
        });
        return true;
    }();
    (void)registered;
}

} // namespace test_support
