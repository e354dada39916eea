/*
 * Keeps one pointer to the installed root without owning it; SetRoot replaces it, and null clears
 * it for later lookups.
 */
#include "windows/windows_root.h"

namespace windows {

namespace {

IWindowsRoot*& Installed() {
    static IWindowsRoot* root = nullptr;
    return root;
}

} // namespace

IWindowsRoot* Root() {
    return Installed();
}

void SetRoot(IWindowsRoot* root) {
    Installed() = root;
}

ui::WindowsController* WindowService() {
    IWindowsRoot* root = Root();
    return root != nullptr ? root->WindowService() : nullptr;
}

} // namespace windows
