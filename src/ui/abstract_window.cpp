/*
 * Runs a window's life as a set of guarded steps: the first frame starts the opening, Close starts
 * the hide, and OnDestroy settles whatever is still pending. Opening and hiding each take one of
 * three routes, which are an animator state, a tween sequence or an immediate end; the opening
 * routes meet in OnAnimationEnd and the hiding ones in Destroy. The flags for opening, closing,
 * destroying and a killed appear animation are shared by these steps, so the order in which they
 * are set decides whether OnShow runs. Callbacks that may fire later hold a handle to the window
 * and test it, because the window can be gone by then.
 */
#include "ui/abstract_window.h"

#include "core/game_logger.h"
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/tween_shortcuts.h"
#include "engine/widgets/animator.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/math_utils.h"
#include "foundation/type_name.h"
#include "foundation/util.h"
#include "foundation/utils_timing.h"
#include "ui/windows_controller.h"
#include "ui/windows_holder.h"

#include <fmt/format.h>
#include <memory>
#include <typeinfo>

namespace ui {

namespace {

// A fade of the group from `from` to 1 (the group's alpha is set to `from` first).
engine::Tweener<float> FadeIn(engine::CanvasGroup& group, float from, float duration) {
    group.SetAlpha(from);
    return engine::DoFade(group, 1.0f, duration);
}

} // namespace

AbstractWindow::~AbstractWindow() = default;

engine::json::Json AbstractWindow::LogParams() const {
    engine::json::Json params = engine::json::Json::object();
    params["win"] = ClassName();
    // The type is tested again here because ReplaceAdditionalLogParams stores its argument
    // unchecked.
    if (m_additional_log_params && m_additional_log_params->is_object()) {
        for (const auto& [key, value] : m_additional_log_params->items()) {
            params[key] = value;
        }
    }
    return params;
}

void AbstractWindow::SetAdditionalLogParams(const engine::json::Json& params) {
    if (!params.is_object()) {
        core::GameLogger::warning(
            fmt::format("[{}] log parameters must be an object, not {}", ClassName(), engine::json::TypeName(params)));
        return;
    }
    if (!m_additional_log_params) {
        m_additional_log_params = params;
        return;
    }
    // Merges one level deep: {"a":1,"b":2} given {"b":3} becomes {"a":1,"b":3}, and a nested
    // object is replaced whole.
    for (const auto& [key, value] : params.items()) {
        (*m_additional_log_params)[key] = value;
    }
}

void AbstractWindow::ReplaceAdditionalLogParams(std::optional<engine::json::Json> params) {
    // Passing nullopt clears the parameters, so the next SetAdditionalLogParams stores its object
    // whole instead of merging.
    m_additional_log_params = std::move(params);
}

std::string AbstractWindow::ClassName() const {
    // typeid on the dereferenced object yields the dynamic type, so a subclass reports its own
    // name without overriding this.
    return WindowsHolder::SimpleName(foundation::DemangledName(typeid(*this)));
}

WindowsController* AbstractWindow::Controller() const {
    return m_controller.Get();
}

void AbstractWindow::SetController(WindowsController* controller) {
    m_controller = engine::Handle<WindowsController>(controller);
}

WindowsController* AbstractWindow::ServiceOrFallback() const {
    if (WindowsController* controller = m_controller.Get()) {
        return controller;
    }
    // The service's own object outlived by a window: the scene's one service stands in.
    return GetEngine().FindObjectOfType<WindowsController>(true);
}

void AbstractWindow::Back() {
    WindowsController* controller = ServiceOrFallback();
    // With no service there is no lock to ask about, so the window goes on to Close.
    if (controller != nullptr && controller->IsInputLocked()) {
        return;
    }
    Close();
}

void AbstractWindow::Close() {
    // The closing flag also stops re-entry: a hook or handler below that calls Close again returns
    // here, so the close steps run once per window.
    if (!m_can_close.Value() || m_is_closing) {
        return;
    }
    m_is_closing = true;
    // Everything below may run code that destroys this window; its memory stays until the end of the frame.
    if (WindowsController* controller = ServiceOrFallback()) {
        controller->RemoveFromController(this);
    }
    // The hide starts before OnClose, yet OnClose and the handlers after it still find the object,
    // because a hide that ends at once only schedules the destruction.
    OnBeforeClose();
    StartHide();
    OnClose();
    m_on_close_event.OnNext(this);
    foundation::Utils::ResolveOnce(m_close_promise);
}

// Each route ends in Destroy: at the end of the frame when there is nothing to play, after the
// "Close" state when an animator has a controller, or when the close sequence completes.
void AbstractWindow::StartHide() {
    OnHideStart();
    SetInteractiveState(false);
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        // Input is let through from the start of the hide, so a fading window does not hold up
        // what lies under it.
        group->SetBlocksRaycasts(false);
    }
    OnHidePlaySound();
    if (!AnimationOnDisappear()) {
        DestroyAtEndOfFrame();
        return;
    }
    engine::Animator* animator = m_animator.Get();
    if (animator != nullptr && animator->Controller() != nullptr) {
        // The conditions below run in order: the state is played, then its time is read, then the
        // waiting routine is started. A start that returns 0 leaves no routine to call Destroy, so
        // the end-of-frame path takes over. Writing the time test as a negated "less than" also
        // sends a NaN time down that path.
        animator->SetEnabled(true);
        // An unknown state (logged by Play), or one already played out, ends the hide at once.
        if (!animator->Play("Close") || !(animator->GetCurrentAnimatorStateInfo(0).normalized_time < 1.0f) ||
            StartRoutine(WaitForCloseState()) == 0) {
            DestroyAtEndOfFrame();
        }
        return;
    }
    engine::Sequence hide = GetCloseAnimation();
    // An overriding GetCloseAnimation may return an empty or dead sequence; its completion could
    // not be relied on to destroy the window.
    if (hide.IsEmpty() || !hide.IsActive()) {
        DestroyAtEndOfFrame();
        return;
    }
    engine::Handle<AbstractWindow> self(this);
    // Only completion leads to Destroy. A sequence returned by an override must therefore be able
    // to finish, since killing it does not run this callback.
    hide.OnComplete([self] {
        if (AbstractWindow* window = self.Get()) {
            window->Destroy();
        }
    });
}

