#pragma once

#include <string>
#include <vector>

namespace core {
class Locker;
}

namespace engine {
class Engine;
}

namespace ui {
class WindowsController;
}

namespace test_support {

class UiDriver;

// Shows the window service and the input locker in every UiDriver's ScreenDump, as the blocks "[windows]" and
// "[locker]", names the locker's held keys when its overlay is what covers a target, and keeps Settle waiting while
// a window opens or closes (WindowsBusy). Each block reads the first service of its kind in the driver's engine
// (inactive objects included: the locker's overlay is inactive while free). Registers once per process; later calls
// do nothing.
void AddWindowServiceDumps();

// The window stack from the top down, one window a line: its class name and what applies of "current", "opening",
// "closing", "minimised" and "cannot close"; "(destroyed)" for an entry whose window went without closing; "no
// windows" for an empty stack. Then "creation locked by" and the keys when a creation lock is held, and "layer
// hidden" while the windows layer is faded out.
std::vector<std::string> WindowStackLines(const ui::WindowsController& controller);
// "window \"PopupA\" opening" (or "closing") for the first window of the engine that opens or closes, on or off
// the stack; empty when none does.
std::string WindowsBusy(engine::Engine& engine);
// The lines of one block of the driver's screen dump ("windows", "locker"), without their indent; a test failure
// when the dump has no such block.
std::vector<std::string> DumpBlock(UiDriver& driver, const std::string& name);
// "held" and the key (quoted) for every hold in order, or "free".
std::vector<std::string> LockerLines(const core::Locker& locker);

} // namespace test_support
