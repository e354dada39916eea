/*
 * Turns pointer events into clicks and adds press animation, sound, locking, fading and double
 * clicks. A press runs from OnPointerDown to OnPointerUp, which drops releases outside the button,
 * drags and untouchable states before it plays the sound and, without an engine button, invokes
 * the button's own click list. Double clicks are built on the click list through an observable,
 * with a delayed call standing for the open time window. Scale animations multiply the scale saved
 * in Awake, so Awake has to run before them; select, blink and grow share one current tween.
 */
#include "ui/basic_button.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_effects.h"
#include "foundation/utils_looks.h"
#include "ui/floating_text.h"

#include <memory>
#include <utility>

namespace ui {

namespace {

// Turns raw pointers into handles, so objects destroyed later are skipped by SetLock instead of
// being touched.
std::vector<engine::Handle<engine::GameObject>> Handles(const std::vector<engine::GameObject*>& objects) {
    std::vector<engine::Handle<engine::GameObject>> handles;
    handles.reserve(objects.size());
    for (engine::GameObject* object : objects) {
        handles.emplace_back(object);
    }
    return handles;
}

} // namespace

void BasicButton::SetItemDropLocalPos(engine::Transform* target) {
    // The owning game object is kept, not the transform. Once it is gone, GetPositionGlobal falls
    // back to the button's own position.
    m_item_drop_local_pos = target != nullptr ? &target->Owner() : nullptr;
}

void BasicButton::SetEnabledObjects(std::vector<engine::GameObject*> objects) {
    m_enabled = Handles(objects);
}

void BasicButton::SetDisabledObjects(std::vector<engine::GameObject*> objects) {
    m_disabled = Handles(objects);
}

engine::CallbackList<>& BasicButton::onClick() {
    // Listeners go to the engine button's list when there is one, otherwise to the list
    // OnPointerUp invokes. Callers should come through here, so that adding and removing reach the
    // same list.
    if (engine::Button* button = m_button.Get()) {
        return button->OnClick();
    }
    return m_own_click;
}

engine::RectTransform* BasicButton::RectTransform() {
    // Looked up on demand as well as in Awake, so it also works for a call made before Awake.
    if (!m_rect) {
        m_rect = GetComponent<engine::RectTransform>();
    }
    return m_rect.Get();
}

void BasicButton::SetTouchable(bool touchable) {
    m_touchable = touchable;
    // The engine button has its own interactable state, which has to follow m_touchable or the two
    // would disagree on whether a click counts.
    if (engine::Button* button = m_button.Get()) {
        button->SetInteractable(touchable);
    }
}

void BasicButton::SetIsVisible(bool visible) {
    m_is_visible = visible;
    AppearDisappear(visible, false, 0.25f);
}

void BasicButton::ReplaceHandler(engine::CallbackList<>& list, std::function<void()> callback) {
    list.RemoveAllListeners();
    list.AddListener(std::move(callback));
}

void BasicButton::SetOnDownCallback(std::function<void()> callback) {
    ReplaceHandler(m_on_down, std::move(callback));
}

void BasicButton::SetOnUpCallback(std::function<void()> callback) {
    ReplaceHandler(m_on_up, std::move(callback));
}

void BasicButton::PlaySoundClick() {
    // A sound set on this button replaces the game-wide click hook; the two do not both play.
    if (m_sound_click) {
        m_sound_click();
        return;
    }
    if (const auto& play = foundation::Hooks().play_button_click) {
        play();
    }
}

void BasicButton::SetOnClick(std::function<void()> on_click) {
    engine::CallbackList<>& click = onClick();
    // Clears every click listener, including the one a double-click subscription added, so single
    // and double click set-ups replace each other.
    click.RemoveAllListeners();
    click.AddListener([on_click = std::move(on_click)] {
        // An empty function is accepted and makes the click do nothing; calling it unchecked would
        // throw.
        if (on_click) {
            on_click();
        }
    });
}

// --- creation and end ---

void BasicButton::Awake() {
    if (!m_button) {
        m_button = GetComponent<engine::Button>();
    }
    m_rect = GetComponent<engine::RectTransform>();
    // The reference for the scale animations and SetBaseScale. It is read before any of them has
    // changed the scale, otherwise a squashed size would become the normal one.
    m_base_scale = GetTransform().LocalScale();
    m_group = GetComponent<engine::CanvasGroup>();
    if (engine::ParticleSystem* effect = m_effect.Get()) {
        effect->GetGameObject().SetActive(false);
    }
    if (engine::ParticleSystem* drop = m_drop_particles.Get()) {
        drop->GetGameObject().SetActive(false);
        drop->Stop();
    }
    // Runs last, so the cached components and the base scale are ready for it.
    OnAwake();
}

void BasicButton::OnDisable() {
    SetEffect(false);
}

void BasicButton::OnDestroy() {
    OnButtonDestroyed();
}

void BasicButton::OnButtonDestroyed() {
    // The current tween may be blink or grow rather than the kept squash, so both handles are
    // killed. The subscription and timers go too, as their callbacks refer to this button or its
    // effects.
    m_select_tween.Kill();
    m_select_tween = engine::Sequence();
    m_squash_tween.Kill();
    m_press_tween.Kill();
    m_double_click_tween.Kill();
    m_double_click_subscription.Dispose();
    m_stop_timer.Kill();
}

// --- pointer rules ---

void BasicButton::OnPointerClick(engine::PointerEventData& event_data) {
    (void)event_data;
}

void BasicButton::OnPointerDown(engine::PointerEventData& event_data) {
    (void)event_data;
    if (!m_touchable) {
        return;
    }
    m_was_pointer_down = true;
    m_was_pointer_exit = false;
    m_on_down.Invoke();
    // The window opened by the first click is still running, so this press is the second of a
    // pair. It is reported on the press, before the release completes the double click.
    if (m_double_click_tween.IsActive()) {
        m_on_double_down.Invoke();
    }
    if (NeedAnimateOnClick) {
        OnPressAnimationStart();
    }
}

void BasicButton::OnPointerExit(engine::PointerEventData& event_data) {
    (void)event_data;
    // Only a press that began on this button counts; a pointer merely passing over changes
    // nothing.
    if (!m_was_pointer_down) {
        return;
    }
    m_was_pointer_exit = true;
    if (NeedAnimateOnClick) {
        OnPressAnimationFinished();
    }
}

void BasicButton::OnPointerEnter(engine::PointerEventData& event_data) {
    (void)event_data;
    if (!m_was_pointer_down) {
        return;
    }
    // Coming back before the release makes the press valid again, so letting go now still clicks.
    m_was_pointer_exit = false;
    if (NeedAnimateOnClick) {
        OnPressAnimationStart();
    }
}

void BasicButton::OnPointerUp(engine::PointerEventData& event_data) {
    m_was_pointer_down = false;
    // Invoked for each release, including those outside the button or while it is untouchable, so
    // a handler must not take it for a click.
    m_on_up.Invoke();
    // A release after leaving the button cancels the click. The flag is cleared here so that it
    // does not spoil the next release.
    if (m_was_pointer_exit) {
        m_was_pointer_exit = false;
        if (NeedAnimateOnClick) {
            OnPressAnimationFinished();
        }
        return;
    }
    if (const engine::CanvasGroup* group = GetComponentInParent<engine::CanvasGroup>(true);
        group != nullptr && group->IsEnabled() && !group->Interactable()) {
        return;
    }
    if (!m_touchable || event_data.dragging) {
        if (NeedAnimateOnClick) {
            OnPressAnimationFinished();
        }
        return;
    }
    if (NeedAnimateOnClick) {
        if (NeedAnimateOnUnPress) {
            OnSelectAnimation();
        } else {
            OnPressAnimationFinished();
        }
    }
    // With an engine button present the click listeners sit in that button's list, and this method
    // does not invoke them.
    if (!m_button) {
        m_own_click.Invoke();
    }
    PlaySoundClick();
}

// --- animations ---

engine::Sequence BasicButton::ScaleSequence(const std::vector<std::pair<float, float>>& factors, float step) {
    // Appends one scale step per factor pair, each lasting the given step. Factors apply to the
    // base scale, not the current one, so rounding does not build up: base (2, 2) with factors
    // (0.95, 1.01) gives (1.9, 2.02). The z scale is kept.
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    engine::Transform& transform = GetTransform();
    for (const auto& [x, y] : factors) {
        sequence.Append(
            engine::DoScale(transform, {m_base_scale.x * x, m_base_scale.y * y, m_base_scale.z}, step));
    }
    sequence.SetLink(GetGameObject());
    return sequence;
}

void BasicButton::OnPressAnimationStart() {
    if (!IsAlive()) {
        return;
    }
    if (m_press_tween.IsEmpty() || !m_press_tween.IsActive()) {
        m_press_tween = ScaleSequence({{scaleX, scaleY}}, PRESS_STEP);
        // Without this the sequence would be gone once it finished, and neither the rewind on
        // release nor the next Restart would have anything to act on.
        m_press_tween.SetAutoKill(false);
        m_press_tween.Play();
        return;
    }
    m_press_tween.Restart();
}

void BasicButton::OnPressAnimationFinished() {
    if (!IsAlive() || !m_press_tween.IsActive()) {
        return;
    }
    // Going back to time 0 restores the scale from before the press at once, with no animation
    // back; the pause keeps it there.
    m_press_tween.Goto(0.0f);
    m_press_tween.Pause();
}

void BasicButton::OnSelectAnimation() {
    if (!IsAlive() || RectTransform() == nullptr) {
        return;
    }
    // The squash is built once and replayed, like the press: a tap allocates nothing.
    if (!(m_select_tween == m_squash_tween)) {
        m_select_tween.Kill();
    }
    if (!m_squash_tween.IsActive()) {
        // Four steps of 0.05 make a squash of 0.2, and the last factors (1, 1) bring the button
        // back to its base scale.
        m_squash_tween = ScaleSequence({{0.95f, 1.01f}, {1.05f, 0.9f}, {0.95f, 1.01f}, {1.0f, 1.0f}}, 0.05f);
        m_squash_tween.SetAutoKill(false);
        engine::Handle<BasicButton> self(this);
        m_squash_tween.OnComplete([self] {
            if (BasicButton* button = self.Get()) {
                // Only the current slot is emptied; m_squash_tween still holds the finished
                // sequence for the next tap.
                button->m_select_tween = engine::Sequence();
            }
        });
    } else {
        m_squash_tween.Restart();
    }
    m_select_tween = m_squash_tween;
}

void BasicButton::StartBlinkAnimation(float duration) {
    if (!IsAlive() || RectTransform() == nullptr) {
        return;
    }
    KillSelectTween();
    // The sequence has four steps, so one cycle lasts the given duration: 1 gives steps of 0.25.
    const float step = duration / 4.0f;
    m_select_tween = ScaleSequence({{0.95f, 1.01f}, {1.0f, 1.0f}, {1.05f, 0.9f}, {1.0f, 1.0f}}, step);
    m_select_tween.SetLoops(-1).SetAutoKill(false);
}

void BasicButton::StartGrowAnimation() {
    if (!IsAlive() || RectTransform() == nullptr) {
        return;
    }
    KillSelectTween();
    // Two steps of 0.5 make a cycle of 1, growing by 5 percent and returning to the base scale, so
    // the loop repeats without a jump.
    m_select_tween = ScaleSequence({{1.05f, 1.05f}, {1.0f, 1.0f}}, 0.5f);
    m_select_tween.SetLoops(-1);
}

// The scale stays wherever the animation had reached; SetBaseScale puts it back to normal.
void BasicButton::StopAnim() {
    KillSelectTween();
}

void BasicButton::KillSelectTween() {
    if (m_select_tween == m_squash_tween) {
        // The kept squash is paused where it is rather than killed, to be replayed.
        m_squash_tween.Pause();
    } else {
        m_select_tween.Kill();
    }
    m_select_tween = engine::Sequence();
}

void BasicButton::SetBaseScale() {
    if (IsAlive() && RectTransform() != nullptr) {
        GetTransform().SetLocalScale(m_base_scale);
    }
}

// --- fade and effect ---

void BasicButton::SetEffect(bool appear) {
    engine::ParticleSystem* effect = m_effect.Get();
    if (effect == nullptr) {
        return;
    }
    if (appear) {
        effect->GetGameObject().SetActive(true);
        effect->Play();
    } else {
        effect->GetGameObject().SetActive(false);
    }
}

void BasicButton::ShowEffect() {
    m_is_visible = true;
    // This call also switches the particle effect off, so SetEffect has to come after it. The
    // effect then starts again from an inactive object.
    AppearDisappear(true, false, 0.25f);
    SetEffect(true);
}

void BasicButton::AppearDisappear(bool appear, bool need_effect, float duration) {
    if (!IsAlive()) {
        return;
    }
    // Settles the previous fade in its end state before a new one begins. The action is moved out
    // and the member cleared first, so it runs once and the member is free for the new fade's
    // action below.
    if (m_reset_action) {
        std::function<void()> reset = std::move(m_reset_action);
        m_reset_action = nullptr;
        reset();
    }
    m_appear_tween.Kill();
    SetTouchable(appear);
    GetGameObject().SetActive(appear);
    SetEffect(need_effect && appear);
    engine::CanvasGroup* group = m_group.Get();
    if (group == nullptr) {
        return;
    }
    const float target = appear ? 1.0f : 0.0f;
    engine::Handle<engine::GameObject> object(&GetGameObject());
    engine::Handle<engine::CanvasGroup> group_handle(group);
    auto tween = engine::DoFade(*group, target, duration).SetEase(engine::Ease::InSine);
    if (!appear) {
        tween.OnComplete([object] {
            if (engine::GameObject* alive = object.Get()) {
                alive->SetActive(false);
            }
        });
    }
    m_appear_tween = tween;
    engine::Tween running = tween;
    // Kept for the next call: it stops this fade and jumps to its target alpha, so a show that
    // follows a half-finished hide starts from 0 rather than from a value in between.
    m_reset_action = [running, appear, object, group_handle, target]() mutable {
        running.Kill();
        if (!appear) {
            if (engine::GameObject* alive = object.Get()) {
                alive->SetActive(false);
            }
        }
        if (engine::CanvasGroup* alive_group = group_handle.Get()) {
            alive_group->SetAlpha(target);
        }
    };
}

// --- lock ---

void BasicButton::SetLock(bool val, bool touchable) {
    // A repeated value is skipped, even with a different touchable argument. The first call goes
    // through regardless, so the objects and look are set even when val equals the initial state.
    if (val == m_locked && m_first_lock_pass) {
        return;
    }
    m_first_lock_pass = true;
    m_locked = val;
    // Unlocking makes the button touchable whatever the argument says. SetLock(true, true) shows
    // the locked look but still takes clicks, for example to explain the lock.
    SetTouchable(touchable || !val);
    if (NeedGrayOnDisabled) {
        foundation::Utils::SetEnabled(&GetGameObject(), !m_locked, NeedAlphaOnDisabled, true);
    }
    for (const auto& object : m_enabled) {
        if (engine::GameObject* alive = object.Get()) {
            alive->SetActive(!m_locked);
        }
    }
    for (const auto& object : m_disabled) {
        if (engine::GameObject* alive = object.Get()) {
            alive->SetActive(m_locked);
        }
    }
}

// --- double click ---

void BasicButton::ResetDoubleClick() {
    // Closes the window at once, whether it ran out or the second click arrived. The emptied
    // handle makes the next click count as a first one.
    m_double_click_tween.Kill();
    m_double_click_tween = engine::Tween();
}

void BasicButton::OpenDoubleClickWindow() {
    engine::Handle<BasicButton> self(this);
    m_double_click_tween = GetEngine().Tweens().DelayedCall(
        DOUBLE_CLICK_DELAY,
        [self] {
            if (BasicButton* alive = self.Get()) {
                alive->ResetDoubleClick();
            }
        },
        true);
}

FloatingText* BasicButton::SpawnHint(const std::string* text) {
    engine::GameObject* object = foundation::Utils::ShowFloatingText(GetGameObject(), text ? *text : std::string());
    return object != nullptr ? object->GetComponent<FloatingText>() : nullptr;
}

void BasicButton::SetOnDoubleClick(std::function<void()> callback, std::string text) {
    onClick().RemoveAllListeners();
    // The old subscription is released before SubscribeDoubleClick stores a new one in the same
    // member.
    m_double_click_subscription.Dispose();
    SubscribeDoubleClick(nullptr, std::move(callback), std::move(text));
}

void BasicButton::SetOnClickAndDoubleClick(std::function<void(FloatingText*)> on_first_click,
                                           std::function<void()> on_double_click, std::string text) {
    // The old subscription is not disposed first: removing every listener has already cut it off.
    onClick().RemoveAllListeners();
    SubscribeDoubleClick(std::move(on_first_click), std::move(on_double_click), std::move(text));
}

void BasicButton::SubscribeDoubleClick(std::function<void(FloatingText*)> on_first_click,
                                       std::function<void()> on_double_click, std::string text) {
    engine::Handle<BasicButton> self(this);
    m_double_click_subscription = RXBasicButtonExtension::OnClickAsObservable(*this).Subscribe(
        [self, on_first_click = std::move(on_first_click), on_double_click = std::move(on_double_click),
         text = std::move(text)](const engine::Unit&) {
            BasicButton* button = self.Get();
            if (button == nullptr) {
                return;
            }
            // The first click finds no window, shows the hint, opens the window and calls
            // on_first_click. A second within DOUBLE_CLICK_DELAY lands here and is reported as the
            // double click. A third starts a new pair, because the window is closed before the
            // callbacks run.
            if (button->IsDoubleClickWindowOpen()) {
                button->ResetDoubleClick();
                if (on_double_click) {
                    on_double_click();
                }
                button->m_on_double_click.Invoke();
                return;
            }
            // The release already played the click; the first click of the pair sounds twice.
            button->PlaySoundClick();
            FloatingText* hint = button->SpawnHint(&text);
            button->OpenDoubleClickWindow();
            if (on_first_click) {
                // The hint may be null when no floating text was created, so the callback has to
                // check it.
                on_first_click(hint);
            }
        });
}

void BasicButton::SetOnDoubleDownCallback(std::function<void()> callback) {
    ReplaceHandler(m_on_double_down, std::move(callback));
    m_double_click_subscription.Dispose();
    engine::Handle<BasicButton> self(this);
    m_double_click_subscription =
        RXBasicButtonExtension::OnClickAsObservable(*this).Subscribe([self](const engine::Unit&) {
            BasicButton* button = self.Get();
            if (button == nullptr) {
                return;
            }
            if (button->IsDoubleClickWindowOpen()) {
                // The second click only closes the window: the callback given here was already
                // invoked by OnPointerDown when the second press began.
                button->ResetDoubleClick();
                return;
            }
            button->PlaySoundClick();
            button->SpawnHint(nullptr);
            button->OpenDoubleClickWindow();
        });
}

// --- drop target ---

void BasicButton::OnItemDropArrival() {
    if (engine::ParticleSystem* drop = m_drop_particles.Get()) {
        engine::GameObject& drop_object = drop->GetGameObject();
        // A drop arriving while the particles are showing does not restart them; it only extends
        // their time. With animDropParticleTime at 1, drops at 0 and 0.6 switch them off at 1.6.
        if (!drop_object.ActiveSelf()) {
            drop_object.SetActive(true);
            drop->Clear();
            drop->Play();
        }
        m_stop_timer.Kill();
        engine::Handle<engine::ParticleSystem> handle(drop);
        m_stop_timer = GetEngine().Tweens().DelayedCall(
            animDropParticleTime,
            [handle] {
                if (engine::ParticleSystem* alive = handle.Get()) {
                    alive->GetGameObject().SetActive(false);
                    alive->Stop();
                }
            },
            false);
        m_stop_timer.SetLink(GetGameObject());
    }
    OnSelectAnimation();
}

engine::Vector3 BasicButton::GetPositionGlobal() {
    if (engine::GameObject* target = m_item_drop_local_pos.Get()) {
        return target->GetTransform().Position();
    }
    return GetTransform().Position();
}

namespace RXBasicButtonExtension {

engine::Observable<engine::Unit> OnClickAsObservable(BasicButton& button) {
    engine::Handle<BasicButton> handle(&button);
    return engine::Observable<engine::Unit>([handle](engine::Observable<engine::Unit>::Handler on_next) {
        // Runs on each subscription, not when the observable is made, so a button destroyed in
        // between yields an empty disposable.
        BasicButton* target = handle.Get();
        if (target == nullptr) {
            return engine::Disposable();
        }
        engine::Handle<engine::Button> engine_button(target->Button());
        // Recorded at subscription time: later an empty engine button handle could also mean that
        // the button was destroyed. The flag tells the two cases apart and sends the removal to
        // the list the listener was added to.
        const bool own = !engine_button;
        const int id = target->onClick().AddListener([on_next = std::move(on_next)] { on_next(engine::Unit{}); });
        return engine::Disposable::Create([handle, engine_button, own, id] {
            if (own) {
                if (BasicButton* alive = handle.Get()) {
                    alive->onClick().RemoveListener(id);
                }
            } else if (engine::Button* alive_button = engine_button.Get()) {
                alive_button->OnClick().RemoveListener(id);
            }
        });
    });
}

} // namespace RXBasicButtonExtension

} // namespace ui
