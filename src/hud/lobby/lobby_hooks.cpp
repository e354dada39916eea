/*
 * Holds the one set of lobby hooks and answers lookups of the player, the game data and the main
 * screen, with null while there is none.
 */
#include "hud/lobby/lobby_hooks.h"

#include "hud/lobby/main_screen.h"
#include "player/player_context.h"
#include "ui_views/views_hooks.h"

namespace hud {

LobbyHooks& Lobby() {
    // Built on the first call and shared by later ones.
    static LobbyHooks hooks;
    return hooks;
}

player::UserData* LobbyUser() {
    player::PlayerContext* context = ui_views::Hooks().player;
    return context != nullptr ? context->CurrentUser() : nullptr;
}

const static_data::StaticData* LobbyStatic() {
    player::PlayerContext* context = ui_views::Hooks().player;
    return context != nullptr ? context->Static() : nullptr;
}

MainScreen* CurrentMainScreen() {
    return MainScreen::Current();
}

} // namespace hud
