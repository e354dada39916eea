/*
 * Sorts the colour keys once at construction, then evaluates by scanning for the first key at or
 * after the time and blending from the key before it.
 */
#include "foundation/gradient.h"

#include <algorithm>
#include <cmath>

namespace foundation {

Gradient::Gradient(std::vector<GradientColorKey> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
}

engine::Color Gradient::Evaluate(float time) const {
    if (m_keys.empty()) {
        return engine::Color::White();
    }
    // NaN fails every comparison, so without this the scan would run through to the last key's
    // colour.
    if (std::isnan(time)) {
        time = 0.0f;
    }
    if (time <= m_keys.front().time) {
        return m_keys.front().color;
    }
    for (std::size_t i = 1; i < m_keys.size(); ++i) {
        const GradientColorKey& before = m_keys[i - 1];
        const GradientColorKey& after = m_keys[i];
        if (time <= after.time) {
            const float span = after.time - before.time;
            // With keys at 0.2 and 0.6, time 0.3 gives t = 0.25.
            const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
            return engine::Color::Lerp(before.color, after.color, t);
        }
    }
    return m_keys.back().color;
}

} // namespace foundation
