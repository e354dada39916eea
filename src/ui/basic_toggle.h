#pragma once

#include "engine/object.h"
#include "engine/widgets/callback_list.h"
#include "ui/basic_button.h"

#include <string>

namespace engine {
class RichText;
}

namespace ui {

// An on/off button with a graphic for each state; a click flips it (unless told not to on the template).
class BasicToggle : public BasicButton {
public:
    bool _addListenerOnStart = true;
    void SetGraphics(engine::GameObject* on, engine::GameObject* off);
    void SetTextComponent(engine::RichText* text) { m_text = text; }
    // The starting state, as set on the template.
    void SetInitialValue(bool on) { m_is_on = on; }

    std::string Text() const;
    void SetText(const std::string& text);
    bool IsOn() const { return m_is_on; }
    void SetIsOn(bool value) { SetValue(value); }
    // Applies the graphics and raises OnValueChanged, also when the state does not change.
    void SetValue(bool value);
    engine::CallbackList<bool>& OnValueChanged() { return m_on_value_changed; }

protected:
    void Start() override;

private:
    bool m_is_on = false;
    engine::Handle<engine::GameObject> m_graphic_on;
    engine::Handle<engine::GameObject> m_graphic_off;
    engine::Handle<engine::RichText> m_text;
    engine::CallbackList<bool> m_on_value_changed;
};

} // namespace ui
