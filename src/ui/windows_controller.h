#pragma once

#include "core/locker.h"
#include "core/sound_manager.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/engine.h"
#include "engine/error.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/promise.h"
#include "engine/reactive_property.h"
#include "engine/subject.h"
#include "engine/tween.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "ui/abstract_window.h"
#include "ui/windows_holder.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class WindowTemplateSource;

// A handler of the service's window events; the window may be none.
using WindowEvent = std::function<void(AbstractWindow*)>;
// Opens a window and returns it, or none.
using WindowFactory = std::function<AbstractWindow*()>;

// What the service works with. Each may be absent: the input locker and the sound service arrive during start-up
// (and the locker goes with the HUD), and without a template source the engine's registered templates are used.
struct WindowsServices {
    core::Locker* locker = nullptr;
    core::SoundManager* sound = nullptr;
    WindowTemplateSource* templates = nullptr;
};

// An entry of the pending queue: a created window and the action that fills it.
struct QueuedWindow {
    engine::Handle<AbstractWindow> window;
    std::function<void(AbstractWindow&)> action;
};

// The one service through which windows are opened, stacked, minimised and closed. It lives on a root object that
// survives scene loads and owns the windows layer HOLDER (a canvas with its own sorting order and a raycaster, and a
// canvas group) under which every window is created. A window's graphics take the taps on it and so cover the UI of
// lower sorting orders; a minimised or closing window lets taps through to what lies under it. The top of the stack
// is the current window, published as CurrentScreen. Windows created with ScreenChange are refused while a creation
// lock is held; the back key (through the scene's event system) closes the current window when it may.
//
// Windows are found by class through WindowsHolder; a class without a row, or a row whose template is missing, is a
// logged error that opens nothing and changes nothing. Main thread only.
class WindowsController : public engine::Component {
public:
    static constexpr const char* TAG = "[WindowsController]";
    static constexpr int HOLDER_START_SORT_ORDER = 2;
    static constexpr int HOLDER_TOP_SORT_ORDER = 15;
    static constexpr float VISIBILITY_FADE_DURATION = 0.25f;

    // With no holder, the controller creates its own "HOLDER" child with a canvas, a raycaster and a canvas group,
    // filling the service's object: at the scene root it covers the screen; under another canvas the service's
    // object needs a rect of its own for the layer to fill.
    explicit WindowsController(WindowsServices services = {}, engine::GameObject* holder = nullptr);
    ~WindowsController() override;

    // The opening road: refused (none) while a creation lock is held or when the class has no template; with
    // close_all_other, refused while the current window cannot close, else every window is closed first; otherwise
    // with minimize_top_screen the top window fades out under the new one.
    template <class T>
    requires std::derived_from<T, AbstractWindow> T*
    ScreenChange(bool close_all_other, std::function<void(T&)> action = {}, bool minimize_top_screen = true,
                 const std::optional<engine::json::Json>& add_log_params = std::nullopt) {
        const std::string& class_name = WindowsHolder::ClassNameOf<T>();
        if (!NewWindowsCreationAvailable()) {
            LogCreationLocked();
            return nullptr;
        }
        const std::string* path = FindTemplate<T>(class_name, true);
        if (path == nullptr) {
            return nullptr;
        }
        if (close_all_other) {
            if (AbstractWindow* current = m_current_screen.Value().Get(); current && !current->CanClose().Value()) {
                return nullptr;
            }
            CloseAllScreens("by " + class_name);
        } else if (minimize_top_screen) {
            MinimizeTopScreen();
        }
        return OpenFromTemplate<T>(*path, class_name, std::move(action), add_log_params, true);
    }

    // Creates, registers and fills the window without the checks of ScreenChange (creation locks included).
    template <class T>
    requires std::derived_from<T, AbstractWindow> T*
    OpenScreen(std::function<void(T&)> action = {},
               const std::optional<engine::json::Json>& add_log_params = std::nullopt) {
        const std::string& class_name = WindowsHolder::ClassNameOf<T>();
        const std::string* path = FindTemplate<T>(class_name, true);
        if (path == nullptr) {
            return nullptr;
        }
        return OpenFromTemplate<T>(*path, class_name, std::move(action), add_log_params, true);
    }

