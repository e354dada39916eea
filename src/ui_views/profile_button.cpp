/*
 * Binds the button's click to the profile opener, which is looked up at each click; no opener or a
 * null result logs an error.
 */
#include "ui_views/profile_button.h"

#include "core/game_logger.h"
#include "engine/game_object.h"
#include "ui_views/views_hooks.h"

#include <string>

namespace ui_views {

void ProfileButton::OnAwake() {
    SetOnClick([] {
        IProfileOpener* opener = Hooks().profile;
        if (opener == nullptr || opener->Of() == nullptr) {
            core::GameLogger::error(std::string(TAG) + "Failed to open the profile window");
        }
    });
}

} // namespace ui_views