void AbstractWindow::Destroy() {
    OnHideEnd();
}

void AbstractWindow::DestroyAtEndOfFrame() {
    // A non-zero id means a destruction is already scheduled; a second one would overwrite the id
    // and leave the first callback without an owner.
    if (m_destroy_callback != 0) {
        return;
    }
    engine::Handle<AbstractWindow> self(this);
    m_destroy_callback = GetEngine().AddStageCallback(engine::FrameStage::EndOfFrame, [self] {
        if (AbstractWindow* window = self.Get()) {
            // The callback removes itself so that it runs once. The id is zeroed before Destroy,
            // so OnDestroy does not remove it a second time.
            window->GetEngine().RemoveStageCallback(window->m_destroy_callback);
            window->m_destroy_callback = 0;
            window->Destroy();
        }
    });
}

void AbstractWindow::OnHideEnd() {
    engine::GameObject& object = GetGameObject();
    if (object.IsAlive()) {
        GetEngine().Destroy(object);
    }
}

engine::Sequence AbstractWindow::GetCloseAnimation() {
    engine::GameObject& object = GetGameObject();
    engine::Sequence sequence = GetEngine().Tweens().CreateSequence();
    sequence.SetLink(object);
    // Without a canvas group there is no alpha to fade, so scale stands in for it.
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        sequence.Insert(0.0f, engine::DoFade(*group, 0.0f, CLOSE_ANIM_DURATION).SetLink(object));
    } else {
        sequence.Insert(0.0f, engine::DoScale(GetTransform(), 0.0f, CLOSE_ANIM_DURATION).SetLink(object));
    }
    return sequence;
}

