/*
 * Opens a localized notice for a feature that is not there yet; the window kit runs Init on the
 * new window, which sets the texts and a button that closes it.
 */
#include "windows/coming_soon_window.h"

#include "foundation/game_hooks.h"
#include "windows/window_keys.h"
#include "windows/window_kit.h"

namespace windows {

engine::Handle<ComingSoonWindow> ComingSoonWindow::Of() {
    return windows::Of<ComingSoonWindow>(false, true, [](ComingSoonWindow& window) { window.Init(); });
}

void ComingSoonWindow::Init() {
    // The click reaches the window through a handle, so a window already gone is skipped.
    engine::Handle<ComingSoonWindow> self(this);
    Fill(foundation::Localize(keys::COMING_SOON_TITLE), foundation::Localize(keys::COMING_SOON_DESC), keys::FALLBACK_OK,
         [self] {
             if (ComingSoonWindow* window = self.Get()) {
                 window->Close();
             }
         });
}

} // namespace windows
