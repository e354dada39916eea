/*
 * Keeps the open windows as a stack of handles and reports changes through event streams. Register
 * pushes a window and makes it current; FillAndAnnounce then runs its fill action and raises the
 * open event. RemoveFromController raises the closed event and has the window taken off the stack
 * a frame later, after which OnTopScreenClose restores the window below or starts a queued one.
 * Handles can go empty at any time, so ClearEmptyScreensIfAny trims dead entries before a window
 * is taken from the top.
 */
#include "ui/windows_controller.h"

#include "core/build_settings.h"
#include "core/game_logger.h"
#include "engine/dispose_on_destroy.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_tweens.h"
#include "foundation/util.h"
#include "foundation/utils_timing.h"
#include "ui/engine_window_templates.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace ui {

using core::GameLogger;

WindowsController::WindowsController(WindowsServices services, engine::GameObject* holder)
    : m_services(services), m_locker(services.locker), m_sound(services.sound), m_holder(holder) {
    m_stack.reserve(10);
    m_creation_locks.reserve(4);
}

WindowsController::~WindowsController() = default;

void WindowsController::Awake() {
    engine::GameObject& object = GetGameObject();
    // Only a root object is kept across scene loads; one with a parent goes when its parent does.
    if (object.Parent() == nullptr) {
        GetEngine().DontDestroyOnLoad(object);
    }
    GameLogger::debug(std::string(TAG) + " window service created");
    m_current_screen_log = m_current_screen.Subscribe([](const engine::Handle<AbstractWindow>& window) {
        if (!GameLogger::DebugWanted()) {
            return;
        }
        GameLogger::debug(std::string(TAG) + " windowChange");
        if (AbstractWindow* current = window.Get()) {
            GameLogger::debug(std::string(TAG) + " " + current->GetGameObject().Name());
        }
    });
    SetUpHolder();
    // A source passed in the services wins. The default one is owned by m_engine_templates, and
    // m_services only borrows the pointer.
    if (m_services.templates == nullptr) {
        m_engine_templates = std::make_unique<EngineWindowTemplates>(GetEngine());
        m_services.templates = m_engine_templates.get();
    }
}

// Accepts the holder given to the constructor or builds one, then adds just the parts it lacks.
// The sorting order is set only on a canvas created here; a canvas that came with the holder keeps
// its own.
void WindowsController::SetUpHolder() {
    engine::GameObject* holder = m_holder.Get();
    if (holder == nullptr) {
        holder = &GetEngine().CreateObject("HOLDER", &GetGameObject());
        // Fills whatever UI the service's object sits in; a root canvas covers the screen anyway.
        auto& rect = holder->AddComponent<engine::RectTransform>();
        // Anchors at 0 and 1 with a zero size delta make the rectangle equal to its parent's:
        // under an 800 by 600 parent it is 800 by 600.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        m_holder = engine::Handle<engine::GameObject>(holder);
    }
    engine::Canvas* canvas = holder->GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        canvas = &holder->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(HOLDER_START_SORT_ORDER);
    }
    // Under another canvas the layer would draw, and take taps, with that canvas's order instead of its own.
    canvas->SetOverrideSorting(true);
    // Windows take taps, and cover what lies under them, only on a canvas the raycast sees.
    if (holder->GetComponent<engine::GraphicRaycaster>() == nullptr) {
        holder->AddComponent<engine::GraphicRaycaster>();
    }
    m_windows_canvas = engine::Handle<engine::Canvas>(canvas);
    m_windows_canvas_group =
        engine::Handle<engine::CanvasGroup>(foundation::Util::GetOrAddComponent<engine::CanvasGroup>(holder));
}

void WindowsController::OnDestroy() {
    m_current_screen_log.Dispose();
    m_windows_visible_tween.Kill(false);
}

