/*
 * Answers press, release, position and scroll queries from the input it is given, keeping no
 * pointer state between calls. Presses and releases ask the mouse button first and the first touch
 * second, while the position prefers the touch. The one shared state is the scroll source, which
 * SetScrollDeltaSource replaces and ScrollDelta looks up on each call.
 */
#include "ui/pointer_input.h"

#include "engine/input.h"
#include "engine/ui/ui_geometry.h"

#include <utility>

namespace ui::PointerInput {

namespace {

std::function<float(const engine::Input&)>& ScrollSource() {
    static std::function<float(const engine::Input&)> source;
    return source;
}

} // namespace

bool PressedThisFrame(const engine::Input& input) {
    if (input.GetMouseButtonDown(0)) {
        return true;
    }
    const auto touch = input.GetTouch(0);
    return touch && touch->phase == engine::TouchPhase::Began;
}

bool ReleasedThisFrame(const engine::Input& input) {
    if (input.GetMouseButtonUp(0)) {
        return true;
    }
    const auto touch = input.GetTouch(0);
    // A cancelled touch counts as a release too, so a press that is cut short still reaches its
    // end.
    return touch && (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled);
}

engine::Vector2 Position(const engine::Input& input) {
    if (const auto touch = input.GetTouch(0)) {
        return touch->position;
    }
    return input.PointerPosition();
}

float ScrollDelta(const engine::Input& input) {
    const auto& source = ScrollSource();
    return source ? source(input) : input.MouseScrollDelta().y;
}

void SetScrollDeltaSource(std::function<float(const engine::Input&)> source) {
    ScrollSource() = std::move(source);
}

bool RectContainsScreenPoint(const engine::RectTransform& rect, engine::Vector2 screen_point,
                             const engine::Camera* camera) {
    return engine::UiGeometry::ContainsScreenPointByCamera(rect, camera, screen_point);
}

} // namespace ui::PointerInput
