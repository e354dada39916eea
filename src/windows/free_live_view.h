#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/button_text.h"

#include <functional>
#include <string>

namespace windows {

// A row offering a life another player sent: the sender's name and a take button, which takes the life at most
// once.
class FreeLiveView : public engine::Component {
public:
    static constexpr const char* DESC = "send_you_life";
    static constexpr const char* TAKE = "take";

    struct Parts {
        engine::RichText* user_name = nullptr;
        engine::RichText* desc = nullptr;
        ui::ButtonText* btn_take = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    // on_take answers whether the life was taken; once it has been, the button does nothing more.
    void Init(const std::string& user_name, std::function<bool()> on_take);

private:
    engine::Handle<engine::RichText> m_user_name;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<ui::ButtonText> m_btn_take;
};

} // namespace windows
