#pragma once

#include "engine/component.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/routine.h"
#include "engine/subject.h"
#include "engine/tween.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace ui {

class WindowsController;

// The base of every window and popup. The window service instantiates a window's template, runs the caller's fill
// action and pushes it on its stack; the window then opens on its first frame (appear animation, then OnShow),
// minimises while another window covers it, and closes through Close (hide animation, then its object is destroyed).
//
// Subclasses adjust the behaviour through the virtual operations; the engine hooks Awake, Start and OnDestroy carry
// the base's creation, opening and destruction steps, so an override must call the base.
//
// OnShow runs only for a window that is really shown: one closed while it is still opening, or destroyed (its appear
// animation killed with it), skips it. Its OpenAnimEndPromise still resolves, when the appear animation ends or dies
// with the object, so nothing waiting for it hangs. A window closed before its first frame never opens at all (no
// open sound, no fade, never IsOpening); its OpenAnimEndPromise resolves when it goes.
//
// A hide that ends at once (no disappear animation, an empty close sequence, an animator without a "Close" state)
// leaves the window whole to the end of the frame of its Close, so that OnClose, OnCloseEvent and ClosePromise's
// handlers all see it; it is destroyed then. A window destroyed without Close resolves its ClosePromise at the end
// of the frame in which it went (OnClose and OnCloseEvent do not run), so that nothing waiting for it hangs.
class AbstractWindow : public engine::Component {
public:
    static constexpr float OPEN_ANIM_DURATION = 0.23f;
    static constexpr float CLOSE_ANIM_DURATION = 0.23f;
    // The base appear fades are a little longer than OPEN_ANIM_DURATION.
    static constexpr float APPEAR_FADE_DURATION = 0.25f;
    static constexpr float MINIMIZE_TIME = 0.25f;

    AbstractWindow() = default;
    ~AbstractWindow() override;

    virtual bool IsOnlyOnePrefab() const { return true; }
    // "win" = ClassName(), then the additional parameters (which may replace it).
    virtual engine::json::Json LogParams() const;
    // With no parameters yet, keeps the given object; otherwise copies its entries in, replacing equal keys.
    // Anything but a JSON object is refused with a warning.
    virtual void SetAdditionalLogParams(const engine::json::Json& params);
    // The window class's simple name ("InfoWindow").
    virtual std::string ClassName() const;
    virtual bool HideHudAll() const { return m_hide_hud_all; }
    virtual bool AnimationOnAppear() const { return m_animation_on_appear; }
    virtual bool AnimationOnDisappear() const { return m_animation_on_disappear; }
    virtual float LastCloseTime() const { return m_last_close_time; }
    virtual void SetLastCloseTime(float time) { m_last_close_time = time; }
    // Close, unless the input locker exists and is locked.
    virtual void Back();
    // Nothing while CanClose is false or the window is already closing. Otherwise leaves the service's stack
    // (the closed event now, the stack one frame later), runs OnBeforeClose, starts the hide, runs OnClose, raises
    // OnCloseEvent and resolves ClosePromise, all on the whole window.
    virtual void Close();
    // Run once when the opening has ended, for a window that is neither closing nor going away.
    virtual void OnShow() {}
    // Fades the window out and stops it blocking input; a closing window is left alone.
    virtual engine::Promise<void> Minimize();
    // Fades the window back in and lets it block input again.
    virtual engine::Promise<void> Maximize();

    // Closes now when CanClose is true, otherwise on the first time it becomes true (the wait ends with the window).
    void CloseWhenCan();
    // Resolved at once when this is the service's current window, else when it next becomes current.
    engine::Promise<void> OnFocus();
    // The hide step of Close.
    void StartHide();
    // Runs OnHideEnd: the end of the closing animation.
    void Destroy();

    // A sequence bound to the window object's life: the content's canvas group (added when missing) and the
    // window's canvas group each fade from 0 to 1 over APPEAR_FADE_DURATION, together.
    static engine::Sequence GetScaleAppearAnimation(engine::RectTransform* content, engine::GameObject& game_object,
                                                    engine::CanvasGroup* canvas_group);

    // The child rect named "Content", looked up on first use and kept; null when there is none.
    engine::RectTransform* Content();
    void SetContent(engine::RectTransform* content);
    engine::Animator* AnimatorController() const { return m_animator.Get(); }
    engine::CanvasGroup* GetCanvasGroup() const { return m_canvas_group.Get(); }

