/*
 * Interpolates a progress fraction within a limited range and unpacks a colour number into float
 * channels; neither function keeps state.
 */
#include "foundation/utils_numbers.h"

namespace foundation::Utils {

// GetPercent(0.25, 10, 50) gives 20; a progress of 1.5 computes 70 and returns 50.
float GetPercent(float cur_progress, float min_progress, float max_progress) {
    const float value = min_progress + (max_progress - min_progress) * cur_progress;
    if (value < min_progress) {
        return min_progress;
    }
    if (value > max_progress) {
        return max_progress;
    }
    return value;
}

engine::Color GetColorFromRGB(std::int32_t rgb) {
    return {static_cast<float>(rgb >> 16) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
            static_cast<float>(rgb & 255) / 255.0f, 1.0f};
}

} // namespace foundation::Utils