void AbstractWindow::Awake() {
    engine::GameObject& object = GetGameObject();
    // Both handles are taken before OnAwake, so a subclass can use them there. A component added
    // later is not picked up, and the code then behaves as if there were none.
    m_animator = engine::Handle<engine::Animator>(object.GetComponent<engine::Animator>());
    m_canvas_group = engine::Handle<engine::CanvasGroup>(object.GetComponent<engine::CanvasGroup>());
    OnAwake();
}

void AbstractWindow::Start() {
    if (m_is_closing) {
        // Closed before its first frame: it never opens.
        return;
    }
    OnStart();
    // OnAnimationEnd ignores calls while this flag is false, so it must be set before any route
    // below. OnStart has run by now and still saw IsOpening as false.
    m_is_opening = true;
    if (!AnimationOnAppear() || Content() == nullptr) {
        OnAnimationEnd();
        return;
    }
    // Input stays off during the appear animation; the immediate route above never turns it off.
    SetInteractiveState(false);
    engine::Animator* animator = m_animator.Get();
    if (animator != nullptr && animator->Controller() != nullptr) {
        StartRoutine(PlayOpenState());
        return;
    }
    engine::Sequence appear = GetAppearAnimation();
    if (appear.IsEmpty() || !appear.IsActive()) {
        // Undoes the lock set above, since no sequence will run to do it.
        SetInteractiveState(true);
        OnAnimationEnd();
        return;
    }
    engine::Handle<AbstractWindow> self(this);
    // Input returns as the last step of the sequence, ahead of its completion, so OnShow finds the
    // window interactive.
    appear.AppendCallback([self] {
        if (AbstractWindow* window = self.Get()) {
            window->SetInteractiveState(true);
        }
    });
    appear.OnComplete([self] {
        if (AbstractWindow* window = self.Get()) {
            window->OnAnimationEnd();
        }
    });
    // Killed rather than played out: the window is going away (or was broken off), so it is never shown.
    appear.OnKill([self] {
        if (AbstractWindow* window = self.Get()) {
            // If a kill follows a normal completion, the opening has already ended and
            // OnAnimationEnd returns at once. The flag matters only when the kill comes first,
            // where it keeps OnShow from running.
            window->m_appear_killed = true;
            window->OnAnimationEnd();
        }
    });
    m_appear_anim_tween = appear;
}

void AbstractWindow::OnDestroy() {
    // Must be set before the kill below, which can lead into OnAnimationEnd; that method reads the
    // flag to skip OnShow.
    m_destroying = true;
    m_appear_anim_tween.Kill(false);
    // An opening played by the animator stops with the window's routines; it still counts as ended.
    OnAnimationEnd();
    // A window that never opened ends its opening here.
    foundation::Utils::ResolveOnce(m_open_anim_end_promise);
    m_close_observer.Dispose();
    engine::Engine& engine = GetEngine();
    // A destruction still waiting for the end of the frame is dropped, because the window is
    // already going.
    if (m_destroy_callback != 0) {
        engine.RemoveStageCallback(m_destroy_callback);
        m_destroy_callback = 0;
    }
    // After a normal Close the promise is already resolved and nothing is scheduled.
    if (m_close_promise.IsPending()) {
        // Gone without closing. Its waiters go on at the end of the frame, not in the middle of a destruction
        // (nor at all when the engine itself is being torn down).
        auto callback = std::make_shared<int>(0);
        *callback = engine.AddStageCallback(engine::FrameStage::EndOfFrame,
                                            [&engine, callback, promise = m_close_promise] {
                                                // The callback learns its own id through the shared
                                                // integer, which is filled in once AddStageCallback
                                                // returns. It captures the promise itself and not
                                                // the window, which will be gone when this runs.
                                                engine.RemoveStageCallback(*callback);
                                                foundation::Utils::ResolveOnce(promise);
                                            });
    }
}

