/*
 * Keeps a horizontally scrolled content and its two arrow buttons in step. A click tweens the
 * content's anchored x by one step, and each value change reported by the scroll view runs
 * OnUpdate, which decides the arrows from the current position. OnUpdate and the click handlers
 * must agree on one range of x: c, half the content's width, is the left end, and c minus the
 * hidden width is the right end.
 */
#include "ui/scroll_btns_controller.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// Halves go to the even neighbour.
float RoundEven(float value) {
    // This relies on the default floating-point rounding mode: 250.5 gives 250 and 251.5 gives
    // 252.
    return std::nearbyint(value);
}

void ShowButton(BasicButton* button, bool shown) {
    if (button != nullptr) {
        button->GetGameObject().SetActive(shown);
    }
}

} // namespace

void ScrollBtnsController::SetParts(engine::ScrollRect* scroll_rect, BasicButton* left, BasicButton* right) {
    m_scroll_rect = scroll_rect;
    m_btn_left = left;
    m_btn_right = right;
}

void ScrollBtnsController::Awake() {
    // Awake only attaches listeners; the content is first placed by OnUpdate(true). The listeners
    // hold a handle because the scroll view and buttons may outlive the controller.
    engine::Handle<ScrollBtnsController> self(this);
    if (engine::ScrollRect* scroll = m_scroll_rect.Get()) {
        scroll->OnValueChanged().AddListener([self](engine::Vector2 pos) {
            if (ScrollBtnsController* controller = self.Get()) {
                controller->OnValueChange(pos);
            }
        });
    }
    if (BasicButton* left = m_btn_left.Get()) {
        left->onClick().AddListener([self] {
            if (ScrollBtnsController* controller = self.Get()) {
                controller->OnLeftBtnClick();
            }
        });
    }
    if (BasicButton* right = m_btn_right.Get()) {
        right->onClick().AddListener([self] {
            if (ScrollBtnsController* controller = self.Get()) {
                controller->OnRightBtnClick();
            }
        });
    }
}

void ScrollBtnsController::OnValueChange(engine::Vector2 pos) {
    (void)pos;
    OnUpdate(false);
}

void ScrollBtnsController::OnUpdate(bool is_init) {
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const float w = viewport->Width();
    const float big_w = content->Width();
    // Both values are rounded so that a small remainder does not keep the left arrow on at the
    // end: x = 499.8 counts as 500 and is no longer below c = 500.
    const float p = RoundEven(content->AnchoredPosition().x);
    const float c = RoundEven(big_w / 2.0f);
    // With a viewport of 600 and content of 1000, c is 500 and x runs from 500 down to 500 - 400 =
    // 100. At 500 only the right arrow shows, at 300 both, at 100 only the left.
    if (w < big_w) {
        scroll->SetHorizontal(true);
        // The first placement moves the content to c, so the arrows are decided for that position.
        const float shown_at = is_init ? c : p;
        if (is_init) {
            content->SetAnchoredPosition({c, content->AnchoredPosition().y});
        }
        ShowButton(m_btn_left.Get(), shown_at < c);
        ShowButton(m_btn_right.Get(), shown_at > c - (big_w - w));
        return;
    }
    // Content of exactly the viewport's width also comes here. It is put back at c on each call,
    // whatever is_init says.
    content->SetAnchoredPosition({c, content->AnchoredPosition().y});
    scroll->SetHorizontal(false);
    ShowButton(m_btn_left.Get(), false);
    ShowButton(m_btn_right.Get(), false);
}

void ScrollBtnsController::MoveTo(float x) {
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    // The tween is kept so that the next click or OnDestroy can kill it.
    m_tween = engine::DoAnchorPosX(*content, x, MOVE_DURATION)
                  .SetLink(GetGameObject());
}

void ScrollBtnsController::OnLeftBtnClick() {
    // A running tween would go on writing x against the new one, so it is killed before the new
    // step is measured from the content's present position.
    m_tween.Kill();
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    const float c = RoundEven(content->Width() / 2.0f);
    // The step is cut at the left end: with c = 500, a click at 300 aims for 700 and gets 500.
    MoveTo(std::min(content->AnchoredPosition().x + _offsetX, c));
}

void ScrollBtnsController::OnRightBtnClick() {
    m_tween.Kill();
    engine::ScrollRect* scroll = m_scroll_rect.Get();
    engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    engine::RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : nullptr;
    if (content == nullptr || viewport == nullptr) {
        return;
    }
    const float c = RoundEven(content->Width() / 2.0f);
    // The step is cut at the right end: with content 1000 and viewport 600, a click at 300 aims
    // for -100 and gets 100.
    MoveTo(std::max(content->AnchoredPosition().x - _offsetX, c - (content->Width() - viewport->Width())));
}

} // namespace ui
