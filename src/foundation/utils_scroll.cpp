/*
 * Moves the content of a scroll view so that a chosen element comes into view, at once or with a
 * tween. The ScrollToElement taking options rebuilds the layout, measures the target in the
 * content's space, works out the aligned position, adds the offsets and limits the result to the
 * scrollable range. The overload taking plain numbers lines up the pivots instead, without that
 * limit. Both end by setting the content's anchored position, directly or through TweenContent,
 * while CenterToItem changes the scroll view's normalized position.
 */
#include "foundation/utils_scroll.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_widget_geometry.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace foundation::Utils {

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;

// The hook is optional: without one, the callers measure the rectangles as they currently stand.
void RebuildLayout(RectTransform& rect) {
    if (const auto& rebuild = Hooks().rebuild_layout) {
        rebuild(rect);
    }
}

// The pivot of one transform in the local axes of another, with z dropped. Differences between two
// such points are in local units, whatever the scale of the space's parents.
Vector2 InSpaceOf(const engine::Transform& space, const engine::Transform& of) {
    return space.InverseTransformPoint(of.Position()).XY();
}

// The content's tween towards a position, alive only while both the scroll view and the content are: whichever goes
// first stops it without completing.
engine::Tweener<Vector2> TweenContent(ScrollRect& scroll_view, RectTransform& content, Vector2 end, float duration,
                                      engine::Ease ease) {
    // Handles rather than references, because the lambdas below run on later frames, when either
    // object may be gone. Both the getter and the setter test them before use.
    engine::Handle<ScrollRect> view(&scroll_view);
    engine::Handle<RectTransform> moved(&content);
    auto tween = content.GetEngine().Tweens().To([moved] { return moved ? moved->AnchoredPosition() : Vector2{}; },
                                                 [view, moved](Vector2 position) {
                                                     if (view && moved) {
                                                         moved->SetAnchoredPosition(position);
                                                     }
                                                 },
                                                 end, duration);
    tween.SetEase(ease).SetLink(content.GetGameObject()).SetTarget(&content);
    // The tween links one object; the scroll view's end is checked after every step. A weak reference, so the
    // tween's own callback does not keep it alive.
    std::weak_ptr<engine::detail::TweenCore> self = tween.Core();
    tween.OnUpdate([view, self] {
        if (!view) {
            if (auto core = self.lock()) {
                engine::Tween(core).Kill();
            }
        }
    });
    return tween;
}

} // namespace

// A missing content or viewport rejects the promise without calling OnScrollComplete. With
// animation the promise is still pending on return and settles only if the tween completes.
engine::Promise<void> ScrollToElement(ScrollRect& scroll_view, RectTransform& target, const ScrollToOptions& options) {
    RectTransform* content = scroll_view.Content();
    RectTransform* viewport = scroll_view.Viewport();
    if (content == nullptr || viewport == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error(
            "InvalidArgument", "[Utils] ScrollToElement: scroll view \"" + scroll_view.Name() + "\" has no content"));
    }
    // Has to come before any measuring: sizes and positions read below would otherwise miss layout
    // changes that are still pending.
    RebuildLayout(*content);

    const engine::Rect viewport_rect = viewport->Rect();
    const engine::Rect content_rect = content->Rect();
    const Vector2 target_position = GetTargetPosition(scroll_view, target);
    Vector2 position =
        CalculateFinalPosition(scroll_view, target_position, target.Rect(), viewport_rect, content_rect, options);
    // The offsets are added before the clamp, so on a scrolling axis they cannot push the content
    // past its ends.
    position += Vector2{options.OffsetX, options.OffsetY};
    position = ClampPosition(position, scroll_view, viewport_rect, content_rect);

    engine::Promise<void> promise;
    // Copied, because the tween may complete after the caller's options object is gone.
    const std::function<void()> on_complete = options.OnScrollComplete;
    if (!options.Animate) {
        content->SetAnchoredPosition(position);
        // The callback runs before the promise resolves, here as in the animated case.
        if (on_complete) {
            on_complete();
        }
        promise.Resolve();
        return promise;
    }
    engine::Handle<ScrollRect> view(&scroll_view);
    engine::Handle<RectTransform> moved(content);
    TweenContent(scroll_view, *content, position, options.AnimationDuration, options.AnimationEase)
        .OnComplete([promise, on_complete, view, moved] {
            // If either object has gone, the callback is skipped and the promise stays unsettled.
            if (!view || !moved) {
                return;
            }
            if (on_complete) {
                on_complete();
            }
            promise.Resolve();
        });
    return promise;
}

