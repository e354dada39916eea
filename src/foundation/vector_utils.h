#pragma once

#include "engine/math_types.h"
#include "foundation/rect_offset.h"
#include "foundation/vector2_int.h"
#include "foundation/vector3_int.h"

#include <array>
#include <optional>

namespace foundation {

// Neighbours and offsets of grid cells ("up" is +y) and component-wise operations on vectors.
// A component given as none is left as it is.
class VectorUtils {
public:
    VectorUtils() = delete;

    // Left, up, right, down: the order in which callers try neighbouring cells.
    static std::array<Vector2Int, 4> GetNear(Vector2Int vect);
    static Vector2Int GetLeft(Vector2Int vect) { return {vect.x - 1, vect.y}; }
    static Vector2Int GetUp(Vector2Int vect) { return {vect.x, vect.y + 1}; }
    static Vector2Int GetRight(Vector2Int vect) { return {vect.x + 1, vect.y}; }
    static Vector2Int GetDown(Vector2Int vect) { return {vect.x, vect.y - 1}; }
    static Vector2Int GetDownLeft(Vector2Int vect) { return {vect.x - 1, vect.y - 1}; }
    static Vector2Int GetDownRight(Vector2Int vect) { return {vect.x + 1, vect.y - 1}; }
    static Vector2Int GetDelta(Vector2Int vect, int dx, int dy) { return {vect.x + dx, vect.y + dy}; }
    static Vector2Int GetDelta(Vector2Int vect, Vector2Int d) { return vect + d; }

    // The lower-case names are the ones call sites across the game already use.
    static engine::Vector3 toVector3(engine::Vector2 vec) { return {vec.x, vec.y, 0.0f}; }
    static engine::Vector3 toVector3(float f) { return {f, f, f}; }
    static engine::Vector2 toVector2(engine::Vector3 vec) { return {vec.x, vec.y}; }
    static Vector3Int ToVector3Int(Vector2Int vec, int z = 0) { return {vec.x, vec.y, z}; }
    static engine::Vector3 ToVector3(Vector2Int vec, float z = 0.0f) {
        return {static_cast<float>(vec.x), static_cast<float>(vec.y), z};
    }

    static engine::Vector2 Clamp(engine::Vector2 vector, engine::Vector2 min_bounds, engine::Vector2 max_bounds);
    static engine::Vector3 Clamp(engine::Vector3 vector, engine::Vector3 min_bounds, engine::Vector3 max_bounds);

    static engine::Vector2 Set(engine::Vector2 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);
    static engine::Vector3 Set(engine::Vector3 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static engine::Vector2 Add(engine::Vector2 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt);
    static engine::Vector3 Add(engine::Vector3 v, std::optional<float> x = std::nullopt,
                               std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    // The 2D form takes z too so that 2D and 3D call sites read alike; a 2D vector has no z to scale.
    static engine::Vector2 MultiplyElementWise(engine::Vector2 v, std::optional<float> x = std::nullopt,
                                               std::optional<float> y = std::nullopt,
                                               std::optional<float> z = std::nullopt);
    static engine::Vector3 MultiplyElementWise(engine::Vector3 v, std::optional<float> x = std::nullopt,
                                               std::optional<float> y = std::nullopt,
                                               std::optional<float> z = std::nullopt);
    // A new offset with the given sides; target is left unchanged.
    static RectOffset Set(const RectOffset& target, std::optional<int> left = std::nullopt,
                          std::optional<int> right = std::nullopt, std::optional<int> top = std::nullopt,
                          std::optional<int> bot = std::nullopt);

    // Every component between its minimum and maximum, both ends included.
    static bool IsInside(engine::Vector2 vec, engine::Vector2 min, engine::Vector2 max);
    static bool IsInside(engine::Vector3 vec, engine::Vector3 min, engine::Vector3 max);
    // Between the rectangle's left and right and its bottom and top edges, edges included.
    static bool IsInside(engine::Vector2 vec, const engine::Rect& rect);
    // Inside the screen in pixels, edges included (the screen size comes from Hooks().screen_size).
    static bool InScreenRect(engine::Vector2 vector);
    static bool InScreenRect(engine::Vector3 vector) { return InScreenRect(engine::Vector2{vector.x, vector.y}); }

    // MathUtils::CloseTo on every component, against the other vector's or against v.
    static bool CloseTo(engine::Vector2 vec, engine::Vector2 vec2, std::optional<float> max_dist = std::nullopt);
    static bool CloseTo(engine::Vector2 vec, float v, std::optional<float> max_dist = std::nullopt);
    static bool CloseTo(engine::Vector3 vec, engine::Vector3 vec2, std::optional<float> max_dist = std::nullopt);
    static bool CloseTo(engine::Vector3 vec, float v, std::optional<float> max_dist = std::nullopt);
};

} // namespace foundation
