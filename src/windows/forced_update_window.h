#pragma once

#include "engine/object.h"
#include "engine/widgets/rich_text.h"
#include "ui/abstract_window.h"
#include "ui/button_text.h"

namespace windows {

// Tells the player the app is too old. It never closes: its button only opens the store page.
class ForcedUpdateWindow : public ui::AbstractWindow {
public:
    // Closes every other window first; opens nothing while the current window may not close.
    static void Of();

    static void RegisterTemplate(engine::Engine& engine);

    struct Parts {
        engine::RichText* attention = nullptr;
        engine::RichText* message = nullptr;
        ui::ButtonText* btn = nullptr;
    };
    // Set on the template.
    void SetParts(const Parts& parts);

    void Init();

    engine::RichText* AttentionText() const { return m_attention.Get(); }
    engine::RichText* MessageText() const { return m_message.Get(); }
    ui::ButtonText* Button() const { return m_btn.Get(); }

private:
    engine::Handle<engine::RichText> m_attention;
    engine::Handle<engine::RichText> m_message;
    engine::Handle<ui::ButtonText> m_btn;
};

} // namespace windows
