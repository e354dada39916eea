/*
 * Carries the steps of a language change over to the root's services, each looked up through Game
 * at the moment of the call. A missing service is never a crash: the void methods skip it, closing
 * windows counts as done, and only Reload reports the gap, by rejecting.
 */
#include "game/game_locale_host.h"

#include "core/locker.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game/hud.h"
#include "network/busy_indicator.h"
#include "player/user_data.h"
#include "player/user_register_data.h"
#include "player/user_settings.h"
#include "ui/windows_controller.h"

namespace game {

// The registration data takes the locale even with no player; the player's own settings take it
// only when both user and settings exist.
void GameLocaleHost::SaveLocaleChoice(const std::string& locale) {
    player::UserRegisterData::SaveLocale(locale);
    player::UserData* user = Game::User();
    if (player::UserSettings* settings = user != nullptr ? user->Settings() : nullptr) {
        settings->SetLangPref(locale);
    }
}

void GameLocaleHost::SendLocaleToServer() {
    if (Game* root = Game::Instance()) {
        player::UserData::SaveLocale(root->PlayerContext());
    }
}

void GameLocaleHost::ShowLoadingOverlay(bool show) {
    IHud* hud = Game::HUD();
    network::IBusyIndicator* loader = hud != nullptr ? hud->Loader() : nullptr;
    if (loader == nullptr) {
        return;
    }
    if (show) {
        loader->Show();
    } else {
        loader->Hide(false);
    }
}

// Locks are held by key, so the unlocking call must pass the same key as the locking one.
void GameLocaleHost::Lock(const std::string& key, bool locked) {
    IHud* hud = Game::HUD();
    core::Locker* locker = hud != nullptr ? hud->Locker() : nullptr;
    if (locker == nullptr) {
        return;
    }
    if (locked) {
        locker->Lock(key);
    } else {
        locker->Unlock(key);
    }
}

// Without a window service there is nothing to close, so the promise is already resolved and a
// chain waiting on it goes on.
engine::Promise<void> GameLocaleHost::CloseAllWindows(const std::string& tag) {
    ui::WindowsController* windows = Game::Windows();
    return windows != nullptr ? windows->CloseAllScreensPromise(tag, false) : engine::Promise<void>::Resolved();
}

engine::Promise<void> GameLocaleHost::Reload() {
    GameReloader* reloader = Game::GetGameReloader();
    return reloader != nullptr ? reloader->Reload(false, false)
                               : engine::Promise<void>::Rejected(engine::Error("Reload", "no reloader"));
}

} // namespace game
