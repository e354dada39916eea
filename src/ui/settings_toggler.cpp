/*
 * Keeps the on/off value and brings listeners, label and animation in line with it. Init and a
 * press both end in Set, which stores the value, informs the listeners, starts the tween and
 * changes the label, in that order. SetParts should come first, as missing parts are skipped
 * silently.
 */
#include "ui/settings_toggler.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/slider.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_looks.h"

#include <memory>

namespace ui {

void SettingsToggler::SetParts(engine::RichText* caption, engine::RichText* on_off, engine::GameObject* handler_on,
                               engine::GameObject* handler_off, engine::Slider* slider) {
    m_caption = caption;
    m_on_off = on_off;
    m_handler_on = handler_on;
    m_handler_off = handler_off;
    m_slider = slider;
}

void SettingsToggler::Init(const std::string& caption, bool value, std::function<void(bool)> on_value_changed) {
    if (engine::RichText* text = m_caption.Get()) {
        text->SetText(caption);
    }
    Init(value, std::move(on_value_changed));
}

void SettingsToggler::Init(bool value, std::function<void(bool)> on_value_changed) {
    // Also removes listeners added through ValueChanged, so anything extra must be added after
    // Init. The new callback is called during Init with the starting value, because Set raises the
    // event.
    m_value_changed.RemoveAllListeners();
    m_value_changed.AddListener(std::move(on_value_changed));
    Set(value);
}

void SettingsToggler::Set(bool value) {
    // Stored before the event, so a listener that reads Value already gets the new state.
    m_value = value;
    if (m_value_changed.ListenerCount() > 0) {
        m_value_changed.Invoke(value);
    }
    // Starts at the end opposite to the new value and is shared by the getter and setter, which
    // outlive this call. Switching on runs from 0 to 1: at 0.25 the slider is at 0.25, the on
    // picture has alpha 0.25 and the off picture 0.75.
    auto progress = std::make_shared<float>(value ? 0.0f : 1.0f);
    engine::Handle<engine::Slider> slider = m_slider;
    engine::Handle<engine::GameObject> on = m_handler_on;
    engine::Handle<engine::GameObject> off = m_handler_off;
    GetEngine()
        .Tweens()
        .To([progress] { return *progress; },
            [progress, slider, on, off](float p) {
                *progress = p;
                if (engine::Slider* track = slider.Get()) {
                    track->SetValue(p);
                }
                if (engine::GameObject* knob = on.Get()) {
                    foundation::Utils::SetAlpha(*knob, p);
                }
                if (engine::GameObject* knob = off.Get()) {
                    foundation::Utils::SetAlpha(*knob, 1.0f - p);
                }
            },
            value ? 1.0f : 0.0f, FADE_DURATION)
        .SetLink(GetGameObject());
    if (engine::RichText* text = m_on_off.Get()) {
        text->SetText(foundation::Localize(value ? ON_KEY : OFF_KEY));
    }
}

void SettingsToggler::OnPointerDown(engine::PointerEventData& event_data) {
    (void)event_data;
    Set(!m_value);
}

} // namespace ui
