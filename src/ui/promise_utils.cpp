/*
 * Turns a delayed tween call into a promise that resolves when the call fires.
 */
#include "ui/promise_utils.h"

#include "engine/engine.h"
#include "engine/tween_manager.h"

namespace ui::PromiseUtils {

engine::Promise<void> WaitPromise(float time, bool ignore_time_scale) {
    if (time == 0.0f) {
        return engine::Promise<void>::Resolved();
    }
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return engine::Promise<void>::Rejected(engine::Error("PromiseUtils", "WaitPromise needs a running engine"));
    }
    engine::Promise<void> waited;
    engine->Tweens().DelayedCall(
        time,
        [waited] {
            // The caller holds the same promise and may have settled it meanwhile, for example
            // through CancelAll, so only a pending one is resolved.
            if (waited.IsPending()) {
                waited.Resolve();
            }
        },
        ignore_time_scale);
    return waited;
}

} // namespace ui::PromiseUtils
