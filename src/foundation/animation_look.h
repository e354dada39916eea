#pragma once

#include "engine/math_types.h"

namespace foundation {

// The opacity and tint of an animated object as a whole, whatever animates it. It sits beside engine::Component
// on the animation controllers of the higher layers, so that the look helpers find it on an object with
// GetComponent<AnimationLook>() and fade or tint it without knowing those controllers.
class AnimationLook {
public:
    virtual ~AnimationLook() = default;

    // The opacity last set, 0 to 1.
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float value) = 0;
    // Tints everything the object draws, alpha included.
    virtual void SetColor(engine::Color color) = 0;
};

} // namespace foundation
