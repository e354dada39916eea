/*
 * Turns pointer events on a background rect into a stick vector and moves the handle to match. A
 * press runs the drag code at once, so the input is set before the pointer moves, and a release
 * puts input and handle back to zero.
 */
#include "engine/widgets/joystick.h"

#include "engine/game_object.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

void Joystick::SetParts(RectTransform* background, RectTransform* handle) {
    m_background = engine::Handle<RectTransform>(background);
    m_handle = engine::Handle<RectTransform>(handle);
}

void Joystick::Start() {
    ShowHandle(!HideHandleWhenInactive);
}

void Joystick::ShowHandle(bool shown) {
    if (RectTransform* handle = m_handle.Get()) {
        handle->GetGameObject().SetActive(shown);
    }
}

void Joystick::OnPointerDown(PointerEventData& event_data) {
    ShowHandle(true);
    OnDrag(event_data);
}

void Joystick::OnDrag(PointerEventData& event_data) {
    RectTransform* background = m_background.Get();
    if (background == nullptr) {
        return;
    }
    const std::optional<Vector2> local = UiGeometry::ScreenToLocalPoint(
        *background, UiGeometry::CanvasOf(background->GetGameObject()), event_data.position);
    const engine::Rect box = background->Rect();
    const float radius = std::max(box.width, box.height) / 2.0f;
    // Returning here leaves the last input as it was and avoids dividing by a zero radius.
    if (!local || radius <= 0.0f) {
        return;
    }
    Vector2 input{local->x / radius, local->y / radius};
    const float magnitude = std::sqrt(input.x * input.x + input.y * input.y);
    // With radius 50, a pointer at (60, 80) gives (1.2, 1.6), length 2, which is cut to (0.6,
    // 0.8). At HandleRange 1 the handle then sits at (30, 40).
    if (magnitude > 1.0f) {
        input = {input.x / magnitude, input.y / magnitude};
    }
    m_input = magnitude > DeadZone ? input : Vector2{0.0f, 0.0f};
    if (RectTransform* handle = m_handle.Get()) {
        handle->SetAnchoredPosition({m_input.x * radius * HandleRange, m_input.y * radius * HandleRange});
    }
}

void Joystick::OnPointerUp(PointerEventData&) {
    m_input = {0.0f, 0.0f};
    if (RectTransform* handle = m_handle.Get()) {
        handle->SetAnchoredPosition({0.0f, 0.0f});
    }
    ShowHandle(!HideHandleWhenInactive);
}

} // namespace engine
