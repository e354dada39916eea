/*
 * Opens the no-free-space notice as an info window that its closer may close, with the close
 * button hidden and other windows left open.
 */
#include "windows/info_screen_extensions.h"

#include "foundation/game_hooks.h"
#include "windows/info_window.h"
#include "windows/window_keys.h"

namespace windows::InfoScreenExtensions {

void OfNoFreeSpace() {
    if (engine::Handle<InfoWindow> window =
            InfoWindow::Of(foundation::Localize(keys::ATTENTION), foundation::Localize(keys::NO_FREE_SPACE), true,
                           false, false, true)) {
        // The handle is empty when the window was refused; there is then nothing to add a button
        // to.
        window->AddButton(core::ButtonPrefab::GreenSquareButtonWithText, foundation::Localize(keys::OK))
            .FinishAddingButtons();
    }
}

} // namespace windows::InfoScreenExtensions
