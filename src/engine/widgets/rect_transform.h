#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

// The layout box of a UI object, kept beside its Transform.
//
// Anchors are fractions of the parent box; the pivot is a fraction of this box. The size is
//     size = (anchor_max - anchor_min) * parent_size + size_delta
// where parent_size is the size of the parent object's RectTransform, or zero when the parent has
// none (then the size is the size delta alone). Rect() is that box in this object's own space,
// whose origin is the pivot:
//     rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}
// The anchored position is where the pivot sits relative to the anchors' reference point; it does
// not change the size.
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return m_anchor_min; }
    void SetAnchorMin(Vector2 anchor) { m_anchor_min = anchor; }
    Vector2 AnchorMax() const { return m_anchor_max; }
    void SetAnchorMax(Vector2 anchor) { m_anchor_max = anchor; }
    Vector2 Pivot() const { return m_pivot; }
    void SetPivot(Vector2 pivot) { m_pivot = pivot; }
    Vector2 AnchoredPosition() const { return m_anchored_position; }
    void SetAnchoredPosition(Vector2 position) { m_anchored_position = position; }
    Vector2 SizeDelta() const { return m_size_delta; }
    void SetSizeDelta(Vector2 size_delta) { m_size_delta = size_delta; }

    // The RectTransform of the parent object, if it has one.
    RectTransform* ParentRect() const;

    engine::Rect Rect() const;
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }

    // Sets the size delta on one axis so that the box gets that size with its current anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

private:
    Vector2 ParentSize() const;

    Vector2 m_anchor_min{0.5f, 0.5f};
    Vector2 m_anchor_max{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchored_position;
    Vector2 m_size_delta{100.0f, 100.0f};
};

} // namespace engine
