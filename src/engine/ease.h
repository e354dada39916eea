#pragma once

namespace engine {

// Easing curves for tweens. Every curve maps [0, 1] onto a path from 0 to 1; some (Back, Elastic)
// overshoot on the way.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased value at t. t is clamped to [0, 1]; the ends map exactly onto 0 and 1 so that a tween
// lands precisely on its start and end values. Back overshoots by 1.70158; Elastic uses amplitude 1
// and period 0.3 (also for each half of InOutElastic).
float Evaluate(Ease ease, float t);

} // namespace engine
