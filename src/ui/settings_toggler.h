#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class RichText;
class Slider;
} // namespace engine

namespace ui {

// The animated on/off switch of the settings screens: a press anywhere on it flips it, the knob slides along the
// slider track and the two knob pictures cross-fade over FADE_DURATION.
class SettingsToggler : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr const char* ON_KEY = "tg_on";
    static constexpr const char* OFF_KEY = "tg_off";

    void SetParts(engine::RichText* caption, engine::RichText* on_off, engine::GameObject* handler_on,
                  engine::GameObject* handler_off, engine::Slider* slider);

    void Init(const std::string& caption, bool value, std::function<void(bool)> on_value_changed);
    void Init(bool value, std::function<void(bool)> on_value_changed);
    // Raises ValueChanged and starts a switch animation; one already running goes on beside it.
    void Set(bool value);
    bool Value() const { return m_value; }
    void SetValueWithoutEvents(bool value) { m_value = value; }
    engine::CallbackList<bool>& ValueChanged() { return m_value_changed; }

    void OnPointerDown(engine::PointerEventData& event_data) override;

private:
    engine::Handle<engine::RichText> m_caption;
    engine::Handle<engine::RichText> m_on_off;
    engine::Handle<engine::GameObject> m_handler_on;
    engine::Handle<engine::GameObject> m_handler_off;
    engine::Handle<engine::Slider> m_slider;
    bool m_value = false;
    engine::CallbackList<bool> m_value_changed;
};

} // namespace ui
