#pragma once

#include "static_data/game_localization.h"

namespace game {

// A language change carried out on the root's services: the stored choice, the player-name request with the new
// language, the HUD's loader and input lock, the window service's close of every window, and the reload.
class GameLocaleHost : public static_data::LocaleChangeHost {
public:
    void SaveLocaleChoice(const std::string& locale) override;
    void SendLocaleToServer() override;
    void ShowLoadingOverlay(bool show) override;
    void Lock(const std::string& key, bool locked) override;
    engine::Promise<void> CloseAllWindows(const std::string& tag) override;
    engine::Promise<void> Reload() override;
};

} // namespace game
