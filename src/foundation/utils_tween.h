#pragma once

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/tween.h"

// Tweens as promises, and the delayed wait linked to an object.
namespace foundation::Utils {

// Resolves when the tween completes and rejects (with an empty error) when it is killed. The
// tween's own completion and kill callbacks are kept and run first.
engine::Promise<void> ToPromise(engine::Tween tween);
engine::Promise<void> ToPromise(engine::Tweener<engine::Vector3> tween);
engine::Promise<void> ToPromise(engine::Sequence sequence);
// The same, but the float tween's earlier callbacks are replaced, not kept.
engine::Promise<void> ToPromise(engine::Tweener<float> tween);
// Resolves on completion (replacing the earlier completion callback); a killed rotation tween
// leaves the promise pending, and its kill callback is left as it was.
engine::Promise<void> ToPromise(engine::Tweener<engine::Quaternion> tween);

// Resolves after that many seconds (unscaled unless ignore_time_scale is false) by a delayed
// call linked to the object: destroying the object cancels it, and the promise never settles.
engine::Promise<void> Wait(float seconds, engine::GameObject& link, bool ignore_time_scale = true);

} // namespace foundation::Utils