// The back key: once a frame, in the controller's own update.
void WindowsController::Update() {
    AbstractWindow* current = m_current_screen.Value().Get();
    // Having no current window does not end the update here, because a live window may still be on
    // the stack and is brought back below.
    if (current != nullptr && (!current->CanClose().Value() || !current->CanCloseByBackButton())) {
        return;
    }
    if (IsInputLocked()) {
        return;
    }
    if (!BackPressedThisFrame()) {
        return;
    }
    ClearEmptyScreensIfAny();
    if (m_stack.empty()) {
        return;
    }
    if (current == nullptr) {
        // The current window went without closing and left the one it covered minimised, with nothing current:
        // the back key brings that one back, as the removal of a closed window would have.
        OnTopScreenClose();
        return;
    }
    if (current->IsOpening() || !current->CanClose().Value()) {
        return;
    }
    current->Back();
}

// When an event system is current its answer is final; Escape is read directly only without one.
bool WindowsController::BackPressedThisFrame() const {
    if (const engine::EventSystem* events = engine::EventSystem::Current(GetEngine())) {
        return events->BackPressedThisFrame();
    }
    return GetEngine().GetInput().GetKeyDown(engine::Key::Escape);
}

const std::string* WindowsController::CheckTemplate(const std::string* path, const std::string& class_name,
                                                    bool log) const {
    if (path == nullptr) {
        if (log) {
            GameLogger::error(fmt::format("Не найдено окно {0}!", class_name));
        }
        return nullptr;
    }
    if (!TemplateExists(*path)) {
        if (log) {
            GameLogger::error("Screen '" + class_name + "' not found");
        }
        return nullptr;
    }
    return path;
}

bool WindowsController::TemplateExists(const std::string& path) const {
    return m_services.templates != nullptr && m_services.templates->Exists(path);
}

engine::Error WindowsController::MissingTemplateAt(const std::string& path) {
    const std::string message = std::string(TAG) + " no window template at \"" + path + "\"";
    GameLogger::error(message);
    return engine::Error("WindowsController", message);
}

// Returns null after logging an error, whether the holder is gone, no source is set or the source
// created nothing. With rename, "a/b/Shop" gives the name "Shop", and a path without a slash is
// used whole.
engine::GameObject* WindowsController::CreateInstance(const std::string& path, const std::string& class_name,
                                                      bool rename) {
    engine::GameObject* holder = m_holder.Get();
    engine::GameObject* instance =
        holder != nullptr && m_services.templates != nullptr ? m_services.templates->Create(path, *holder) : nullptr;
    if (instance == nullptr) {
        GameLogger::error("Screen '" + class_name + "' not found");
        return nullptr;
    }
    if (rename) {
        const size_t slash = path.rfind('/');
        instance->SetName(slash == std::string::npos ? path : path.substr(slash + 1));
    }
    return instance;
}

void WindowsController::DiscardInstance(engine::GameObject& instance, const std::string& class_name) {
    GameLogger::error("Screen '" + class_name + "' has no " + class_name + " on its template");
    GetEngine().Destroy(instance);
}

// The window is on the stack and has its controller before SetCurrent, because observers of the
// current window may use both.
void WindowsController::Register(AbstractWindow& window, const std::optional<engine::json::Json>& add_log_params) {
    m_stack.emplace_back(&window);
    window.SetController(this);
    SetCurrent(&window);
    if (add_log_params) {
        window.SetAdditionalLogParams(*add_log_params);
    }
}

void WindowsController::SetCurrent(AbstractWindow* window) {
    m_current_screen.SetValue(engine::Handle<AbstractWindow>(window));
}

std::string WindowsController::JoinedLocks() const {
    return fmt::format("{}", fmt::join(m_creation_locks, ", "));
}

void WindowsController::LogCreationLocked() const {
    GameLogger::debug("New screen creation locked by keys: " + JoinedLocks());
}

void WindowsController::LogClosingLocked() const {
    GameLogger::debug("Screen closing locked by keys: " + JoinedLocks());
}

