/*
 * Runs a hint bubble's life: input subscriptions made in Awake call Hide, Show restarts the pop-up
 * tween, and SetPosition moves the bubble to a target and then flips it. Show and Hide share
 * isShowed, the tween and the close promise, which Show creates and the next Hide or Show
 * resolves.
 */
#include "ui/simple_hint_view.h"

#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/utils_timing.h"
#include "ui/observable_utils.h"

namespace ui {

void SimpleHintView::SetPipkas(engine::GameObject* top, engine::GameObject* bot) {
    m_top_pipka = top;
    m_bot_pipka = bot;
}

void SimpleHintView::Awake() {
    // The callbacks hold a handle, not a bare pointer, so one that fires after the hint is
    // destroyed finds null and does nothing.
    engine::Handle<SimpleHintView> self(this);
    auto hide = [self] {
        if (SimpleHintView* hint = self.Get()) {
            hint->Hide();
        }
    };
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        if (CloseOnAnyMouseDown()) {
            engine::AddTo(ObservableUtils::DoWhenMouseDown(*rect, hide), *this);
        }
        const engine::Canvas* canvas = engine::UiGeometry::CanvasOf(GetGameObject());
        engine::AddTo(
            ObservableUtils::DoWhenClickedOutside(*rect, canvas != nullptr ? canvas->EventCamera() : nullptr, hide),
            *this);
        engine::AddTo(ObservableUtils::DoWhenMouseScroll(*rect, [hide](float) { hide(); }), *this);
    }
    OnAwake();
    // A hint already marked as shown, by its template or by OnAwake, stays up.
    if (!isShowed) {
        Hide();
    }
}

void SimpleHintView::OnDestroy() {
    m_show_tween.Kill();
}

engine::Promise<void> SimpleHintView::ClosePromise() const {
    return m_close_promise ? *m_close_promise : engine::Promise<void>::Resolved();
}

void SimpleHintView::Show() {
    isShowed = true;
    engine::GameObject& object = GetGameObject();
    object.SetActive(true);
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    m_show_tween.Kill();
    m_show_tween = engine::DoScale(transform, 1.0f, 0.1f).SetEase(engine::Ease::OutBack).SetLink(object);
    // A Show over a live showing ends the earlier one, so its waiters are released before the
    // promise is replaced. After a Hide the stored promise is already resolved, hence ResolveOnce.
    if (m_close_promise) {
        foundation::Utils::ResolveOnce(*m_close_promise);
    }
    m_close_promise = engine::Promise<void>();
}

void SimpleHintView::Hide() {
    isShowed = false;
    m_show_tween.Kill();
    GetGameObject().SetActive(false);
    if (m_close_promise) {
        foundation::Utils::ResolveOnce(*m_close_promise);
    }
}

void SimpleHintView::SetPosition(engine::Transform& to_transform) {
    GetTransform().SetPosition(to_transform.Position());
    CheckFlip();
}

// The offset is added to the current local position, so a repeated call without a fresh
// SetPosition shifts the bubble again. With an offset of 220, a world y of -1 raises local y by
// 220 and shows the bottom pipka; a y of 0 counts as the upper half and lowers it by 220.
void SimpleHintView::CheckFlip() {
    engine::Transform& transform = GetTransform();
    const bool lower_half = transform.Position().y < 0.0f;
    if (engine::GameObject* top = m_top_pipka.Get()) {
        top->SetActive(!lower_half);
    }
    if (engine::GameObject* bot = m_bot_pipka.Get()) {
        bot->SetActive(lower_half);
    }
    engine::Vector3 local = transform.LocalPosition();
    local.y += lower_half ? static_cast<float>(DELTA_OFFSET_Y()) : -static_cast<float>(DELTA_OFFSET_Y());
    transform.SetLocalPosition(local);
}

} // namespace ui
