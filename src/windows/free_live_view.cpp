#include "windows/free_live_view.h"

#include "engine/game_object.h"
#include "foundation/game_hooks.h"

#include <memory>

namespace windows {

void FreeLiveView::SetParts(const Parts& parts) {
    m_user_name = engine::Handle<engine::RichText>(parts.user_name);
    m_desc = engine::Handle<engine::RichText>(parts.desc);
    m_btn_take = engine::Handle<ui::ButtonText>(parts.btn_take);
}

void FreeLiveView::Init(const std::string& user_name, std::function<bool()> on_take) {
    if (engine::RichText* name = m_user_name.Get()) {
        name->SetText(user_name);
    }
    if (engine::RichText* desc = m_desc.Get()) {
        desc->SetText(foundation::Localize(DESC));
    }
    ui::ButtonText* take = m_btn_take.Get();
    if (take == nullptr) {
        return;
    }
    take->SetText(foundation::Localize(TAKE));
    engine::Handle<ui::ButtonText> button(take);
    // The listener removes itself (and every other) from inside its own call: the click list keeps a running
    // listener alive through its call, and the action is held here, so nothing it uses goes away under it. The
    // action may also destroy the row: the button is reached again only through its handle.
    auto action = std::make_shared<std::function<bool()>>(std::move(on_take));
    take->SetOnClick([button, action] {
        const std::shared_ptr<std::function<bool()>> held = action;
        if (!*held || !(*held)()) {
            return;
        }
        if (ui::ButtonText* shown = button.Get()) {
            shown->onClick().RemoveAllListeners();
        }
    });
}

} // namespace windows
