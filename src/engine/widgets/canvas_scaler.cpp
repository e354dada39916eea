/*
 * Turns a screen size into a canvas scale, either the fixed factor or a blend of the width and
 * height ratios to the reference resolution.
 */
#include "engine/widgets/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_match = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen_size) const {
    if (m_scale_mode != CanvasScaleMode::ScaleWithScreenSize) {
        return m_scale_factor;
    }
    // Written as negated comparisons so that NaN also lands here, before the logarithms.
    if (!(m_reference_resolution.x > 0.0f) || !(m_reference_resolution.y > 0.0f) || !(screen_size.x > 0.0f) ||
        !(screen_size.y > 0.0f)) {
        return 1.0f;
    }
    float log_width = std::log2(screen_size.x / m_reference_resolution.x);
    float log_height = std::log2(screen_size.y / m_reference_resolution.y);
    // At 1600x600 against 800x600 with match 0.5, the logs 1 and 0 blend to 0.5, a scale of about
    // 1.41.
    return std::exp2(log_width + (log_height - log_width) * m_match);
}

} // namespace engine
