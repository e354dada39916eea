/*
 * Squashes an inner child while the pointer is held and puts its scale back on release or exit.
 * The pointer events drive a single sequence, built on the first press and then rewound or
 * replayed; the held flag makes leaving and coming back part of the same press.
 */
#include "ui/button_inner_scale_anim.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/canvas_group.h"
#include "ui/basic_button.h"

namespace ui {

engine::GameObject* ButtonInnerScaleAnim::Inner() const {
    engine::RectTransform* inner = m_inner.Get();
    return inner != nullptr ? &inner->GetGameObject() : nullptr;
}

void ButtonInnerScaleAnim::Awake() {
    m_button = GetComponent<BasicButton>();
    if (BasicButton* button = m_button.Get()) {
        button->NeedAnimateOnClick = false;
    }
    // The resting scale is read once here, so the inner part has to be set before waking. At scale
    // 1 and factor 0.95 a press shrinks it to 0.95.
    if (engine::GameObject* inner = Inner()) {
        m_base_scale = inner->GetTransform().LocalScale();
    }
}

void ButtonInnerScaleAnim::OnPointerDown(engine::PointerEventData& event_data) {
    (void)event_data;
    m_was_pointer_down = true;
    OnPressAnimationStart();
}

void ButtonInnerScaleAnim::OnPointerUp(engine::PointerEventData& event_data) {
    (void)event_data;
    m_was_pointer_down = false;
    m_was_pointer_exit = false;
    const engine::CanvasGroup* group = GetComponentInParent<engine::CanvasGroup>(true);
    if (group == nullptr || group->Interactable()) {
        OnPressAnimationFinished();
    }
}

void ButtonInnerScaleAnim::OnPointerExit(engine::PointerEventData& event_data) {
    (void)event_data;
    if (m_was_pointer_down) {
        m_was_pointer_exit = true;
        OnPressAnimationFinished();
    }
}

void ButtonInnerScaleAnim::OnPointerEnter(engine::PointerEventData& event_data) {
    (void)event_data;
    if (m_was_pointer_down) {
        m_was_pointer_exit = false;
        OnPressAnimationStart();
    }
}

void ButtonInnerScaleAnim::OnPressAnimationStart() {
    m_was_pointer_exit = false;
    engine::GameObject* inner = Inner();
    if (inner == nullptr) {
        return;
    }
    if (m_press_tween.IsActive()) {
        m_press_tween.Restart();
        return;
    }
    m_press_tween = GetEngine().Tweens().CreateSequence();
    m_press_tween.Append(engine::DoScale(inner->GetTransform(),
                                         {m_base_scale.x * _scaleX, m_base_scale.y * _scaleY, m_base_scale.z}, 0.05f));
    // Without auto-kill the finished sequence stays active, so the next press can restart it and a
    // release can rewind it.
    m_press_tween.SetLink(GetGameObject()).SetAutoKill(false);
}

// Plays no tween of its own: going to time 0 restores the starting scale at once, and the pause
// holds it there until the next press.
void ButtonInnerScaleAnim::OnPressAnimationFinished() {
    if (m_press_tween.IsActive()) {
        m_press_tween.Goto(0.0f);
        m_press_tween.Pause();
    }
}

} // namespace ui
