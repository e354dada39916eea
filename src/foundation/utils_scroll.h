#pragma once

#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <functional>

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

// Scrolling a scroll view so that an element shows at the start, centre or end of its viewport, and centring it on
// an item. Positions are the content's anchored position (engine::ScrollRect: at (0, 0) the content's top-left corner
// meets the viewport's).
namespace foundation::Utils {

enum class ScrollAlignment { Start = 0, Center = 1, End = 2 };

struct ScrollToOptions {
    // Tween the content there instead of jumping.
    bool Animate = false;
    float AnimationDuration = 0.3f;
    engine::Ease AnimationEase = engine::Ease::OutQuad;
    // Added to the aligned position before it is kept in range.
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    ScrollAlignment HorizontalAlignment = ScrollAlignment::Start;
    ScrollAlignment VerticalAlignment = ScrollAlignment::Start;
    // Called once the content is there, before the promise resolves.
    std::function<void()> OnScrollComplete;
};

// Moves the content so that target is aligned as the options say (offsets added, kept in range by ClampPosition).
// Without Animate it moves at once and the promise is already resolved; with it the content is tweened and the promise
// resolves at the end, and never settles when the scroll view or the content is destroyed first. Rejects a scroll
// view without content.
engine::Promise<void> ScrollToElement(engine::ScrollRect& scroll_view, engine::RectTransform& target,
                                      const ScrollToOptions& options = {});
// The older form: moves the content by the offset between the content's and the target's positions in the scroll
// view's space, plus the offsets, on the axes asked for that the view scrolls; not kept in range, no promise. The
// first offset has no default so that a call with the scroll view and the target alone takes the form above.
void ScrollToElement(engine::ScrollRect& scroll_view, engine::RectTransform& target, float offset_x,
                     float offset_y = 0.0f, bool horizontal = true, bool vertical = true, bool animate = false,
                     float duration = 0.3f);

// The target's centre in the content's space when it lies inside the content, else its pivot point there.
engine::Vector2 GetTargetPosition(engine::ScrollRect& scroll_view, engine::RectTransform& target);

// The content position that puts the target at the alignments, on the axes the view scrolls; the current anchored
// position on the others.
engine::Vector2 CalculateFinalPosition(engine::ScrollRect& scroll_view, engine::Vector2 target_position,
                                       engine::Rect target_rect, engine::Rect viewport_rect, engine::Rect content_rect,
                                       const ScrollToOptions& options);

// Keeps a content position within the scrollable range on the axes the view scrolls: x in [min(W - Cw, 0), 0] and y
// in [0, max(Ch - H, 0)], with W, H the viewport's size and Cw, Ch the content's.
engine::Vector2 ClampPosition(engine::Vector2 position, engine::ScrollRect& scroll_view, engine::Rect viewport_rect,
                              engine::Rect content_rect);

// Sets the normalised position so that the item's centre comes to the viewport's centre, kept in [0, 1] unless the
// movement is unrestricted. An axis on which the content is no larger than the scroll view has nothing to scroll
// and keeps its position.
void CenterToItem(engine::RectTransform& item, engine::ScrollRect& scroll_view);

} // namespace foundation::Utils
