/*
 * Holds the one ViewsHooks shared by the views, made on first use, and reads the user through it.
 */
#include "ui_views/views_hooks.h"

#include "player/player_context.h"

namespace ui_views {

ViewsHooks& Hooks() {
    static ViewsHooks hooks;
    return hooks;
}

player::UserData* CurrentUser() {
    player::PlayerContext* context = Hooks().player;
    return context != nullptr ? context->CurrentUser() : nullptr;
}

} // namespace ui_views
