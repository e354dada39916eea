#pragma once

#include "engine/math_types.h"

#include <vector>

namespace foundation {

struct GradientColorKey {
    engine::Color color;
    float time = 0.0f; // 0 to 1
    bool operator==(const GradientColorKey&) const = default;
};

// A colour gradient over [0, 1] given by colour keys (alpha included), blended linearly between them.
class Gradient {
public:
    Gradient() = default;
    // The keys are kept sorted by time; keys of equal time keep their order.
    explicit Gradient(std::vector<GradientColorKey> keys);

    const std::vector<GradientColorKey>& Keys() const { return m_keys; }

    // Before the first key its colour, after the last key its colour; white without keys. NaN reads as 0.
    engine::Color Evaluate(float time) const;

    bool operator==(const Gradient&) const = default;

private:
    std::vector<GradientColorKey> m_keys;
};

} // namespace foundation