// Trims from the top only. With [A, empty, B] nothing is removed while B lives; once B is gone,
// the empty entry goes too and A is the top.
void WindowsController::ClearEmptyScreensIfAny() {
    while (!m_stack.empty() && !m_stack.back()) {
        m_stack.pop_back();
    }
}

void WindowsController::CloseAllScreens() {
    CloseAllScreens("");
}

void WindowsController::CloseAllScreens(const std::string& tag) {
    GameLogger::debug("CloseAllScreens " + tag);
    if (!NewWindowsCreationAvailable()) {
        LogClosingLocked();
        return;
    }
    // The stack is emptied before the first Close. A window that reports to RemoveFromController
    // while closing is then not found, so no delayed removal is scheduled, and a window opened by
    // a close handler lands on a fresh stack. Closing runs from the newest to the oldest.
    std::vector<engine::Handle<AbstractWindow>> popped = std::move(m_stack);
    m_stack.clear();
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        if (AbstractWindow* window = it->Get()) {
            window->Close();
        }
    }
    // A window opened by a close handler meanwhile stays current. The current window is settled before the
    // all-closed event, so that whoever it wakes (and asks whether all are closed) reads the new state.
    ClearEmptyScreensIfAny();
    SetCurrent(m_stack.empty() ? nullptr : m_stack.back().Get());
    m_window_closed_all.OnNext(nullptr);
}

// The promise waits for the ClosePromise of each window, but the stack, the current window and the
// all-closed event are settled before this returns. While lock keys are held it closes nothing and
// still returns a resolved promise, so a resolved result alone does not prove that the windows are
// gone.
engine::Promise<void> WindowsController::CloseAllScreensPromise(const std::string& tag, bool force) {
    if (!NewWindowsCreationAvailable()) {
        LogClosingLocked();
        return engine::Promise<void>::Resolved();
    }
    GameLogger::debug("CloseAllScreensPromise " + tag);
    std::vector<engine::Handle<AbstractWindow>> popped = std::move(m_stack);
    m_stack.clear();
    std::vector<engine::Promise<void>> closes;
    for (auto it = popped.rbegin(); it != popped.rend(); ++it) {
        if (AbstractWindow* window = it->Get()) {
            // Without force, a window that may not close yet can keep the combined promise
            // pending.
            if (force) {
                window->CanClose().SetValue(true);
            }
            closes.push_back(window->ClosePromise());
            window->CloseWhenCan();
        }
    }
    // A window opened by a close handler meanwhile stays current. The current window is settled before the
    // all-closed event, so that whoever it wakes (and asks whether all are closed) reads the new state.
    ClearEmptyScreensIfAny();
    SetCurrent(m_stack.empty() ? nullptr : m_stack.back().Get());
    m_window_closed_all.OnNext(nullptr);
    return engine::Promise<void>::All(std::move(closes));
}

// Removes the top window within this call, not a frame later. It is popped before Close so that
// RemoveFromController finds nothing to schedule. With [A, B], B closes and A is maximised and
// made current; with B alone, the all-closed event is raised and the queue is drained.
void WindowsController::CloseTopScreen() {
    ClearEmptyScreensIfAny();
    if (m_stack.empty()) {
        return;
    }
    // The stack has just been trimmed, so this handle is not empty yet. After Close it may be, and
    // the all-closed event then carries null.
    engine::Handle<AbstractWindow> top = m_stack.back();
    if (!top->CanClose().Value()) {
        return;
    }
    m_stack.pop_back();
    top->Close();
    ClearEmptyScreensIfAny();
    if (m_stack.empty()) {
        SetCurrent(nullptr);
        m_window_closed_all.OnNext(top.Get());
    }
    OnTopScreenClose();
}

void WindowsController::MinimizeTopScreen() {
    ClearEmptyScreensIfAny();
    if (!m_stack.empty()) {
        m_stack.back()->Minimize();
    }
}

