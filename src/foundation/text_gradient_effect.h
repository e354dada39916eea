#pragma once

#include "foundation/gradient.h"

namespace foundation {

// A component on a text that sweeps a colour gradient across its letters over time. The interface framework's
// text-colouring component implements it beside engine::Component; the golden shine finds it on a text's object with
// GetComponent<TextGradientEffect>() and makes new ones through Hooks().add_text_gradient.
class TextGradientEffect {
public:
    virtual ~TextGradientEffect() = default;

    virtual const foundation::Gradient& ColorGradient() const = 0;
    virtual void SetColorGradient(foundation::Gradient gradient) = 0;
};

} // namespace foundation
