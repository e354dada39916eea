#include "ui/pointer_input.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"

#include <array>
#include <utility>

namespace ui::PointerInput {

namespace {

std::function<float(const engine::Input&)>& ScrollSource() {
    static std::function<float(const engine::Input&)> source;
    return source;
}

float Cross(engine::Vector2 a, engine::Vector2 b, engine::Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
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
    return source ? source(input) : 0.0f;
}

void SetScrollDeltaSource(std::function<float(const engine::Input&)> source) {
    ScrollSource() = std::move(source);
}

bool RectContainsScreenPoint(const engine::RectTransform& rect, engine::Vector2 screen_point,
                             const engine::Camera* camera) {
    const engine::Rect box = rect.Rect();
    const engine::Transform& transform = rect.GetTransform();
    const std::array<engine::Vector2, 4> local = {
        engine::Vector2{box.XMin(), box.YMin()},
        engine::Vector2{box.XMin(), box.YMax()},
        engine::Vector2{box.XMax(), box.YMax()},
        engine::Vector2{box.XMax(), box.YMin()},
    };
    std::array<engine::Vector2, 4> screen;
    for (size_t i = 0; i < local.size(); ++i) {
        const engine::Vector3 world = transform.TransformPoint(engine::Vector3(local[i]));
        const engine::Vector3 projected = camera != nullptr ? camera->WorldToScreenPoint(world) : world;
        screen[i] = {projected.x, projected.y};
    }
    // Inside a convex quad: on the same side of every edge (edges included).
    bool any_positive = false;
    bool any_negative = false;
    float area = 0.0f;
    for (size_t i = 0; i < screen.size(); ++i) {
        const engine::Vector2 a = screen[i];
        const engine::Vector2 b = screen[(i + 1) % screen.size()];
        const float side = Cross(a, b, screen_point);
        any_positive = any_positive || side > 0.0f;
        any_negative = any_negative || side < 0.0f;
        area += a.x * b.y - b.x * a.y;
    }
    return area != 0.0f && !(any_positive && any_negative);
}

} // namespace ui::PointerInput
