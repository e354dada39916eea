/*
 * Joins tweens to promises by way of the tweens' completion and kill callbacks, and builds a
 * delayed wait from a tween call linked to an object. Nothing here polls: a promise is settled
 * from inside a callback and stays pending as long as none runs.
 */
#include "foundation/utils_tween.h"

#include "engine/engine.h"
#include "engine/tween_manager.h"
#include "foundation/utils_timing.h"

namespace foundation::Utils {

namespace {

// Chains onto the tween's existing callbacks, then settles the promise once.
engine::Promise<void> KeepingCallbacks(engine::Tween& tween) {
    engine::Promise<void> promise;
    // Both are read before the new ones are set, because setting a callback replaces the one
    // before it.
    engine::TweenCallback old_complete = tween.GetOnComplete();
    engine::TweenCallback old_kill = tween.GetOnKill();
    tween.OnComplete([old_complete, promise] {
        if (old_complete) {
            old_complete();
        }
        // A tween can be killed after it has completed. The first of the two callbacks settles the
        // promise, and the guarded call in the other then does nothing.
        ResolveOnce(promise);
    });
    tween.OnKill([old_kill, promise] {
        if (old_kill) {
            old_kill();
        }
        RejectOnce(promise);
    });
    return promise;
}

} // namespace

engine::Promise<void> ToPromise(engine::Tween tween) {
    return KeepingCallbacks(tween);
}

// The tweener and the sequence are passed on as their Tween base, so these overloads share one
// implementation.
engine::Promise<void> ToPromise(engine::Tweener<engine::Vector3> tween) {
    return KeepingCallbacks(tween);
}

engine::Promise<void> ToPromise(engine::Sequence sequence) {
    return KeepingCallbacks(sequence);
}

engine::Promise<void> ToPromise(engine::Tweener<float> tween) {
    engine::Promise<void> promise;
    tween.OnComplete([promise] { ResolveOnce(promise); });
    tween.OnKill([promise] { RejectOnce(promise); });
    return promise;
}

engine::Promise<void> ToPromise(engine::Tweener<engine::Quaternion> tween) {
    engine::Promise<void> promise;
    tween.OnComplete([promise] { promise.Resolve(); });
    return promise;
}

engine::Promise<void> Wait(float seconds, engine::GameObject& link, bool ignore_time_scale) {
    engine::Promise<void> promise;
    link.GetEngine()
        .Tweens()
        .DelayedCall(
            seconds, [promise] { promise.Resolve(); }, ignore_time_scale)
        .SetLink(link);
    return promise;
}

} // namespace foundation::Utils