// Returns false if the window was destroyed on the way. When the fill action closes its own
// window, RemoveFromController only marks `filling.closed`, and the closed event is raised here
// after the open one.
bool WindowsController::FillAndAnnounce(AbstractWindow& window, const std::function<void()>& fill) {
    engine::Handle<AbstractWindow> handle(&window);
    Filling filling{handle};
    if (fill) {
        // m_filling points to a local, so it must be put back before this method returns. Keeping
        // the outer value lets a fill action open another window that has a fill action of its
        // own.
        Filling* outer = std::exchange(m_filling, &filling);
        fill();
        m_filling = outer;
    }
    if (!handle) {
        return false;
    }
    m_window_open.OnNext(&window);
    // Handlers of the open event may destroy the window too, so the handle is tested again before
    // use.
    if (filling.closed && handle) {
        m_window_closed.OnNext(&window);
    }
    return static_cast<bool>(handle);
}

void WindowsController::RemoveFromController(AbstractWindow* window) {
    if (window == nullptr || !window->IsAlive()) {
        return;
    }
    engine::Handle<AbstractWindow> handle(window);
    if (m_filling != nullptr && m_filling->window == handle) {
        // Closed by its own fill action: it was opened first, so the closed event follows the open one.
        m_filling->closed = true;
    } else {
        m_window_closed.OnNext(window);
    }
    ClearEmptyScreensIfAny();
    if (std::find(m_stack.begin(), m_stack.end(), handle) == m_stack.end()) {
        return;
    }
    // The stack and the current window stay as they are until the next frame, so callers in this
    // frame can still see the closing window as current. If the controller is gone by then, the
    // delayed call does nothing.
    engine::Handle<WindowsController> self(this);
    foundation::Utils::AtNextFrame([self, handle] {
        if (WindowsController* controller = self.Get()) {
            controller->RemoveNow(handle);
        }
    });
}

void WindowsController::RemoveNow(const engine::Handle<AbstractWindow>& window) {
    // A close-all may have taken it off the stack meanwhile; its all-closed event has been raised then.
    if (std::find(m_stack.begin(), m_stack.end(), window) == m_stack.end()) {
        return;
    }
    // Read before the erase and the event, since a handler may open a window and change the top.
    // Removing A from [A, B] leaves B current; removing B brings A back.
    const bool was_top = m_stack.back() == window;
    std::erase(m_stack, window);
    if (m_stack.empty()) {
        SetCurrent(nullptr);
        // The window may have been destroyed during the one-frame delay, and observers then
        // receive null.
        m_window_closed_all.OnNext(window.Get());
    }
    if (was_top) {
        OnTopScreenClose();
    }
}

// The window below is maximised before it is announced as current. With none left, the current
// window is cleared first, because DrainQueue does nothing while one is set.
void WindowsController::OnTopScreenClose() {
    ClearEmptyScreensIfAny();
    if (m_stack.empty()) {
        SetCurrent(nullptr);
        DrainQueue();
        return;
    }
    AbstractWindow* top = m_stack.back().Get();
    top->Maximize();
    SetCurrent(top);
}

void WindowsController::DrainQueue() {
    if (m_current_screen.Value().Get() != nullptr) {
        return;
    }
    // Queued windows can be destroyed while they wait; such entries at the front are dropped
    // without running their actions.
    while (!m_windows_queue.empty() && !m_windows_queue.front().window) {
        m_windows_queue.pop_front();
    }
    if (m_windows_queue.empty()) {
        return;
    }
    // One entry is started per call, and the rest wait. It is moved out and popped before its
    // action runs, so an action that changes the queue does not disturb it. The lambda may refer
    // to this local because FillAndAnnounce runs it before returning.
    QueuedWindow entry = std::move(m_windows_queue.front());
    m_windows_queue.pop_front();
    AbstractWindow* window = entry.window.Get();
    Register(*window, std::nullopt);
    std::function<void()> fill;
    if (entry.action) {
        fill = [&entry, window] { entry.action(*window); };
    }
    FillAndAnnounce(*window, fill);
}

