/*
 * Turns a press, a move and a release at a screen point into mouse or touch input, depending on
 * the kind chosen. Each call feeds one step to the Input object, so a tap is PressAt then
 * ReleaseAt, and a drag has MoveTo calls between them. ScreenCenter gives the point to aim at for
 * an object.
 */
#include "engine/ui/pointer_press.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

namespace {

constexpr int TOUCH_FINGER = 0;

} // namespace

void PointerPress::PressAt(Vector2 point) {
    if (m_kind == Kind::Mouse) {
        m_input.PressPointer(point);
    } else {
        m_input.SetTouches({{TOUCH_FINGER, point, TouchPhase::Began}});
    }
}

void PointerPress::MoveTo(Vector2 point) {
    if (m_kind == Kind::Mouse) {
        m_input.MovePointer(point);
    } else {
        m_input.SetTouches({{TOUCH_FINGER, point, TouchPhase::Moved}});
    }
}

void PointerPress::ReleaseAt(Vector2 point) {
    if (m_kind == Kind::Mouse) {
        // ReleasePointer takes no point, so the move must come first for the release to land here.
        m_input.MovePointer(point);
        m_input.ReleasePointer();
    } else {
        m_input.SetTouches({{TOUCH_FINGER, point, TouchPhase::Ended}});
    }
}

std::optional<Vector2> PointerPress::ScreenCenter(const GameObject& object) {
    Canvas::ForceUpdateCanvases(object.GetEngine());
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    return UiGeometry::ScreenCenter(*rect, UiGeometry::CanvasOf(object));
}

} // namespace engine