void ScrollToElement(ScrollRect& scroll_view, RectTransform& target, float offset_x, float offset_y, bool horizontal,
                     bool vertical, bool animate, float duration) {
    RectTransform* content = scroll_view.Content();
    if (content == nullptr) {
        scroll_view.GetEngine().LogWarning("[Utils] ScrollToElement: scroll view \"" + scroll_view.Name() +
                                           "\" has no content");
        return;
    }
    // As above, the layout has to be up to date before the pivots are read.
    RebuildLayout(*content);
    const engine::Transform& space = scroll_view.GetTransform();
    const Vector2 c = InSpaceOf(space, content->GetTransform());
    const Vector2 t = InSpaceOf(space, target.GetTransform());
    Vector2 position = content->AnchoredPosition();
    if (horizontal && scroll_view.Horizontal()) {
        // Content and target move together, so the difference of their pivots does not depend on
        // the current scroll. With the content at -200 and the target at 50 the position becomes
        // -250, plus the offset. An axis changes only when both the argument and the scroll view
        // allow it.
        position.x = c.x - t.x + offset_x;
    }
    if (vertical && scroll_view.Vertical()) {
        position.y = c.y - t.y + offset_y;
    }
    if (animate) {
        TweenContent(scroll_view, *content, position, duration, engine::Ease::OutQuad);
    } else {
        content->SetAnchoredPosition(position);
    }
}

// Gives the point that CalculateFinalPosition aligns, in the content's local space. Without a
// content it falls back to the target's world position.
Vector2 GetTargetPosition(ScrollRect& scroll_view, RectTransform& target) {
    RectTransform* content = scroll_view.Content();
    if (content == nullptr) {
        return target.GetTransform().Position().XY();
    }
    Vector2 position = InSpaceOf(content->GetTransform(), target.GetTransform());
    if (target.GetGameObject().IsChildOf(content->GetGameObject())) {
        const Vector2 pivot = target.Pivot();
        const Vector2 size = target.Size();
        // Moves from the pivot to the centre of the target: a pivot of (0, 1) with a size of (100,
        // 40) adds (50, -20). CalculateFinalPosition relies on this when it adds or subtracts half
        // the target's size.
        position += Vector2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
    }
    return position;
}

Vector2 CalculateFinalPosition(ScrollRect& scroll_view, Vector2 target_position, engine::Rect target_rect,
                               engine::Rect viewport_rect, engine::Rect content_rect, const ScrollToOptions& options) {
    (void)content_rect;
    RectTransform* content = scroll_view.Content();
    // Starting from the current position leaves an axis that does not scroll where it is.
    Vector2 position = content != nullptr ? content->AnchoredPosition() : Vector2{};
    const float view_w = viewport_rect.width;
    const float view_h = viewport_rect.height;
    const float w = target_rect.width;
    const float h = target_rect.height;
    const float tx = target_position.x;
    const float ty = target_position.y;
    // Start puts the target's leading edge (left, top) on the viewport's, as End does with the trailing edge.
    if (scroll_view.Horizontal()) {
        // The formulas measure from the content's left edge, with position 0 putting that edge on
        // the viewport's left. For a viewport 400 wide and a target 100 wide centred at 250, Start
        // gives -200, Center -50 and End 100, which ClampPosition then brings back to 0.
        switch (options.HorizontalAlignment) {
        case ScrollAlignment::Start:
            position.x = 0.5f * w - tx;
            break;
        case ScrollAlignment::Center:
            position.x = 0.5f * view_w - tx;
            break;
        case ScrollAlignment::End:
            position.x = view_w - tx - 0.5f * w;
            break;
        }
    }
    if (scroll_view.Vertical()) {
        // The same from the top edge, with y pointing up, so targets lie at negative y and
        // scrolling down raises the position. With a height of 400 and a target 100 high at -250,
        // Start gives 200, Center 50 and End -100, again clamped to 0.
        switch (options.VerticalAlignment) {
        case ScrollAlignment::Start:
            position.y = -0.5f * h - ty;
            break;
        case ScrollAlignment::Center:
            position.y = -0.5f * view_h - ty;
            break;
        case ScrollAlignment::End:
            position.y = -ty - view_h + 0.5f * h;
            break;
        }
    }
    return position;
}

