#pragma once

#include "engine/disposable.h"
#include "engine/error.h"
#include "engine/object.h"
#include "engine/promise.h"
#include "ui/windows_controller.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}
namespace hud {
class MainScreen;
}
namespace player {
class UserData;
}
namespace ui {
class AbstractWindow;
class BasicButton;
} // namespace ui

namespace tutorials {

class TutorController;
struct TutorServices;

// A lobby tutorial: whether it is due and whether it is done are read from the player's state at each call; Run
// builds its chain of steps and returns at once. The steps every tutorial uses are here: each returns a promise that
// resolves when the step is over and rejects (logged) when it cannot run, which skips the rest of the chain.
class TutorBase {
public:
    // The arrow's turns of the highlights: pointing down at the button, or unturned.
    static constexpr float ARROW_DOWN = 180.0f;
    static constexpr float ARROW_UP = 0.0f;
    // How the lobby presents a newly opened element.
    static constexpr float NEW_ELEMENT_SCALE = 2.0f;
    static constexpr float NEW_ELEMENT_TIME = 2.0f;

    explicit TutorBase(TutorController& controller);
    virtual ~TutorBase();
    TutorBase(const TutorBase&) = delete;
    TutorBase& operator=(const TutorBase&) = delete;

    // False while a battle exists, whatever the rest of the rule says.
    virtual bool NeedTutor() const = 0;
    virtual void Run() = 0;
    virtual bool IsCompleted() const = 0;
    // The tutorial's name in log lines.
    virtual const char* Name() const = 0;

    // The first window of type T open now (at once) or the first that becomes the current window later; stays
    // pending while none does (the wait ends with a reload).
    template <class T> engine::Promise<engine::Handle<T>> WaitWindowOpen();

    // Keeps a wait's subscription until it ends or the chain is dropped.
    void KeepWait(const engine::Disposable& wait) { m_waits.Add(wait); }
    // Drops the waits of an abandoned chain (a reload).
    void DisposeWaits() { m_waits.Clear(); }

protected:
    using Step = std::function<engine::Promise<void>()>;

    const TutorServices& Services() const;
    TutorController& Controller() const { return m_controller; }
    bool InBattle() const;
    ui::WindowsController* WindowsService() const;
    // The lobby main screen; throws (failing the step) when there is none.
    hud::MainScreen& LobbyScreen() const;

    // The chain's own number, taken at Run; a step of a chain that is no longer the running one rejects.
    std::uint64_t Generation() const { return m_generation; }
    void BeginRun();
    // Wraps a step so that it runs only while this chain is still the running one.
    engine::Promise<void> Guarded(const std::function<engine::Promise<void>()>& step) const;
    // The steps one after the other, each guarded; the result resolves when all ran and resolves too (logged) when
    // one failed, so the caller's Finally is the chain's final action.
    engine::Promise<void> RunSteps(std::vector<Step> steps) const;
    // This chain is still the running one.
    bool IsCurrent() const;
    // Tells the controller the chain has settled.
    void Settle() const;
    // The chain's end for Finally: settled first, then the final action, only while this chain was the running one
    // (a chain a reload dropped does nothing more).
    std::function<void()> SettleThen(std::function<void()> final_action = {}) const;
    // A step that opens a lobby feature on the current player (one of UserData's availability setters).
    Step OpenFeature(void (player::UserData::*set_available)(bool)) const;
    // A rejection naming the tutorial and what failed, logged as a warning.
    engine::Error Fail(const std::string& what) const;

    // Every window closed.
    engine::Promise<void> AllClosed() const;
    // The tutorial dialog with the localised text of the key, until the player taps it away.
    engine::Promise<void> Dialog(std::string_view key) const;
    // The new-element window presenting the object (scale 2, display 2 s) with the localised text of the key,
    // until the copy has landed.
    engine::Promise<void> NewElement(engine::GameObject* element, std::string_view key) const;
    // The highlight of the button with the arrow turned by the degrees, until the player presses it.
    engine::Promise<void> Press(ui::BasicButton* button, float arrow_rotation) const;
    // Holds the input lock while the scroll runs; releases it however the scroll ends, a throw included.
    engine::Promise<void> HoldDuring(const std::string& lock_key, const std::function<engine::Promise<void>()>& scroll) const;

private:
    TutorController& m_controller;
    std::uint64_t m_generation = 0;
    engine::CompositeDisposable m_waits;
};

template <class T> engine::Promise<engine::Handle<T>> TutorBase::WaitWindowOpen() {
    engine::Promise<engine::Handle<T>> result;
    ui::WindowsController* windows = WindowsService();
    if (windows == nullptr) {
        result.Reject(Fail("no window service to wait on"));
        return result;
    }
    if (T* open = windows->template GetOpenWindow<T>()) {
        result.Resolve(engine::Handle<T>(open));
        return result;
    }
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = windows->CurrentScreen().Subscribe(
        [result, subscription](const engine::Handle<ui::AbstractWindow>& current) {
            if (!result.IsPending()) {
                return;
            }
            if (T* window = dynamic_cast<T*>(current.Get())) {
                result.Resolve(engine::Handle<T>(window));
                subscription->Dispose();
            }
        });
    if (!result.IsPending()) {
        subscription->Dispose();
    } else {
        m_waits.Add(*subscription);
    }
    return result;
}

} // namespace tutorials