void WindowsController::CloseOrWatch(const engine::Handle<AbstractWindow>& handle) {
    AbstractWindow* window = handle.Get();
    if (window == nullptr) {
        return;
    }
    window->Close();
    if (window->IsClosing()) {
        return;
    }
    // Reached when the window did not start closing. Skip(1) passes over the first value, so only
    // later ones retry; the value itself is ignored, as Close decides again. The subscription is
    // tied to the window's object.
    engine::Disposable watch = window->CanClose().AsObservable().Skip(1).Subscribe([handle](const bool&) {
        if (AbstractWindow* w = handle.Get()) {
            w->Close();
        }
    });
    engine::AddTo(watch, window->GetGameObject());
}

engine::Promise<void> WindowsController::WhenAllClosed() {
    if (m_current_screen.Value().Get() == nullptr && m_windows_queue.empty()) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> all_closed;
    // The callback must dispose its own subscription, which exists only after Subscribe returns;
    // the shared object gives both sides access to it. The first all-closed event ends the
    // subscription.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = m_window_closed_all.Subscribe([all_closed, subscription](AbstractWindow* const&) {
        subscription->Dispose();
        foundation::Utils::ResolveOnce(all_closed);
    });
    return all_closed;
}

// Repeated keys are kept, so locks with the same key add up: after adding "a" twice and removing
// it once, one "a" still holds the lock.
void WindowsController::AddNewWindowsCreationAvailableLock(const std::string& lock_key) {
    m_creation_locks.push_back(lock_key);
    GameLogger::debug(
        fmt::format("WindowsCreationLocks added key {0}, count = {1}", lock_key, m_creation_locks.size()));
}

void WindowsController::AddNewWindowsCreationAvailableLockOnce(const std::string& lock_key) {
    if (std::find(m_creation_locks.begin(), m_creation_locks.end(), lock_key) != m_creation_locks.end()) {
        return;
    }
    AddNewWindowsCreationAvailableLock(lock_key);
}

void WindowsController::RemoveNewWindowsCreationAvailableLock(const std::string& lock_key) {
    auto it = std::find(m_creation_locks.begin(), m_creation_locks.end(), lock_key);
    if (it != m_creation_locks.end()) {
        m_creation_locks.erase(it);
    }
    GameLogger::debug(
        fmt::format("WindowsCreationLocks removed key {0}, count = {1}", lock_key, m_creation_locks.size()));
}

void WindowsController::RemoveAllNewWindowsCreationAvailableLocks(const std::string& lock_key) {
    std::erase(m_creation_locks, lock_key);
    GameLogger::debug(
        fmt::format("WindowsCreationLocks removed all keys {0}, count = {1}", lock_key, m_creation_locks.size()));
}

void WindowsController::ClearAllNewWindowsCreationAvailableLockers() {
    m_creation_locks.clear();
    GameLogger::debug("WindowsCreationLocks cleared");
}

void WindowsController::OpenWindowOnRestart(WindowFactory factory) {
    m_restart_queue.push_back(std::move(factory));
    GameLogger::debug(fmt::format("{0} Add window on restart. Count = {1}", TAG, m_restart_queue.size()));
}

engine::Promise<void> WindowsController::CheckRestartWindowQueue() {
    if (core::BuildSettings::IsEditor()) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> done;
    RestartStep(done);
    return done;
}

