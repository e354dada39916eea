/*
 * An integer triple with component-wise addition and equality, usable in constant expressions; a z
 * left out of the constructor is 0.
 */
#pragma once

namespace foundation {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr bool operator==(const Vector3Int&) const = default;
};

} // namespace foundation
