/*
 * Holds one on/off value; the start, a click and SetIsOn all go through SetValue, so graphics and
 * listeners follow together.
 */
#include "ui/basic_toggle.h"

#include "engine/game_object.h"
#include "engine/widgets/rich_text.h"

namespace ui {

void BasicToggle::SetGraphics(engine::GameObject* on, engine::GameObject* off) {
    m_graphic_on = on;
    m_graphic_off = off;
}

std::string BasicToggle::Text() const {
    const engine::RichText* text = m_text.Get();
    return text != nullptr ? text->Text() : std::string();
}

void BasicToggle::SetText(const std::string& text) {
    if (engine::RichText* label = m_text.Get()) {
        label->SetText(text);
    }
}

void BasicToggle::SetValue(bool value) {
    m_is_on = value;
    if (engine::GameObject* on = m_graphic_on.Get()) {
        on->SetActive(value);
    }
    if (engine::GameObject* off = m_graphic_off.Get()) {
        off->SetActive(!value);
    }
    m_on_value_changed.Invoke(value);
}

void BasicToggle::Start() {
    if (_addListenerOnStart) {
        // The click event may belong to the engine button, so the listener holds a handle and does
        // nothing once the toggle is gone.
        engine::Handle<BasicToggle> self(this);
        onClick().AddListener([self] {
            if (BasicToggle* toggle = self.Get()) {
                toggle->SetValue(!toggle->m_is_on);
            }
        });
    }
    // Shows the starting state and also tells the listeners added before Start.
    SetValue(m_is_on);
}

} // namespace ui
