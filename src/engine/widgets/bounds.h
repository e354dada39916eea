#pragma once

#include "engine/math_types.h"

#include <cmath>

namespace engine {

// An axis-aligned box in world space, given by its centre and full size.
struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min();
        Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace engine