// With a viewport of 400 and a content of 1000 on both axes, x stays within [-600, 0] and y within
// [0, 600]. For a content smaller than the viewport, min and max with 0 make both limits 0; this
// also keeps the lower limit from exceeding the upper one, which std::clamp requires.
Vector2 ClampPosition(Vector2 position, ScrollRect& scroll_view, engine::Rect viewport_rect,
                      engine::Rect content_rect) {
    if (scroll_view.Horizontal()) {
        const float low = std::min(viewport_rect.width - content_rect.width, 0.0f);
        position.x = std::clamp(position.x, low, 0.0f);
    }
    if (scroll_view.Vertical()) {
        const float high = std::max(content_rect.height - viewport_rect.height, 0.0f);
        position.y = std::clamp(position.y, 0.0f, high);
    }
    return position;
}

// Works on the layout as it stands, without a rebuild, and jumps without a tween. A missing
// content, viewport or rectangle logs a warning and changes nothing.
void CenterToItem(RectTransform& item, ScrollRect& scroll_view) {
    RectTransform* content = scroll_view.Content();
    RectTransform* viewport = scroll_view.Viewport();
    auto* own_rect = scroll_view.GetComponent<RectTransform>();
    if (content == nullptr || viewport == nullptr || own_rect == nullptr) {
        scroll_view.GetEngine().LogWarning("[Utils] CenterToItem: scroll view \"" + scroll_view.Name() +
                                           "\" has no content or rectangle");
        return;
    }
    const engine::Transform& space = scroll_view.GetTransform();
    const Vector2 i = space.InverseTransformPoint(GetWidgetWorldPoint(item)).XY();
    const Vector2 v = space.InverseTransformPoint(GetWidgetWorldPoint(*viewport)).XY();
    // How far the content has to move for the item's point to meet the viewport's; 0 on an axis
    // that does not scroll.
    const float dx = scroll_view.Horizontal() ? v.x - i.x : 0.0f;
    const float dy = scroll_view.Vertical() ? v.y - i.y : 0.0f;

    // The distance the content can travel, which turns a shift into a share of the normalized
    // position. An item 150 to the right of the viewport's point gives dx = -150; with a range of
    // 600, normalized.x grows by 0.25.
    const Vector2 range = content->Size() - own_rect->Size();
    Vector2 normalized = scroll_view.NormalizedPosition();
    // A content no larger than the scroll view has nothing to scroll on that axis (and would divide by zero).
    if (range.x > 0.0f) {
        normalized.x -= dx / range.x;
    }
    if (range.y > 0.0f) {
        normalized.y -= dy / range.y;
    }
    // Items near an end would ask for a position outside 0 to 1; only the unrestricted movement
    // type lets that through.
    if (scroll_view.MovementType() != engine::ScrollMovementType::Unrestricted) {
        normalized.x = std::clamp(normalized.x, 0.0f, 1.0f);
        normalized.y = std::clamp(normalized.y, 0.0f, 1.0f);
    }
    scroll_view.SetNormalizedPosition(normalized);
}

} // namespace foundation::Utils
