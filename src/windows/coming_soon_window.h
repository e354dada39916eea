#pragma once

#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"

namespace windows {

// The placeholder notice of a feature still to come; its button closes it.
class ComingSoonWindow : public ui::AbstractWindow {
public:
    // Null when the window service refused it.
    static engine::Handle<ComingSoonWindow> Of();

    static void RegisterTemplate(engine::Engine& engine);

    struct Parts {
        engine::RichText* title = nullptr;
        engine::RichText* desc = nullptr;
        ui::ButtonText* btn_ok = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init();

    engine::RichText* TitleText() const { return m_title.Get(); }
    engine::RichText* DescText() const { return m_desc.Get(); }
    ui::ButtonText* OkButton() const { return m_btn_ok.Get(); }

private:
    engine::Handle<engine::RichText> m_title;
    engine::Handle<engine::RichText> m_desc;
    engine::Handle<ui::ButtonText> m_btn_ok;
};

} // namespace windows
