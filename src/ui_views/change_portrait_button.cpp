/*
 * Binds a click that asks the hooked opener for the change-portrait window and logs an error when
 * there is no opener or no window comes back.
 */
#include "ui_views/change_portrait_button.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "ui_views/views_hooks.h"

#include <string>

namespace ui_views {

void ChangePortraitButton::OnAwake() {
    ui::BasicButton::OnAwake();
    SetOnClick([] {
        IChangePortraitOpener* opener = Hooks().change_portrait;
        if (opener == nullptr || opener->Of() == nullptr) {
            core::GameLogger::error(std::string(TAG) + "Failed to open the change-portrait window");
        }
    });
}

} // namespace ui_views
