#pragma once

namespace ui {

// What the window service asks of the game's input locker: whether input is blocked now. The root object plugs in
// the real locker once the HUD has created it; until then windows see no locker at all.
class InputLocker {
public:
    virtual ~InputLocker() = default;
    virtual bool IsLocked() const = 0;
};

} // namespace ui
