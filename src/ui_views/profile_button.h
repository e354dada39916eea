#pragma once

#include "ui/basic_button.h"

namespace ui_views {

// The lobby's button on the player's panel: opens the player's profile window.
class ProfileButton : public ui::BasicButton {
public:
    static constexpr const char* TAG = "[ProfileButton] ";

protected:
    void OnAwake() override;
};

} // namespace ui_views
