#pragma once

#include "ui/basic_button.h"

namespace ui_views {

// The button on the player's portrait: opens the window where the player picks the avatar and the frame.
class ChangePortraitButton : public ui::BasicButton {
public:
    static constexpr const char* TAG = "[ChangePortraitButton] ";

protected:
    void OnAwake() override;
};

} // namespace ui_views
