#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/rect_transform.h"

namespace engine {

// An on-screen stick of the fixed kind: the background stays where it is and the handle follows the pointer inside
// it. The input is the pointer's offset from the background's centre over the background's radius, at most 1 long;
// below the dead zone it is 0. The handle sits at input x radius x HandleRange.
class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    float HandleRange = 1.0f;
    float DeadZone = 0.0f;
    // The handle is shown only while the stick is held.
    bool HideHandleWhenInactive = false;

    void SetParts(RectTransform* background, RectTransform* handle);
    RectTransform* Background() const { return m_background.Get(); }
    RectTransform* Handle() const { return m_handle.Get(); }
    Vector2 Input() const { return m_input; }
    float Horizontal() const { return m_input.x; }
    float Vertical() const { return m_input.y; }

    void OnPointerDown(PointerEventData& event_data) override;
    void OnDrag(PointerEventData& event_data) override;
    void OnPointerUp(PointerEventData& event_data) override;

protected:
    void Start() override;

private:
    void ShowHandle(bool shown);

    engine::Handle<RectTransform> m_background;
    engine::Handle<RectTransform> m_handle;
    Vector2 m_input{0.0f, 0.0f};
};

} // namespace engine