    bool IsOpening() const { return m_is_opening; }
    bool IsClosing() const { return m_is_closing; }
    const engine::ReadOnlyReactiveProperty<bool>& IsMinimized() const { return m_is_minimized; }
    engine::ReactiveProperty<bool>& CanClose() { return m_can_close; }
    const engine::ReactiveProperty<bool>& CanClose() const { return m_can_close; }
    bool CanCloseByBackButton() const { return m_can_close_by_back_button; }
    void SetCanCloseByBackButton(bool value) { m_can_close_by_back_button = value; }
    const engine::Promise<void>& ClosePromise() const { return m_close_promise; }
    const engine::Promise<void>& OpenAnimEndPromise() const { return m_open_anim_end_promise; }
    const engine::Sequence& AppearAnimTween() const { return m_appear_anim_tween; }
    WindowsController* Controller() const;
    void SetController(WindowsController* controller);
    const std::optional<engine::json::Json>& AdditionalLogParams() const { return m_additional_log_params; }
    // The plain write of the field, unlike the merging SetAdditionalLogParams.
    void ReplaceAdditionalLogParams(std::optional<engine::json::Json> params);
    // Raised by Close with this window as the sender.
    engine::Observable<AbstractWindow*> OnCloseEvent() const { return m_on_close_event.AsObservable(); }

    // What a template sets.
    void SetHideHudAll(bool value) { m_hide_hud_all = value; }
    void SetAnimationOnAppear(bool value) { m_animation_on_appear = value; }
    void SetAnimationOnDisappear(bool value) { m_animation_on_disappear = value; }

protected:
    // Creation: takes the root's animator and canvas group, then OnAwake.
    void Awake() override;
    // The first frame: the opening.
    void Start() override;
    // Kills the appear animation without completing it.
    void OnDestroy() override;

    // GetScaleAppearAnimation of Content, the window and its canvas group; a window already minimised at its first
    // frame leaves its canvas group out, so that it stays faded out under the window that covered it.
    virtual engine::Sequence GetAppearAnimation();
    // A sequence bound to the window object: the canvas group fades to 0, or without one the window shrinks to 0,
    // over CLOSE_ANIM_DURATION.
    virtual engine::Sequence GetCloseAnimation();
    virtual void OnAnimationEnd();
    virtual void OnStart();
    virtual void OnAwake() {}
    virtual void OnHideStart() {}
    // Destroys the window's object when it still exists.
    virtual void OnHideEnd();
    virtual void OnShowPlaySound();
    virtual void OnHidePlaySound();
    virtual void SetInteractiveState(bool interactive);
    virtual void OnClose() {}
    virtual void OnBeforeClose() {}

private:
    WindowsController* ServiceOrFallback() const;
    engine::Routine PlayOpenState();
    // Waits while the animator plays "Close", then runs Destroy.
    engine::Routine WaitForCloseState();
    // The end of a hide that ends at once: Destroy at the end of this frame.
    void DestroyAtEndOfFrame();
    engine::Promise<void> FadeTo(float alpha);

    engine::Handle<engine::Animator> m_animator;
    engine::Handle<engine::CanvasGroup> m_canvas_group;
    engine::ReactiveProperty<bool> m_can_close{true};
    bool m_can_close_by_back_button = true;
    engine::Promise<void> m_close_promise;
    engine::Promise<void> m_open_anim_end_promise;
    engine::Handle<WindowsController> m_controller;
    std::optional<engine::json::Json> m_additional_log_params;
    engine::Subject<AbstractWindow*> m_on_close_event;
    engine::Disposable m_close_observer;
    bool m_is_opening = false;
    bool m_is_closing = false;
    bool m_open_ending = false;
    bool m_destroying = false;
    bool m_appear_killed = false;
    int m_destroy_callback = 0;
    bool m_hide_hud_all = false;
    bool m_animation_on_appear = true;
    bool m_animation_on_disappear = true;
    float m_last_close_time = 0.0f;
    engine::Handle<engine::RectTransform> m_content;
    bool m_content_looked_up = false;
    engine::Sequence m_appear_anim_tween;
    engine::Tweener<float> m_minimize_tween;
    engine::ReactiveProperty<bool> m_is_minimized{false};
};

} // namespace ui
