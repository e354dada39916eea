/*
 * Rewrites the placement of rectangles, either by scaling one to fit another or by turning present
 * positions into anchors. SetupAnchors walks the rectangles below its object and hands each to
 * SetupRect, which can also be called alone.
 */
#include "ui/rect_fitter.h"

#include "engine/game_object.h"

#include <algorithm>

namespace ui {

namespace RectFitter {

engine::RectTransform* FitRectTransformScale(engine::RectTransform* target, engine::RectTransform* constraints,
                                             float border) {
    if (target == nullptr || constraints == nullptr) {
        return target;
    }
    const engine::Vector2 bounds = constraints->Size();
    // The border comes off the whole side once, not off both ends: 200 with a border of 20 leaves
    // 180. A side no longer than the border is used in full.
    const float cw = bounds.x > border ? bounds.x - border : bounds.x;
    const float ch = bounds.y > border ? bounds.y - border : bounds.y;
    const engine::Vector2 size = target->Size();
    const float sx = size.x != 0.0f ? cw / size.x : 0.0f;
    const float sy = size.y != 0.0f ? ch / size.y : 0.0f;
    // The smaller factor keeps both sides inside: a 300 by 100 target in 180 by 180 gives 0.6 and
    // 1.8, so 0.6 is used.
    const float s = std::min(sx, sy);
    engine::Transform& transform = target->GetTransform();
    transform.SetLocalScale({s, s, 0.0f});
    const engine::Vector2 pivot = target->Pivot();
    transform.SetLocalPosition({size.x * (pivot.x - 0.5f), size.y * (pivot.y - 0.5f), 0.0f});
    return target;
}

} // namespace RectFitter

void ImageAnchorsScaler::SetupAnchors() {
    if (!m_initialized) {
        m_rect = GetComponent<engine::RectTransform>();
        m_initialized = true;
    }
    for (engine::RectTransform* rect : GetGameObject().GetComponentsInChildren<engine::RectTransform>(true)) {
        if (rect == m_rect.Get() && !includeSelf) {
            continue;
        }
        SetupRect(*rect);
    }
}

void ImageAnchorsScaler::SetupRect(engine::RectTransform& t) {
    engine::RectTransform* parent = t.ParentRect();
    if (parent == nullptr) {
        return;
    }
    const engine::Rect r = t.Rect();
    const engine::Vector3 local = t.GetTransform().LocalPosition();
    const engine::Rect p = parent->Rect();
    if (p.width == 0.0f || p.height == 0.0f) {
        return;
    }
    // Each edge becomes a fraction of the parent. With a parent from -100 to 100, a child from -50
    // to 50 gets anchors 0.25 and 0.75. The rects are read before this point because new anchors
    // change them.
    t.SetAnchorMin({(r.XMin() + local.x - p.XMin()) / p.width, (r.YMin() + local.y - p.YMin()) / p.height});
    t.SetAnchorMax({1.0f - (p.XMax() - (r.XMax() + local.x)) / p.width,
                    1.0f - (p.YMax() - (r.YMax() + local.y)) / p.height});
    // Zero offsets put the edges exactly on the new anchors.
    t.SetOffsetMin({0.0f, 0.0f});
    t.SetOffsetMax({0.0f, 0.0f});
}

} // namespace ui
