#pragma once

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/raycast_result.h"

#include <vector>

namespace engine {

enum class PointerButton { Left, Right, Middle };

// What the event system knows about one pointer (the mouse, or one finger) in the frame an event is sent.
// Handlers may read it and set `used`; the event system owns it and keeps it from frame to frame.
struct PointerEventData {
    // The mouse's left button; touches use their finger id (0 and up).
    static constexpr int MOUSE_POINTER_ID = -1;

    int pointer_id = MOUSE_POINTER_ID;
    PointerButton button = PointerButton::Left;
    // Screen pixels from the lower-left corner.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 press_position;
    // The wheel this frame (y > 0: turned away from the user, towards the start of a list).
    Vector2 scroll_delta;

    // The top-most element under the pointer this frame, and the objects it is inside (it and its ancestors).
    Handle<GameObject> pointer_enter;
    std::vector<Handle<GameObject>> hovered;
    // While pressed: what took the pointer-down (or, when nothing did, the click handler), what the press hit,
    // what would take the click, and what takes the drag.
    Handle<GameObject> pointer_press;
    Handle<GameObject> raw_pointer_press;
    Handle<GameObject> pointer_click;
    Handle<GameObject> pointer_drag;
    RaycastResult current_raycast;
    RaycastResult press_raycast;

    bool pressed = false;
    // Cleared once the pointer moves past the drag threshold: a drag is never a click.
    bool eligible_for_click = false;
    bool dragging = false;
    // False: the drag starts with the first movement instead of past the threshold.
    bool use_drag_threshold = true;
    // 1 for a single press; counts up while presses on the same object come within 0.3 s.
    int click_count = 0;
    // Unscaled time and object of the last press.
    double click_time = 0.0;
    Handle<GameObject> last_press;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scroll_delta.SqrMagnitude() > 0.0f; }
};

} // namespace engine