engine::Routine AbstractWindow::PlayOpenState() {
    if (engine::Animator* animator = m_animator.Get()) {
        animator->SetEnabled(true);
        if (animator->Play("Open")) {
            // The animator can disappear between frames, so each pass tests the handle again. The
            // wait ends when another state takes over or the time reaches 1: at 0.98 it waits one
            // more frame, at 1.02 it goes on.
            engine::Handle<engine::Animator> handle(animator);
            while (handle && handle->GetCurrentAnimatorStateInfo(0).IsName("Open") &&
                   handle->GetCurrentAnimatorStateInfo(0).normalized_time < 1.0f) {
                co_await engine::WaitFrames(1);
            }
            SetInteractiveState(true);
        }
    }
    OnAnimationEnd();
}

engine::Routine AbstractWindow::WaitForCloseState() {
    engine::Handle<engine::Animator> handle(m_animator.Get());
    // Waits a frame before the first test, so Destroy cannot run inside StartHide and the rest of
    // Close still has its window.
    do {
        co_await engine::WaitFrames(1);
    } while (handle && handle->GetCurrentAnimatorStateInfo(0).IsName("Close") &&
             handle->GetCurrentAnimatorStateInfo(0).normalized_time < 1.0f);
    Destroy();
}

engine::Sequence AbstractWindow::GetAppearAnimation() {
    // A window covered before its first frame (two windows opened at once) opens minimised: fading its own group in
    // would show it, at full alpha, under the window above it. Its content still fades in, and Maximize brings the
    // group back.
    return GetScaleAppearAnimation(Content(), GetGameObject(), m_is_minimized.Value() ? nullptr : m_canvas_group.Get());
}

engine::Sequence AbstractWindow::GetScaleAppearAnimation(engine::RectTransform* content,
                                                         engine::GameObject& game_object,
                                                         engine::CanvasGroup* canvas_group) {
    engine::Sequence sequence = game_object.GetEngine().Tweens().CreateSequence();
    sequence.SetLink(game_object);
    // FadeIn sets alpha to 0 while the sequence is being built, so the content is hidden before
    // the first tween step. If neither part exists, the sequence stays empty and Start treats the
    // window as opened at once.
    if (content != nullptr && content->IsAlive()) {
        if (auto* content_group = foundation::Util::GetOrAddComponent<engine::CanvasGroup>(&content->GetGameObject())) {
            sequence.Join(FadeIn(*content_group, 0.0f, APPEAR_FADE_DURATION).SetLink(game_object));
        }
    }
    if (canvas_group != nullptr && canvas_group->IsAlive()) {
        sequence.Join(FadeIn(*canvas_group, 0.0f, APPEAR_FADE_DURATION).SetLink(game_object));
    }
    return sequence;
}

void AbstractWindow::OnAnimationEnd() {
    // The second flag covers re-entry: a promise handler or OnShow may destroy the window, which
    // calls this again while IsOpening is still true.
    if (!m_is_opening || m_open_ending) {
        return;
    }
    m_open_ending = true;
    foundation::Utils::ResolveOnce(m_open_anim_end_promise);
    // Tested after the promise is resolved, because one of its handlers may close the window;
    // OnShow is then skipped.
    if (!m_is_closing && !m_destroying && !m_appear_killed) {
        OnShow();
    }
    // Cleared last, so IsOpening stays true throughout OnShow.
    m_is_opening = false;
}

void AbstractWindow::OnStart() {
    OnShowPlaySound();
}

void AbstractWindow::OnShowPlaySound() {
    WindowsController* controller = ServiceOrFallback();
    // No service, or a service without a sound manager, means a silent opening.
    if (core::SoundManager* sound = controller ? controller->Sound() : nullptr) {
        sound->WinOpen();
    }
}

void AbstractWindow::OnHidePlaySound() {
    WindowsController* controller = ServiceOrFallback();
    if (core::SoundManager* sound = controller ? controller->Sound() : nullptr) {
        sound->WinClose();
    }
}

void AbstractWindow::SetInteractiveState(bool interactive) {
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        group->SetInteractable(interactive);
    }
}