// Opens the restart windows one at a time; closing one calls this again with the same promise. If
// the factories give null, A and B, the first call skips the null and shows A, closing A shows B,
// and closing B finds the queue empty and resolves `done`.
void WindowsController::RestartStep(engine::Promise<void> done) {
    while (!m_restart_queue.empty()) {
        WindowFactory factory = std::move(m_restart_queue.front());
        m_restart_queue.pop_front();
        if (!factory) {
            break;
        }
        AbstractWindow* window = factory();
        if (window != nullptr && window->IsAlive()) {
            engine::Handle<WindowsController> self(this);
            window->ClosePromise().Then([self, done] {
                if (WindowsController* controller = self.Get()) {
                    controller->RestartStep(done);
                } else {
                    // Without the controller no further step can run, so whoever waits on the
                    // promise is released here.
                    foundation::Utils::ResolveOnce(done);
                }
            });
            return;
        }
    }
    foundation::Utils::ResolveOnce(done);
}

// m_all_hidden changes only when a fade completes, so m_fading_to_hidden tells the target while
// one runs. During a fade out m_all_hidden is still false: a second hide request gets the pending
// promise, while a show request kills the fade and starts the opposite one.
engine::Promise<void> WindowsController::SetWindowsVisible(bool visible) {
    // A fade under way counts as done: the last request wins.
    const bool hidden_after = m_windows_visible_tween.IsActive() ? m_fading_to_hidden : m_all_hidden.Value();
    if (hidden_after == !visible) {
        return m_windows_visible_tween.IsActive() && m_last_promise ? *m_last_promise
                                                                    : engine::Promise<void>::Resolved();
    }
    m_windows_visible_tween.Kill(false);
    // A promise left pending by a killed fade is handed out again, so the callers of both requests
    // are released when the last fade completes.
    if (!m_last_promise || !m_last_promise->IsPending()) {
        m_last_promise = engine::Promise<void>();
    }
    engine::Promise<void> handed = *m_last_promise;
    engine::CanvasGroup* group = m_windows_canvas_group.Get();
    engine::GameObject* holder = m_holder.Get();
    // With nothing to fade, the new state applies at once and the promise is resolved before it is
    // returned.
    if (group == nullptr || holder == nullptr) {
        if (group != nullptr) {
            group->SetBlocksRaycasts(visible);
        }
        m_all_hidden.SetValue(!visible);
        foundation::Utils::ResolveOnce(handed);
        return handed;
    }
    m_fading_to_hidden = !visible;
    // An invisible layer must not swallow taps meant for what is under it: it lets them through from the start of
    // its fade out, as a closing window does, and takes them again from the start of its fade in.
    group->SetBlocksRaycasts(visible);
    engine::Handle<WindowsController> self(this);
    m_windows_visible_tween = engine::DoFade(*group, visible ? 1.0f : 0.0f, VISIBILITY_FADE_DURATION)
                                  .SetLink(*holder)
                                  .OnComplete([self, visible, handed] {
                                      if (WindowsController* controller = self.Get()) {
                                          controller->m_all_hidden.SetValue(!visible);
                                      }
                                      foundation::Utils::ResolveOnce(handed);
                                  });
    return handed;
}

void WindowsController::HolderSetBaseOrder() {
    if (engine::Canvas* canvas = m_windows_canvas.Get()) {
        canvas->SetSortingOrder(HOLDER_START_SORT_ORDER);
    }
}

void WindowsController::HolderSetTopOrder() {
    if (engine::Canvas* canvas = m_windows_canvas.Get()) {
        canvas->SetSortingOrder(HOLDER_TOP_SORT_ORDER);
    }
}

// A locker that was not given, or no longer exists, counts as unlocked.
bool WindowsController::IsInputLocked() const {
    const core::Locker* locker = m_locker.Get();
    return locker != nullptr && locker->IsLocked().Value();
}

// Looks at the event streams only. Observers of the current window are not counted, so the log
// subscription made in Awake does not affect the result.
bool WindowsController::HasEventHandlers() const {
    return m_window_open.HasObservers() || m_window_closed.HasObservers() || m_window_closed_all.HasObservers() ||
           m_window_some_action.HasObservers();
}

} // namespace ui
