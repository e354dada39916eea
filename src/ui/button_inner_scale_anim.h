#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui/event_handlers.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

class BasicButton;

// Plays the press squash on an inner child instead of the button beside it (whose own press animation it turns
// off), whatever the button's lock and touch state.
class ButtonInnerScaleAnim : public engine::Component,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerEnterHandler {
public:
    float _scaleX = 0.95f;
    float _scaleY = 0.95f;
    void SetInner(engine::RectTransform* inner) { m_inner = inner; }
    engine::GameObject* Inner() const;

    void OnPointerDown(engine::PointerEventData& event_data) override;
    void OnPointerUp(engine::PointerEventData& event_data) override;
    void OnPointerExit(engine::PointerEventData& event_data) override;
    void OnPointerEnter(engine::PointerEventData& event_data) override;
    virtual void OnPressAnimationStart();
    virtual void OnPressAnimationFinished();

protected:
    void Awake() override;

private:
    engine::Handle<engine::RectTransform> m_inner;
    engine::Handle<BasicButton> m_button;
    engine::Sequence m_press_tween;
    engine::Vector3 m_base_scale = engine::Vector3::One();
    bool m_was_pointer_down = false;
    bool m_was_pointer_exit = false;
};

} // namespace ui
