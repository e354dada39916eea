/*
 * Keeps the held state and the one-frame edges of buttons and keys, plus the frame's touches.
 * Press and release methods set an edge only when the held state really changes, and BeginFrame
 * wipes the edges but leaves the held state alone. Invalid button numbers read as false and change
 * no button.
 */
#include "engine/input.h"

namespace engine {

static_assert(static_cast<int>(Key::RightArrow) + 1 == KEY_COUNT, "KEY_COUNT must cover every Key");

bool Input::GetMouseButton(int button) const {
    return ValidButton(button) && m_buttons_held[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) const {
    return ValidButton(button) && m_buttons_down[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) const {
    return ValidButton(button) && m_buttons_up[static_cast<size_t>(button)];
}

// The index is a position in the current touch list, not a finger_id.
std::optional<Touch> Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return std::nullopt;
    }
    return m_touches[static_cast<size_t>(index)];
}

void Input::BeginFrame() {
    m_buttons_down.fill(false);
    m_buttons_up.fill(false);
    m_keys_down.fill(false);
    m_keys_up.fill(false);
    m_scroll_delta = Vector2{};
    m_input_string.clear();
    // Finished touches must go before the loop below, which would otherwise turn them Stationary
    // and keep them alive.
    std::erase_if(m_touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : m_touches) {
        touch.phase = TouchPhase::Stationary;
    }
}

void Input::PressPointer(Vector2 position, int button) {
    // The pointer moves even when the button number is invalid.
    m_pointer_position = position;
    if (!ValidButton(button)) {
        return;
    }
    const auto i = static_cast<size_t>(button);
    if (!m_buttons_held[i]) {
        m_buttons_held[i] = true;
        m_buttons_down[i] = true;
    }
}

void Input::ReleasePointer(int button) {
    if (!ValidButton(button)) {
        return;
    }
    const auto i = static_cast<size_t>(button);
    // A press and release within one frame leaves both edges set and the button no longer held.
    if (m_buttons_held[i]) {
        m_buttons_held[i] = false;
        m_buttons_up[i] = true;
    }
}

void Input::PressKey(Key key) {
    if (!m_keys_held[Index(key)]) {
        m_keys_held[Index(key)] = true;
        m_keys_down[Index(key)] = true;
    }
}

void Input::ReleaseKey(Key key) {
    if (m_keys_held[Index(key)]) {
        m_keys_held[Index(key)] = false;
        m_keys_up[Index(key)] = true;
    }
}

} // namespace engine
