/*
 * Opens a notice that holds the player at an update request: closing is switched off, for the back
 * button too, before the texts are set.
 */
#include "windows/forced_update_window.h"

#include "foundation/game_hooks.h"
#include "windows/window_keys.h"
#include "windows/window_kit.h"
#include "windows/windows_root.h"

namespace windows {

void ForcedUpdateWindow::Of() {
    windows::Of<ForcedUpdateWindow>(true, true, [](ForcedUpdateWindow& window) { window.Init(); });
}

void ForcedUpdateWindow::Init() {
    CanClose().SetValue(false);
    SetCanCloseByBackButton(false);
    Fill(foundation::Localize(keys::UPDATE_GAME_TITLE), foundation::Localize(keys::UPDATE_GAME_DESC),
         foundation::Localize(keys::UPDATE), [] {
             // The root is looked up at the click, not captured; without one the click does
             // nothing.
             if (IWindowsRoot* root = Root()) {
                 root->UpdateBuild();
             }
         });
}

} // namespace windows
