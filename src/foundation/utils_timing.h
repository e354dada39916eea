#pragma once

#include "engine/async_operation.h"
#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/error.h"
#include "engine/promise.h"
#include "engine/routine.h"

namespace engine {
class Animator;
}

#include <functional>
#include <memory>
#include <thread>

// Promise and frame-timing helpers: every wait of the game becomes a promise chained on. All run on
// the main thread; routines run on one host component that lives for the whole run (the root object).
namespace foundation::Utils {

// Settles the promise only while it is pending; a settled promise is left as it is.
void ResolveOnce(const engine::Promise<void>& promise);
template <class T> void ResolveOnce(const engine::Promise<T>& promise, T value) {
    if (promise.IsPending()) {
        promise.Resolve(std::move(value));
    }
}
void RejectOnce(const engine::Promise<void>& promise, const engine::Error& error = engine::Error::None());
template <class T>
void RejectOnce(const engine::Promise<T>& promise, const engine::Error& error = engine::Error::None()) {
    if (promise.IsPending()) {
        promise.Reject(error);
    }
}

// The routine host. Set once by the root object before it creates any service.
void SetMainContainer(engine::Component* host);
engine::Component* MainContainer();

// Resolves after that many seconds of scaled game time. Exactly 0 resolves before returning; any
// other value (negative too) takes at least one frame. Without an active host: a warning and a
// promise that never settles.
engine::Promise<void> Wait(float seconds);

// Resolves on the count-th frame tick after the call; count <= 0 resolves at once.
engine::Promise<void> NextFrame(int count = 1);
// Calls the action once, on the next frame tick, at the point where NextFrame(1) would resolve (among the frame's
// callbacks in the order they were asked for), unless the returned subscription is disposed first. For paths that
// need no promise. Without an engine nothing is called.
engine::Disposable AtNextFrame(std::function<void()> action);
// Calls the action every frame until the subscription is disposed.
engine::Disposable ForEachFrame(std::function<void()> action);
// Calls the action once every interval (unscaled time; first call one interval after subscribing).
engine::Disposable ForEachTime(float seconds, std::function<void()> action);
engine::Disposable ForEachSecond(std::function<void()> action);

// Resolves when the operation reports done (at once when it already is).
engine::Promise<void> AsyncOperationToPromise(const std::shared_ptr<engine::AsyncOperation>& operation);

// Enables the animator, plays the named state and resolves once it has played to its end (a looping
// state: its first loop), another state replaced it, or the animator is gone. Runs on the host: without
// one, "_mb is null" and the promise never settles.
engine::Promise<void> PlayAnimation(engine::Animator& animator, const std::string& state_name);

// Starts a routine on the host; without one logs "_mb is null" and drops it.
void StartRoutine(engine::Routine routine);

// The main thread, recorded by the root object.
void SetMainThread(std::thread::id id);
bool IsMain(std::thread::id id);

} // namespace foundation::Utils
