#include "engine/widgets/scroll_rect.h"

#include "engine/engine.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float STOP_SPEED = 1.0f;
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = m_viewport.Get()) {
        return viewport;
    }
    return GetComponent<RectTransform>();
}

void ScrollRect::SetDecelerationRate(float rate) {
    m_deceleration_rate = std::isnan(rate) ? 0.0f : std::clamp(rate, 0.0f, 1.0f);
}

Vector2 ScrollRect::ScrollRange() const {
    RectTransform* content = m_content.Get();
    if (!content) {
        return {};
    }
    RectTransform* viewport = Viewport();
    Vector2 view = viewport ? viewport->Size() : Vector2{};
    Vector2 size = content->Size();
    return {std::max(0.0f, size.x - view.x), std::max(0.0f, size.y - view.y)};
}

Vector2 ScrollRect::NormalizedPosition() const {
    RectTransform* content = m_content.Get();
    if (!content) {
        return {};
    }
    Vector2 range = ScrollRange();
    Vector2 at = content->AnchoredPosition();
    float x = range.x > 0.0f ? -at.x / range.x : 0.0f;
    float y = range.y > 0.0f ? 1.0f - at.y / range.y : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    RectTransform* content = m_content.Get();
    if (!content) {
        GetEngine().LogWarning("[ScrollRect] \"" + Name() + "\" has no content to scroll");
        return;
    }
    if (std::isnan(position.x) || std::isnan(position.y)) {
        GetEngine().LogWarning("[ScrollRect] NaN position refused on \"" + Name() + "\"");
        return;
    }
    Vector2 range = ScrollRange();
    MoveContent(*content, {-position.x * range.x, (1.0f - position.y) * range.y});
}

void ScrollRect::MoveContent(RectTransform& content, Vector2 position) {
    Vector2 range = ScrollRange();
    if (KeepsInRange()) {
        position.x = std::clamp(position.x, -range.x, 0.0f);
        position.y = std::clamp(position.y, 0.0f, range.y);
    }
    Vector2 before = NormalizedPosition();
    content.SetAnchoredPosition(position);
    Vector2 after = NormalizedPosition();
    m_last_notified = after;
    if (!(after == before)) {
        m_on_value_changed.Invoke(after);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content) {
        return;
    }
    // A content moved by someone else (a tween, a snap) is a scroll movement too.
    const Vector2 normalized = NormalizedPosition();
    if (!m_last_notified) {
        m_last_notified = normalized;
    } else if (!(*m_last_notified == normalized)) {
        m_last_notified = normalized;
        m_on_value_changed.Invoke(normalized);
    }
    float dt = GetEngine().Time().unscaled_delta_time;
    if (m_dragging) {
        const Vector2 position = content->AnchoredPosition();
        if (m_inertia && dt > 0.0f) {
            m_velocity = Vector2::Lerp(m_velocity, (position - m_previous_position) / dt, std::min(1.0f, dt * 10.0f));
        }
        m_previous_position = position;
        return;
    }
    if (!m_inertia || m_velocity == Vector2{} || dt <= 0.0f) {
        return;
    }
    if (!m_horizontal) {
        m_velocity.x = 0.0f;
    }
    if (!m_vertical) {
        m_velocity.y = 0.0f;
    }
    Vector2 range = ScrollRange();
    Vector2 target = content->AnchoredPosition() + m_velocity * dt;
    if (KeepsInRange()) {
        // Hitting an end stops the movement on that axis.
        if (target.x < -range.x || target.x > 0.0f) {
            m_velocity.x = 0.0f;
        }
        if (target.y < 0.0f || target.y > range.y) {
            m_velocity.y = 0.0f;
        }
    }
    float decay = std::pow(m_deceleration_rate, dt);
    m_velocity = m_velocity * decay;
    if (std::fabs(m_velocity.x) < STOP_SPEED) {
        m_velocity.x = 0.0f;
    }
    if (std::fabs(m_velocity.y) < STOP_SPEED) {
        m_velocity.y = 0.0f;
    }
    MoveContent(*content, target);
}

namespace {

bool LeftButton(const PointerEventData& event_data) {
    return event_data.button == PointerButton::Left;
}

} // namespace

void ScrollRect::OnDisable() {
    if (m_dragging) {
        m_dragging = false;
        StopMovement();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event_data) {
    if (LeftButton(event_data)) {
        StopMovement();
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& event_data) {
    RectTransform* content = m_content.Get();
    RectTransform* viewport = Viewport();
    if (!LeftButton(event_data) || !content || !viewport) {
        return;
    }
    // From the press, not from where the drag threshold was crossed: the content stays under the finger.
    const std::optional<Vector2> pointer = UiGeometry::ScreenToLocalPoint(
        *viewport, UiGeometry::CanvasOf(viewport->GetGameObject()), event_data.press_position);
    if (!pointer) {
        return;
    }
    m_dragging = true;
    m_drag_start_pointer = *pointer;
    m_drag_start_content = content->AnchoredPosition();
    m_previous_position = m_drag_start_content;
    StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& event_data) {
    RectTransform* content = m_content.Get();
    RectTransform* viewport = Viewport();
    if (!m_dragging || !LeftButton(event_data) || !content || !viewport) {
        return;
    }
    const std::optional<Vector2> pointer =
        UiGeometry::ScreenToLocalPoint(*viewport, UiGeometry::CanvasOf(viewport->GetGameObject()), event_data.position);
    if (!pointer) {
        return;
    }
    Vector2 position = m_drag_start_content + (*pointer - m_drag_start_pointer);
    if (!m_horizontal) {
        position.x = m_drag_start_content.x;
    }
    if (!m_vertical) {
        position.y = m_drag_start_content.y;
    }
    MoveContent(*content, position);
}

void ScrollRect::OnEndDrag(PointerEventData& event_data) {
    if (!LeftButton(event_data)) {
        return;
    }
    m_dragging = false;
    if (!m_inertia) {
        StopMovement();
    }
}

void ScrollRect::OnScroll(PointerEventData& event_data) {
    RectTransform* content = m_content.Get();
    if (!content || (!m_horizontal && !m_vertical)) {
        return;
    }
    const Vector2 wheel = event_data.scroll_delta;
    // Towards the start of a list is content y down on a vertical list and content x up on a horizontal one.
    Vector2 move{m_horizontal ? -wheel.x : 0.0f, m_vertical ? -wheel.y : 0.0f};
    if (m_horizontal && !m_vertical) {
        move.x += wheel.y;
    }
    if (move == Vector2{}) {
        return;
    }
    StopMovement();
    MoveContent(*content, content->AnchoredPosition() + move * m_scroll_sensitivity);
}

} // namespace engine
