#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/widgets/scroll_rect.h"
#include "ui/basic_button.h"

namespace ui {

// Arrow buttons beside a horizontal scroll view: each is shown only while there is content to reveal on its side,
// moves the content by a fixed step, and content that fits is centred.
class ScrollBtnsController : public engine::Component {
public:
    static constexpr float MOVE_DURATION = 0.3f;
    float _offsetX = 400.0f;

    // Set before the controller wakes.
    void SetParts(engine::ScrollRect* scroll_rect, BasicButton* left, BasicButton* right);
    void OnUpdate(bool is_init);
    void OnValueChange(engine::Vector2 pos);
    void OnLeftBtnClick();
    void OnRightBtnClick();

protected:
    void Awake() override;
    void OnDestroy() override { m_tween.Kill(); }

private:
    void MoveTo(float x);

    engine::Handle<engine::ScrollRect> m_scroll_rect;
    engine::Handle<BasicButton> m_btn_left;
    engine::Handle<BasicButton> m_btn_right;
    engine::Tween m_tween;
};

} // namespace ui
