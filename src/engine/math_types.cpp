/*
 * Rotation maths for the quaternion type: building from an axis or Euler angles, reading the
 * angles back, combining rotations and turning vectors. Angles are degrees outside and radians
 * inside.
 */
#include "engine/math_types.h"

#include <numbers>

namespace engine {

namespace {
constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);
constexpr float kRadToDeg = static_cast<float>(180.0 / std::numbers::pi);

float NormalizeDegrees(float angle) {
    // fmod keeps the sign of its input, so -450 gives -90 and the added turn makes it 270.
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    return a;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // Rotation order Z, then X, then Y (applied to a vector: Y * X * Z).
    Quaternion qx = AngleAxis(degrees.x, {1.0f, 0.0f, 0.0f});
    Quaternion qy = AngleAxis(degrees.y, {0.0f, 1.0f, 0.0f});
    Quaternion qz = AngleAxis(degrees.z, {0.0f, 0.0f, 1.0f});
    // The rightmost factor acts first, so the order of this product is the rotation order.
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the Y*X*Z order.
    float sinx = 2.0f * (w * x - y * z);
    float ex;
    // Rounding can push the sine just past 1, where asin would return NaN.
    if (sinx >= 1.0f) {
        ex = 90.0f;
    } else if (sinx <= -1.0f) {
        ex = -90.0f;
    } else {
        ex = std::asin(sinx) * kRadToDeg;
    }
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    return {NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Needs a unit quaternion. A 90 degree turn about z takes (1, 0, 0) to (0, 1, 0): t * w adds (0,
// 1, 0) and the last cross product adds (-1, 0, 0).
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

} // namespace engine
