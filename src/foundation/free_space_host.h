#pragma once

namespace foundation {

// What the free-space check needs of the layers above: the settings' switch, the load state and the window.
class FreeSpaceHost {
public:
    virtual ~FreeSpaceHost() = default;

    // The settings' CheckFreeSpace flag; false while no settings record is loaded.
    virtual bool ShouldCheckFreeSpace() const = 0;
    // Whether the game has finished loading.
    virtual bool IsGameLoaded() const = 0;
    // Opens the no-free-space window.
    virtual void OpenNoFreeSpaceWindow() = 0;
};

} // namespace foundation
