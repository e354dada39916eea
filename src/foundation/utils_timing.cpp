/*
 * Turns delays, frame ticks, engine operations and animations into promises or subscriptions.
 * Timed waits, operations and animations run as routines on the one host component, so the host
 * has to be set before they are started. The frame and interval functions do not use the host;
 * they subscribe to the update streams of the current engine. The host and the main thread's id
 * are the only state kept between calls.
 */
#include "foundation/utils_timing.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/pooled_storage.h"
#include "engine/widgets/animator.h"

namespace foundation::Utils {

namespace {

// A handle rather than a bare pointer, so that a destroyed host reads as null in MainContainer
// instead of dangling. Being a local static, it is built on first use and does not depend on the
// order of static initialisation.
engine::Handle<engine::Component>& Host() {
    static engine::Handle<engine::Component> host;
    return host;
}

// Until SetMainThread is called, the thread that first gets here counts as the main one, so the id
// should be recorded before other threads ask IsMain.
std::thread::id& MainThreadId() {
    static std::thread::id id = std::this_thread::get_id();
    return id;
}

void Warn(const std::string& message) {
    if (auto* engine = engine::Engine::Current()) {
        engine->LogWarning(message);
    }
}

// The parameters are taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the first suspension.
engine::Routine WaitRoutine(float seconds, engine::Promise<void> promise) {
    co_await engine::WaitForSeconds(seconds);
    ResolveOnce(promise);
}

// Sharing ownership keeps the operation alive while it is polled once a frame, even when the
// caller has let go of it.
engine::Routine WaitDone(std::shared_ptr<engine::AsyncOperation> operation, engine::Promise<void> promise) {
    while (!operation->IsDone()) {
        co_await engine::WaitFrames();
    }
    promise.Resolve();
}

engine::Routine PlayAnimationRoutine(engine::Handle<engine::Animator> animator, std::string name,
                                     engine::Promise<void> promise) {
    // The new state may not be current yet in the frame Play was called. Without this first loop
    // the second would see the old state's name and end at once. A state that is never entered
    // keeps the routine here until the animator is gone.
    while (animator && !animator->GetCurrentAnimatorStateInfo(0).IsName(name)) {
        co_await engine::WaitFrames();
    }
    // The animator is tested first in each round, since it can be destroyed between frames. The
    // time is a fraction of the state's length, so 1.0 is the end of the first pass.
    while (animator && animator->GetCurrentAnimatorStateInfo(0).IsName(name) &&
           animator->GetCurrentAnimatorStateInfo(0).normalized_time < 1.0f) {
        co_await engine::WaitFrames();
    }
    ResolveOnce(promise);
}

} // namespace

void ResolveOnce(const engine::Promise<void>& promise) {
    if (promise.IsPending()) {
        promise.Resolve();
    }
}

void RejectOnce(const engine::Promise<void>& promise, const engine::Error& error) {
    if (promise.IsPending()) {
        promise.Reject(error);
    }
}

void SetMainContainer(engine::Component* host) {
    Host() = engine::Handle<engine::Component>(host);
}

engine::Component* MainContainer() {
    return Host().Get();
}

engine::Promise<void> Wait(float seconds) {
    engine::Promise<void> promise;
    // Handled before the host is looked up, so a wait of zero works without one.
    if (seconds == 0.0f) {
        ResolveOnce(promise);
        return promise;
    }
    engine::Component* host = MainContainer();
    if (host && host->GetGameObject().ActiveInHierarchy()) {
        host->StartRoutine(WaitRoutine(seconds, promise));
    } else {
        Warn("_mb is null or inactive");
    }
    return promise;
}

namespace {

// Calls the action on the count-th frame tick from now, then ends its own subscription. One state holds the count,
// the action and the subscription, so a wait costs a single frame subscription besides it.
template <class Action> engine::Disposable AfterFrames(int count, Action action) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return engine::Disposable();
    }
    struct State {
        int remaining;
        Action action;
        engine::Disposable subscription;
    };
    // The callback has to end its own subscription, which exists only once subscribing has
    // returned. The shared state solves this: the callback holds the state, and the subscription
    // is put into it afterwards.
    auto state = engine::MakePooled<State>(State{count, std::move(action), {}});
    state->subscription = engine->Streams().SubscribeEveryUpdate([state](const long long&) {
        // With a count of 3 the ticks leave 2, 1 and 0, so the action runs on the third.
        if (--state->remaining > 0) {
            return;
        }
        // Ended before the action runs, so that a frame tick from inside the action cannot call it again.
        state->subscription.Dispose();
        state->action();
    });
    return state->subscription;
}

} // namespace

engine::Promise<void> NextFrame(int count) {
    engine::Promise<void> promise;
    if (count <= 0) {
        promise.Resolve();
        return promise;
    }
    // The returned subscription is not needed here, because the state holds it and the callback
    // disposes it. Without a current engine nothing is subscribed and the promise stays pending.
    AfterFrames(count, [promise] { ResolveOnce(promise); });
    return promise;
}

engine::Disposable AtNextFrame(std::function<void()> action) {
    // Refused here, as calling an empty std::function on the next tick would throw
    // std::bad_function_call.
    if (!action) {
        return engine::Disposable();
    }
    return AfterFrames(1, std::move(action));
}

engine::Disposable ForEachFrame(std::function<void()> action) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !action) {
        return engine::Disposable();
    }
    // The action is moved into the callback, so the caller need not keep it alive.
    return engine->Streams().SubscribeEveryUpdate([action = std::move(action)](const long long&) { action(); });
}

engine::Disposable ForEachTime(float seconds, std::function<void()> action) {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || !action) {
        return engine::Disposable();
    }
    return engine->Streams().Interval(seconds).Subscribe([action = std::move(action)](const long long&) { action(); });
}

engine::Disposable ForEachSecond(std::function<void()> action) {
    return ForEachTime(1.0f, std::move(action));
}

engine::Promise<void> AsyncOperationToPromise(const std::shared_ptr<engine::AsyncOperation>& operation) {
    // A null operation counts as finished, so callers can chain on it without a test of their own.
    if (!operation || operation->IsDone()) {
        return engine::Promise<void>::Resolved();
    }
    engine::Promise<void> promise;
    engine::Component* host = MainContainer();
    if (!host) {
        // The host is always set by the time loads run; without it the wait cannot be driven.
        Warn("_mb is null");
        return promise;
    }
    host->StartRoutine(WaitDone(operation, promise));
    return promise;
}

engine::Promise<void> PlayAnimation(engine::Animator& animator, const std::string& state_name) {
    engine::Promise<void> promise;
    animator.SetEnabled(true);
    animator.Play(state_name);
    // The routine gets a handle and its own copy of the name, since both the animator and the
    // caller's string may be gone before it ends.
    StartRoutine(PlayAnimationRoutine(engine::Handle<engine::Animator>(&animator), state_name, promise));
    return promise;
}

void StartRoutine(engine::Routine routine) {
    engine::Component* host = MainContainer();
    if (!host) {
        Warn("_mb is null");
        return;
    }
    host->StartRoutine(std::move(routine));
}

void SetMainThread(std::thread::id id) {
    MainThreadId() = id;
}

bool IsMain(std::thread::id id) {
    return id == MainThreadId();
}

} // namespace foundation::Utils
