#pragma once

#include "engine/math_types.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Keys the game reacts to. Escape doubles as the phone's back key.
enum class Key { Escape, Return, Space, Backspace, Tab, UpArrow, DownArrow, LeftArrow, RightArrow };
inline constexpr int KEY_COUNT = 9;
inline constexpr int MOUSE_BUTTON_COUNT = 3;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int finger_id = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;

    bool operator==(const Touch&) const = default;
};

// Pointer, touch and key state for one frame. Nothing reads a device: tests and the headless driver feed it
// through the Press/Release/Set methods, and the frame loop calls BeginFrame() before feeding a new frame.
//
// "Down" and "Up" are edges: true only in the frame the button or key changed. "Held" is the level.
class Input {
public:
    Vector2 PointerPosition() const { return m_pointer_position; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;

    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    const std::vector<Touch>& Touches() const { return m_touches; }
    std::optional<Touch> GetTouch(int index) const;

    bool GetKey(Key key) const { return m_keys_held[Index(key)]; }
    bool GetKeyDown(Key key) const { return m_keys_down[Index(key)]; }
    bool GetKeyUp(Key key) const { return m_keys_up[Index(key)]; }

    // The mouse wheel this frame: y > 0 turned away from the user (towards the start of a list), x sideways.
    Vector2 MouseScrollDelta() const { return m_scroll_delta; }

    // Set by the UI event system each frame when there is one.
    bool IsPointerOverUi() const { return m_pointer_over_ui; }

    // Clears this frame's edges and wheel. Touches that ended or were canceled go away; the rest become Stationary
    // until told they moved, as on a device.
    void BeginFrame();

    void MovePointer(Vector2 position) { m_pointer_position = position; }
    // Moves the pointer and presses the button; a button already held gives no second Down edge.
    void PressPointer(Vector2 position, int button = 0);
    void ReleasePointer(int button = 0);
    void SetTouches(std::vector<Touch> touches) { m_touches = std::move(touches); }
    void PressKey(Key key);
    void ReleaseKey(Key key);
    void SetPointerOverUi(bool over_ui) { m_pointer_over_ui = over_ui; }
    void SetMouseScrollDelta(Vector2 delta) { m_scroll_delta = delta; }
    // The characters typed this frame (UTF-8; "\b" erases one, "\n" submits), read by a focused input field.
    const std::string& InputString() const { return m_input_string; }
    void SetInputString(std::string typed) { m_input_string = std::move(typed); }

private:
    static constexpr size_t Index(Key key) { return static_cast<size_t>(key); }
    static bool ValidButton(int button) { return button >= 0 && button < MOUSE_BUTTON_COUNT; }

    Vector2 m_pointer_position;
    std::array<bool, MOUSE_BUTTON_COUNT> m_buttons_held{};
    std::array<bool, MOUSE_BUTTON_COUNT> m_buttons_down{};
    std::array<bool, MOUSE_BUTTON_COUNT> m_buttons_up{};
    std::vector<Touch> m_touches;
    std::array<bool, KEY_COUNT> m_keys_held{};
    std::array<bool, KEY_COUNT> m_keys_down{};
    std::array<bool, KEY_COUNT> m_keys_up{};
    bool m_pointer_over_ui = false;
    Vector2 m_scroll_delta;
    std::string m_input_string;
};

} // namespace engine