engine::RectTransform* AbstractWindow::Content() {
    if (!m_content_looked_up) {
        // Set even when the search fails, so a "Content" child added later is not found unless
        // SetContent names it.
        m_content_looked_up = true;
        if (engine::GameObject* child = GetGameObject().Find("Content")) {
            m_content = engine::Handle<engine::RectTransform>(child->GetComponent<engine::RectTransform>());
        }
    }
    return m_content.Get();
}

void AbstractWindow::SetContent(engine::RectTransform* content) {
    // Marks the lookup as done, so a null given here stays null; Start then opens the window
    // without an appear animation.
    m_content_looked_up = true;
    m_content = engine::Handle<engine::RectTransform>(content);
}

void AbstractWindow::CloseWhenCan() {
    if (m_can_close.Value()) {
        Close();
        return;
    }
    // A repeated call replaces the earlier wait, so at most one is pending.
    m_close_observer.Dispose();
    engine::Handle<AbstractWindow> self(this);
    // The subscription is shared with its own handler so that the handler can end it. Skip(1)
    // drops the current value, already known to be false.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = m_can_close.AsObservable().Skip(1).Subscribe([self, subscription](const bool& can_close) {
        AbstractWindow* window = self.Get();
        if (!can_close || window == nullptr) {
            return;
        }
        // Ended before Close, so later changes of the property cannot bring the handler back.
        subscription->Dispose();
        window->Close();
    });
    m_close_observer = engine::AddTo(*subscription, GetGameObject());
}

engine::Promise<void> AbstractWindow::OnFocus() {
    WindowsController* controller = ServiceOrFallback();
    if (controller == nullptr) {
        core::GameLogger::warning(fmt::format("[{}] OnFocus without a window service never resolves", ClassName()));
        return engine::Promise<void>();
    }
    if (controller->CurrentScreen().Value().Get() == this) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> focused;
    engine::Handle<AbstractWindow> self(this);
    // The current window was compared above, so Skip(1) leaves only later changes; the first that
    // matches ends the subscription.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = controller->CurrentScreen().AsObservable().Skip(1).Subscribe(
        [self, focused, subscription](const engine::Handle<AbstractWindow>& current) {
            if (self && current == self) {
                subscription->Dispose();
                foundation::Utils::ResolveOnce(focused);
            }
        });
    // The wait goes with the window's object, so a window destroyed before it becomes current
    // leaves this promise pending.
    engine::AddTo(*subscription, GetGameObject());
    return focused;
}

engine::Promise<void> AbstractWindow::FadeTo(float alpha) {
    engine::CanvasGroup* group = m_canvas_group.Get();
    // The kill comes before the alpha test. Otherwise a Maximize right after Minimize, with alpha
    // still near 1, would return early and let the old fade run on to 0. Interrupted at alpha 0.4,
    // a fade resolves its own promise and the new one starts from 0.4 with the full MINIMIZE_TIME.
    m_minimize_tween.Kill(false);
    if (group == nullptr || foundation::MathUtils::CloseTo(group->Alpha(), alpha)) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> done;
    // Resolved when the fade ends, also when a later minimise or maximise replaces it.
    m_minimize_tween = engine::DoFade(*group, alpha, MINIMIZE_TIME)
                           .SetLink(GetGameObject())
                           .OnComplete([done] { foundation::Utils::ResolveOnce(done); })
                           .OnKill([done] { foundation::Utils::ResolveOnce(done); });
    return done;
}

engine::Promise<void> AbstractWindow::Minimize() {
    if (m_is_closing) {
        return engine::Promise<void>::Resolved();
    }
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        group->SetBlocksRaycasts(false);
    }
    // Set before the fade, so observers hear of it at once, and a window covered before its first
    // frame has the flag ready for GetAppearAnimation. Without a canvas group this flag is the
    // only change.
    m_is_minimized.SetValue(true);
    return FadeTo(0.0f);
}

engine::Promise<void> AbstractWindow::Maximize() {
    if (engine::CanvasGroup* group = m_canvas_group.Get()) {
        // Input is blocked again from the start of the fade, not from its end.
        group->SetBlocksRaycasts(true);
    }
    m_is_minimized.SetValue(false);
    return FadeTo(1.0f);
}

} // namespace ui
