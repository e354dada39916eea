#pragma once

namespace core {
class ButtonsDictionary;
}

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
};

// The installed root, or null.
IWindowsRoot* Root();
void SetRoot(IWindowsRoot* root);

// The installed root's window service, or null.
ui::WindowsController* WindowService();

} // namespace windows
