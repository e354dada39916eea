#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

#include <cstdint>

namespace engine {

class Canvas;
class RectTransform;

// Insets of a mask's clipping area from its box, in the box's own units.
struct RectPadding {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    bool operator==(const RectPadding&) const = default;
};

// Clips its object's subtree to its object's RectTransform, less the padding: outside that area nothing under it
// takes taps or counts as shown (a scroll view's viewport carries one, so rows scrolled out of view are out of
// reach). Disabled masks clip nothing.
class RectMask : public Component {
public:
    const RectPadding& Padding() const { return m_padding; }
    void SetPadding(RectPadding padding) { m_padding = padding; }

    // The clipping area in the box's own space (origin at the pivot); empty where the padding covers it all.
    Rect ClipRect(const RectTransform& rect) const;
    // Whether the screen point falls inside the clipping area of the box drawn by that canvas.
    bool ContainsScreenPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen) const;
    // The clipping area on the screen (the box's screen rectangle shrunk by the padding at the box's screen scale).
    Rect ScreenClipRect(const RectTransform& rect, const Canvas* canvas) const;
    // Goes up whenever a mask comes, goes, is enabled or disabled.
    static uint64_t Version();

    ~RectMask() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RectPadding m_padding;
};

} // namespace engine
