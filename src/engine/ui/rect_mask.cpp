/*
 * Works out the part of a box that a mask leaves open, both in the box's own space and on the
 * screen, and tests points against it. Without padding both screen queries go straight to
 * UiGeometry. A process-wide counter records masks coming and going, so a caller can compare two
 * readings to notice a change.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/ui_geometry.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

uint64_t s_version = 1;

} // namespace

uint64_t RectMask::Version() {
    return s_version;
}

RectMask::~RectMask() {
    ++s_version;
}

void RectMask::OnEnable() {
    ++s_version;
}

void RectMask::OnDisable() {
    ++s_version;
}

Rect RectMask::ClipRect(const RectTransform& rect) const {
    const Rect box = rect.Rect();
    // Padding larger than the box gives an empty area, not a negative one: 60 on each side of a
    // 100 wide box leaves 0.
    const float width = std::max(0.0f, box.width - m_padding.left - m_padding.right);
    const float height = std::max(0.0f, box.height - m_padding.bottom - m_padding.top);
    return {box.x + m_padding.left, box.y + m_padding.bottom, width, height};
}

bool RectMask::ContainsScreenPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen) const {
    if (m_padding == RectPadding{}) {
        return UiGeometry::ContainsScreenPoint(rect, canvas, screen);
    }
    const std::optional<Vector2> local = UiGeometry::ScreenToLocalPoint(rect, canvas, screen);
    if (!local) {
        return false;
    }
    const Rect clip = ClipRect(rect);
    // The edges count as inside, so without the size checks an empty area would still hold a point
    // lying exactly on it.
    return clip.width > 0.0f && clip.height > 0.0f && local->x >= clip.XMin() && local->x <= clip.XMax() &&
           local->y >= clip.YMin() && local->y <= clip.YMax();
}

Rect RectMask::ScreenClipRect(const RectTransform& rect, const Canvas* canvas) const {
    const Rect screen = UiGeometry::ScreenRect(rect, canvas);
    if (m_padding == RectPadding{}) {
        return screen;
    }
    const Rect box = rect.Rect();
    // Screen pixels per box unit: a box 200 wide shown 400 pixels wide gives 2, so a left padding
    // of 10 takes 20 pixels. A box without width gets 0, which avoids dividing by zero.
    const float sx = box.width > 0.0f ? screen.width / box.width : 0.0f;
    const float sy = box.height > 0.0f ? screen.height / box.height : 0.0f;
    const float width = std::max(0.0f, screen.width - (m_padding.left + m_padding.right) * sx);
    const float height = std::max(0.0f, screen.height - (m_padding.bottom + m_padding.top) * sy);
    return {screen.x + m_padding.left * sx, screen.y + m_padding.bottom * sy, width, height};
}

} // namespace engine
