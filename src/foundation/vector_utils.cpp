/*
 * Computes grid neighbours, per-component edits, and containment or closeness tests on vectors,
 * keeping no state of its own. The scalar comparisons and clamps go to MathUtils one component at
 * a time, so an axis is judged apart from the others. InScreenRect is the one function here that
 * reads outside its arguments: it asks Hooks() for the screen size on each call.
 */
#include "foundation/vector_utils.h"

#include "foundation/game_hooks.h"
#include "foundation/math_utils.h"

namespace foundation {

using engine::Vector2;
using engine::Vector3;

std::array<Vector2Int, 4> VectorUtils::GetNear(Vector2Int vect) {
    return {GetLeft(vect), GetUp(vect), GetRight(vect), GetDown(vect)};
}

Vector2 VectorUtils::Clamp(Vector2 vector, Vector2 min_bounds, Vector2 max_bounds) {
    return {MathUtils::Clamp(vector.x, min_bounds.x, max_bounds.x),
            MathUtils::Clamp(vector.y, min_bounds.y, max_bounds.y)};
}

Vector3 VectorUtils::Clamp(Vector3 vector, Vector3 min_bounds, Vector3 max_bounds) {
    return {MathUtils::Clamp(vector.x, min_bounds.x, max_bounds.x),
            MathUtils::Clamp(vector.y, min_bounds.y, max_bounds.y),
            MathUtils::Clamp(vector.z, min_bounds.z, max_bounds.z)};
}

// An empty optional keeps the old component, while a given 0 does replace it: (2, 3) with only y =
// 0 becomes (2, 0).
Vector2 VectorUtils::Set(Vector2 v, std::optional<float> x, std::optional<float> y) {
    return {x.value_or(v.x), y.value_or(v.y)};
}

Vector3 VectorUtils::Set(Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

// A missing amount counts as 0, the neutral value for addition: (2, 3) with only x = 5 becomes (7,
// 3).
Vector2 VectorUtils::Add(Vector2 v, std::optional<float> x, std::optional<float> y) {
    return {v.x + x.value_or(0.0f), v.y + y.value_or(0.0f)};
}

Vector3 VectorUtils::Add(Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
    return {v.x + x.value_or(0.0f), v.y + y.value_or(0.0f), v.z + z.value_or(0.0f)};
}

// A missing factor counts as 1, not 0, so its component survives: (2, 3) with only x = 5 becomes
// (10, 3).
Vector2 VectorUtils::MultiplyElementWise(Vector2 v, std::optional<float> x, std::optional<float> y,
                                         std::optional<float>) {
    return {v.x * x.value_or(1.0f), v.y * y.value_or(1.0f)};
}

Vector3 VectorUtils::MultiplyElementWise(Vector3 v, std::optional<float> x, std::optional<float> y,
                                         std::optional<float> z) {
    return {v.x * x.value_or(1.0f), v.y * y.value_or(1.0f), v.z * z.value_or(1.0f)};
}

RectOffset VectorUtils::Set(const RectOffset& target, std::optional<int> left, std::optional<int> right,
                            std::optional<int> top, std::optional<int> bot) {
    return {left.value_or(target.left), right.value_or(target.right), top.value_or(target.top),
            bot.value_or(target.bottom)};
}

bool VectorUtils::IsInside(Vector2 vec, Vector2 min, Vector2 max) {
    return MathUtils::Between(vec.x, min.x, max.x) && MathUtils::Between(vec.y, min.y, max.y);
}

bool VectorUtils::IsInside(Vector3 vec, Vector3 min, Vector3 max) {
    return MathUtils::Between(vec.x, min.x, max.x) && MathUtils::Between(vec.y, min.y, max.y) &&
           MathUtils::Between(vec.z, min.z, max.z);
}

bool VectorUtils::IsInside(Vector2 vec, const engine::Rect& rect) {
    return MathUtils::Between(vec.x, rect.XMin(), rect.XMax()) && MathUtils::Between(vec.y, rect.YMin(), rect.YMax());
}

bool VectorUtils::InScreenRect(Vector2 vector) {
    const auto& screen_size = Hooks().screen_size;
    // Without a hook the screen is an empty Vector2, equal to the lower bound, so just that single
    // point passes and no empty function is called.
    const Vector2 screen = screen_size ? screen_size() : Vector2{};
    return IsInside(vector, Vector2{}, screen);
}

// Both axes must pass separately, which makes the tolerance a box rather than a circle: offsets of
// 0.9 and 0.9 are checked as they are, not as a length of about 1.27.
bool VectorUtils::CloseTo(Vector2 vec, Vector2 vec2, std::optional<float> max_dist) {
    return MathUtils::CloseTo(vec.x, vec2.x, max_dist) && MathUtils::CloseTo(vec.y, vec2.y, max_dist);
}

bool VectorUtils::CloseTo(Vector2 vec, float v, std::optional<float> max_dist) {
    return CloseTo(vec, Vector2{v, v}, max_dist);
}

bool VectorUtils::CloseTo(Vector3 vec, Vector3 vec2, std::optional<float> max_dist) {
    return MathUtils::CloseTo(vec.x, vec2.x, max_dist) && MathUtils::CloseTo(vec.y, vec2.y, max_dist) &&
           MathUtils::CloseTo(vec.z, vec2.z, max_dist);
}

bool VectorUtils::CloseTo(Vector3 vec, float v, std::optional<float> max_dist) {
    return CloseTo(vec, Vector3{v, v, v}, max_dist);
}

} // namespace foundation
