#pragma once

#include "ui/basic_button.h"

namespace ui_views {

// The button beside the player's nick: opens the window where the player changes it.
class ChangeNameButton : public ui::BasicButton {
public:
    static constexpr const char* TAG = "[ChangeNameButton] ";

protected:
    void OnAwake() override;
};

} // namespace ui_views