    // The template path of the class, or none (logged) without a row or a template.
    template <class T> std::optional<std::string> GetWindow() const {
        const std::string* path = FindTemplate<T>(WindowsHolder::ClassNameOf<T>(), true);
        return path != nullptr ? std::optional<std::string>(*path) : std::nullopt;
    }

    // The first window of class T (or a subclass) on the stack, from the top.
    template <class T> T* GetOpenWindow() const {
        for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it) {
            if (T* window = dynamic_cast<T*>(it->Get())) {
                return window;
            }
        }
        return nullptr;
    }

    // Closes every open window of class T (or a subclass); one that may not close yet is closed as soon as its
    // CanClose changes to a value that lets it.
    template <class T> void CloseScreensOfType() {
        ClearEmptyScreensIfAny();
        std::vector<engine::Handle<AbstractWindow>> matching;
        for (const auto& entry : m_stack) {
            if (dynamic_cast<T*>(entry.Get()) != nullptr) {
                matching.push_back(entry);
            }
        }
        for (const auto& entry : matching) {
            CloseOrWatch(entry);
        }
    }

    // Closes every window at once (one that may not close stays on screen, off the stack), then raises the
    // all-closed event. A window opened by a close handler meanwhile stays current.
    void CloseAllScreens();
    void CloseAllScreens(const std::string& tag);
    // Takes every window off the stack and asks each to close (with force, windows that may not close are made
    // closable first, else each closes as soon as it may), then at once raises the all-closed event and leaves no
    // window current, as CloseAllScreens does. The promise resolves once every one of them has closed (or gone).
    engine::Promise<void> CloseAllScreensPromise(const std::string& tag, bool force);
    // Closes the top window, unless it may not close (then it stays where it is).
    void CloseTopScreen();
    void CloseCommand() { CloseTopScreen(); }
    void MinimizeTopScreen();
    // Called by a window's Close: the closed event now, its removal from the stack one frame later.
    void RemoveFromController(AbstractWindow* window);
    // Resolved at once when no window is current and nothing is queued, else at the next all-closed event.
    engine::Promise<void> WhenAllClosed();

    void AddNewWindowsCreationAvailableLock(const std::string& lock_key);
    void AddNewWindowsCreationAvailableLockOnce(const std::string& lock_key);
    void RemoveNewWindowsCreationAvailableLock(const std::string& lock_key);
    void RemoveAllNewWindowsCreationAvailableLocks(const std::string& lock_key);
    void ClearAllNewWindowsCreationAvailableLockers();
    bool NewWindowsCreationAvailable() const { return m_creation_locks.empty(); }
    const std::vector<std::string>& NewWindowsCreationLocks() const { return m_creation_locks; }

    // Windows to show after a reload, one after the other.
    void OpenWindowOnRestart(WindowFactory factory);
    engine::Promise<void> CheckRestartWindowQueue();

    // Fades the whole windows layer in or out; resolves when the fade has ended (at once when the layer already is
    // so). A request made while a fade runs is compared with that fade's target, so the last request wins, and
    // while a fade runs the same pending promise is handed out. The layer stops taking taps when its fade out
    // starts and takes them again when its fade in starts.
    engine::Promise<void> SetWindowsVisible(bool visible);
    void HolderSetBaseOrder();
    void HolderSetTopOrder();

    void TriggerWindowOpenEvent(AbstractWindow* window) { m_window_open.OnNext(window); }
    void DispatchSomeWindowAction(AbstractWindow* window) { m_window_some_action.OnNext(window); }
    void ClearQueue() { m_windows_queue.clear(); }

    const engine::ReadOnlyReactiveProperty<engine::Handle<AbstractWindow>>& CurrentScreen() const {
        return m_current_screen;
    }
    const engine::ReadOnlyReactiveProperty<bool>& AllHidden() const { return m_all_hidden; }
    bool CanCloseAnything() const { return m_current_screen.Value().Get() != nullptr; }
    // Destroyed entries included, until an operation reads the top.
    size_t OpenedWindowsCount() const { return m_stack.size(); }
    size_t QueueCount() const { return m_windows_queue.size(); }
    const std::vector<engine::Handle<AbstractWindow>>& OpenWindowsStack() const { return m_stack; }
    void SetOpenWindowsStack(std::vector<engine::Handle<AbstractWindow>> stack) { m_stack = std::move(stack); }
    std::deque<QueuedWindow>& WindowsQueue() { return m_windows_queue; }
    const std::deque<WindowFactory>& RestartWindowsQueue() const { return m_restart_queue; }

    engine::Observable<AbstractWindow*> WindowOpenEvent() const { return m_window_open.AsObservable(); }
    engine::Observable<AbstractWindow*> WindowClosedEvent() const { return m_window_closed.AsObservable(); }
    engine::Observable<AbstractWindow*> WindowClosedAllEvent() const { return m_window_closed_all.AsObservable(); }
    engine::Observable<AbstractWindow*> WindowSomeAction() const { return m_window_some_action.AsObservable(); }
    bool HasEventHandlers() const;

    engine::GameObject* Holder() const { return m_holder.Get(); }
    engine::Canvas* WindowsCanvas() const { return m_windows_canvas.Get(); }
    engine::CanvasGroup* WindowsCanvasGroup() const { return m_windows_canvas_group.Get(); }
    core::Locker* Locker() const { return m_locker.Get(); }
    void SetLocker(core::Locker* locker) { m_locker = engine::Handle<core::Locker>(locker); }
    core::SoundManager* Sound() const { return m_sound.Get(); }
    void SetSound(core::SoundManager* sound) { m_sound = engine::Handle<core::SoundManager>(sound); }
    // Whether the input locker exists and holds a key.
    bool IsInputLocked() const;
    // The back key (escape) went down this frame, as the scene's enabled event system saw it; without one, as the
    // input says.
    bool BackPressedThisFrame() const;

    // The loading variants: the template path of the class, else the given path when a template is there (a
    // missing one is an error that rejects), else none.
    template <class T> engine::Promise<std::optional<std::string>> GetWindowAsync(const std::string& path = {}) {
        if (const std::string* found = FindTemplate<T>(WindowsHolder::ClassNameOf<T>(), false)) {
            return engine::Promise<std::optional<std::string>>::Resolved(std::optional<std::string>(*found));
        }
        if (path.empty()) {
            return engine::Promise<std::optional<std::string>>::Resolved(std::nullopt);
        }
        if (!TemplateExists(path)) {
            return engine::Promise<std::optional<std::string>>::Rejected(MissingTemplateAt(path));
        }
        return engine::Promise<std::optional<std::string>>::Resolved(path);
    }
    // show_loader has no effect.
    template <class T>
    requires std::derived_from<T, AbstractWindow> engine::Promise<engine::Handle<T>>
    OpenScreenAsync(const std::string& path, std::function<void(T&)> action = {}, bool show_loader = false,
                    std::optional<engine::json::Json> add_log_params = {}) {
        (void)show_loader;
        engine::Handle<WindowsController> self(this);
        return GetWindowAsync<T>(path).Then(
            [self, path, action = std::move(action),
             add_log_params = std::move(add_log_params)](const std::optional<std::string>& found) mutable {
                if (!found || !self) {
                    return engine::Promise<engine::Handle<T>>::Rejected(MissingTemplateAt(path));
                }
                T* window = self->template OpenFromTemplate<T>(*found, WindowsHolder::ClassNameOf<T>(),
                                                               std::move(action), add_log_params, false);
                if (window == nullptr) {
                    return engine::Promise<engine::Handle<T>>::Rejected(MissingTemplateAt(*found));
                }
                return engine::Promise<engine::Handle<T>>::Resolved(engine::Handle<T>(window));
            });
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    template <class T>
    T* OpenFromTemplate(const std::string& path, const std::string& class_name, std::function<void(T&)> action,
                        const std::optional<engine::json::Json>& add_log_params, bool rename) {
        engine::GameObject* instance = CreateInstance(path, class_name, rename);
        if (instance == nullptr) {
            return nullptr;
        }
        T* window = instance->GetComponent<T>();
        if (window == nullptr) {
            DiscardInstance(*instance, class_name);
            return nullptr;
        }
        Register(*window, add_log_params);
        std::function<void()> fill;
        if (action) {
            fill = [&action, window] { action(*window); };
        }
        return FillAndAnnounce(*window, fill) ? window : nullptr;
    }

    // Runs the fill action and raises the open event; a close in the fill action raises its closed event after
    // the open one. False when the fill action destroyed the window (then neither event is raised).
    bool FillAndAnnounce(AbstractWindow& window, const std::function<void()>& fill);

    // The template path of the class's row (in the holder's table), when the row and its template exist; else
    // none, logged when asked.
    template <class T> const std::string* FindTemplate(const std::string& class_name, bool log) const {
        return CheckTemplate(WindowsHolder::FindPath<T>(), class_name, log);
    }
    const std::string* CheckTemplate(const std::string* path, const std::string& class_name, bool log) const;
    bool TemplateExists(const std::string& path) const;
    static engine::Error MissingTemplateAt(const std::string& path);
    engine::GameObject* CreateInstance(const std::string& path, const std::string& class_name, bool rename);
    void DiscardInstance(engine::GameObject& instance, const std::string& class_name);
    void Register(AbstractWindow& window, const std::optional<engine::json::Json>& add_log_params);
    void LogCreationLocked() const;
    void LogClosingLocked() const;
    std::string JoinedLocks() const;
    void ClearEmptyScreensIfAny();
    void RemoveNow(const engine::Handle<AbstractWindow>& window);
    void OnTopScreenClose();
    void DrainQueue();
    void CloseOrWatch(const engine::Handle<AbstractWindow>& window);
    void RestartStep(engine::Promise<void> done);
    void SetCurrent(AbstractWindow* window);
    void SetUpHolder();

    WindowsServices m_services;
    engine::Handle<core::Locker> m_locker;
    engine::Handle<core::SoundManager> m_sound;
    std::unique_ptr<WindowTemplateSource> m_engine_templates;
    engine::ReactiveProperty<bool> m_all_hidden{false};
    engine::Handle<engine::GameObject> m_holder;
    engine::ReactiveProperty<engine::Handle<AbstractWindow>> m_current_screen;
    std::vector<engine::Handle<AbstractWindow>> m_stack;
    std::deque<QueuedWindow> m_windows_queue;
    std::deque<WindowFactory> m_restart_queue;
    std::vector<std::string> m_creation_locks;
    engine::Handle<engine::Canvas> m_windows_canvas;
    engine::Handle<engine::CanvasGroup> m_windows_canvas_group;
    engine::Tweener<float> m_windows_visible_tween;
    bool m_fading_to_hidden = false;
    std::optional<engine::Promise<void>> m_last_promise;
    engine::Subject<AbstractWindow*> m_window_open;
    engine::Subject<AbstractWindow*> m_window_closed;
    engine::Subject<AbstractWindow*> m_window_closed_all;
    engine::Subject<AbstractWindow*> m_window_some_action;
    engine::Disposable m_current_screen_log;
    // The window whose fill action runs, and whether it closed meanwhile.
    struct Filling {
        engine::Handle<AbstractWindow> window;
        bool closed = false;
    };
    Filling* m_filling = nullptr;
};

} // namespace ui
