#include "engine/widgets/rect_transform.h"

#include "engine/game_object.h"

namespace engine {

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::Size() const {
    Vector2 parent = ParentSize();
    return {(m_anchor_max.x - m_anchor_min.x) * parent.x + m_size_delta.x,
            (m_anchor_max.y - m_anchor_min.y) * parent.y + m_size_delta.y};
}

engine::Rect RectTransform::Rect() const {
    Vector2 size = Size();
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parent = ParentSize();
    if (axis == RectAxis::Horizontal) {
        m_size_delta.x = size - (m_anchor_max.x - m_anchor_min.x) * parent.x;
    } else {
        m_size_delta.y = size - (m_anchor_max.y - m_anchor_min.y) * parent.y;
    }
}

} // namespace engine
