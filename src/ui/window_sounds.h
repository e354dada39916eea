#pragma once

namespace ui {

// The two sounds of the window base: a window opening and a window closing. The root object plugs in the sound
// service; without one windows are silent.
class WindowSounds {
public:
    virtual ~WindowSounds() = default;
    virtual void WinOpen() = 0;
    virtual void WinClose() = 0;
};

} // namespace ui
