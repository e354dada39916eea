#include "engine/widgets/scroll_rect.h"

#include "engine/engine.h"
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
    if (!(after == before)) {
        m_on_value_changed.Invoke(after);
    }
}

void ScrollRect::LateUpdate() {
    RectTransform* content = m_content.Get();
    if (!content || !m_inertia || m_velocity == Vector2{}) {
        return;
    }
    float dt = GetEngine().Time().unscaled_delta_time;
    if (dt <= 0.0f) {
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

} // namespace engine
