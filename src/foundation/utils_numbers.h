#pragma once

#include "engine/math_types.h"

#include <cstdint>

// Percentages, progress ranges and colour numbers.
namespace foundation::Utils {

inline float Percent(float percent) {
    return percent / 100.0f;
}
inline float Percent(int percent) {
    return static_cast<float>(percent) / 100.0f;
}
inline float ToPercent(float koef) {
    return koef * 100.0f;
}
inline int ToPercent(int koef) {
    return koef * 100;
}

// min + (max - min) x progress, limited to [min, max] (the lower limit tested first).
float GetPercent(float cur_progress, float min_progress, float max_progress);

// Red, green and blue from 0xRRGGBB, alpha 1. Red is not masked: numbers above 0xFFFFFF give red above 1.
engine::Color GetColorFromRGB(std::int32_t rgb);

// (x, z) of a 3D vector.
inline engine::Vector2 WithoutY2(engine::Vector3 vector) {
    return {vector.x, vector.z};
}

} // namespace foundation::Utils
