/*
 * Binds a click that asks the hooked opener for the change-name window and logs an error when
 * there is no opener or no window comes back.
 */
#include "ui_views/change_name_button.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "ui_views/views_hooks.h"

#include <string>

namespace ui_views {

void ChangeNameButton::OnAwake() {
    ui::BasicButton::OnAwake();
    SetOnClick([] {
        IChangeNameOpener* opener = Hooks().change_name;
        if (opener == nullptr || opener->Of() == nullptr) {
            core::GameLogger::error(std::string(TAG) + "Failed to open the change-name window");
        }
    });
}

} // namespace ui_views
