#pragma once

namespace core {
class ButtonsDictionary;
class Settings;
} // namespace core

namespace engine::sdk {
class IAdConsent;
class IApplication;
class IConsentDialog;
} // namespace engine::sdk

namespace ui {
class WindowsController;
}

namespace windows {

// What the game's windows need of the root object. The root installs one for its life (SetRoot); windows opened
// while none is installed open nothing and say so in the log.
class IWindowsRoot {
public:
    virtual ~IWindowsRoot() = default;

    // The window service; null while there is none.
    virtual ui::WindowsController* WindowService() = 0;
    // The templates of the standard buttons; null while there are none.
    virtual const core::ButtonsDictionary* Buttons() = 0;
    // Whether the texts of the current language have loaded (before, windows show their built-in English).
    virtual bool TextsLoaded() = 0;
    // Opens the app's store page.
    virtual void UpdateBuild() = 0;
    // Ends the application.
    virtual void Quit() = 0;
    // Whether the game runs under one of the phone's social networks.
    virtual bool IsMobileNetwork() = 0;
    // The game-balance settings; null before they are read.
    virtual const core::Settings* Settings() = 0;
    // The phone application's calls (opening a link); null when there are none.
    virtual engine::sdk::IApplication* Application() = 0;
    // The data-protection consent dialog; null when there is none.
    virtual engine::sdk::IConsentDialog* ConsentDialog() = 0;
    // Whether the server lets the player reopen the advert-consent options (the settings' consent button).
    virtual bool ShowConsent() = 0;
    // The ad network's consent service, whose privacy-options form the settings open; null when there is none.
    virtual engine::sdk::IAdConsent* AdConsent() = 0;
};

// The installed root, or null.
IWindowsRoot* Root();
void SetRoot(IWindowsRoot* root);

// The installed root's window service, or null.
ui::WindowsController* WindowService();

} // namespace windows
