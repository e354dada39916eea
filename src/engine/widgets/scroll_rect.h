#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/callback_list.h"

#include <optional>

namespace engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A scroll view: a content box moved inside a viewport box.
//
// Positions follow the usual layout of a scroll list, whose content is pinned by its top-left
// corner: at anchored position (0, 0) the content's left edge meets the viewport's left edge and
// its top edge the viewport's top edge. On each axis the scrollable range is
// content size - viewport size, or 0 when the content fits. The normalised position is 0 at the
// left / bottom end and 1 at the right / top end:
//     content.x = -normalized.x * range.x
//     content.y = (1 - normalized.y) * range.y
// On an axis whose content fits, the content stays at 0 and the normalised position reads 0 on x
// and 1 on y (the start of the list).
//
// Elastic and Clamped keep the content within the range (elastic does not overshoot, not even while
// dragged); Unrestricted does not. Inertia runs in LateUpdate on unscaled time:
// position += velocity * dt, then velocity *= deceleration_rate ^ dt, stopping below 1 unit/s.
//
// A content moved by anything else (a tween, a snap, SetAnchoredPosition) is reported in the next LateUpdate.
//
// Pointer events: a press stops the movement; a drag moves the content with the pointer (measured in the
// viewport's space from the press, on the enabled axes, so the content stays under the finger), its velocity followed
// frame by frame (blended in at 10 per second) so that inertia carries it on after the release; the wheel moves it by
// ScrollSensitivity() units per wheel unit: y > 0 towards the start of the list (content y down on a vertical
// list; on a list that scrolls only sideways, content x up), x > 0 towards the end of a horizontal list.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // Handles that read null once their object is gone. Without a viewport, the scroll rect's own
    // RectTransform is the viewport.
    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = content; }
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = viewport; }

    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool vertical) { m_vertical = vertical; }
    ScrollMovementType MovementType() const { return m_movement_type; }
    void SetMovementType(ScrollMovementType type) { m_movement_type = type; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool inertia) { m_inertia = inertia; }
    float DecelerationRate() const { return m_deceleration_rate; }
    // Clamped to [0, 1].
    void SetDecelerationRate(float rate);
    Vector2 Velocity() const { return m_velocity; }
    void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = Vector2{}; }

    // Scrollable distance on each axis (never negative).
    Vector2 ScrollRange() const;
    // Zero without a content.
    Vector2 NormalizedPosition() const;
    // Moves the content; notifies when the normalised position changed. Logs a warning and does
    // nothing without a content.
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

    CallbackList<Vector2>& OnValueChanged() { return m_on_value_changed; }

    float ScrollSensitivity() const { return m_scroll_sensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_scroll_sensitivity = sensitivity; }
    bool IsDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& event_data) override;
    void OnBeginDrag(PointerEventData& event_data) override;
    void OnDrag(PointerEventData& event_data) override;
    void OnEndDrag(PointerEventData& event_data) override;
    void OnScroll(PointerEventData& event_data) override;

protected:
    void LateUpdate() override;
    // A drag cut short by disabling ends there, without inertia.
    void OnDisable() override;

private:
    bool KeepsInRange() const { return m_movement_type != ScrollMovementType::Unrestricted; }
    // Moves the content to that anchored position (kept in range when the movement type says so)
    // and notifies on change.
    void MoveContent(RectTransform& content, Vector2 position);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovementType m_movement_type = ScrollMovementType::Elastic;
    bool m_inertia = true;
    float m_deceleration_rate = 0.135f;
    Vector2 m_velocity;
    CallbackList<Vector2> m_on_value_changed;
    float m_scroll_sensitivity = 1.0f;
    bool m_dragging = false;
    Vector2 m_drag_start_pointer;
    Vector2 m_drag_start_content;
    Vector2 m_previous_position;
    // The normalised position last reported; a change found in LateUpdate (the content moved by others) is reported.
    std::optional<Vector2> m_last_notified;
};

} // namespace engine
