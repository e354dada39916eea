#pragma once

#include "engine/math_types.h"
#include "engine/transform.h"

#include <array>
#include <cmath>
#include <optional>

namespace engine {

class Camera;
class Canvas;
class Engine;
class GameObject;
class RectTransform;

// Screen geometry of UI boxes. The canvas argument is the canvas that draws the box (null: screen space):
// under a screen-space root canvas world x/y are screen pixels; under a world-space one they reach the screen
// through the canvas's event camera.
//
// A screen point becomes a view ray (screen space: from (x, y, 0) along +z; else the camera's ray through the
// pixel), which is carried down the hierarchy into the box's own space, where it meets the box's plane z = 0.
// A z scale of 0 flattens the depth only: the whole ray then lands on one point of the plane, which is taken. An
// x or y scale of 0, on the box or any ancestor, folds the box to a line or a point with no area on the screen:
// no screen point lands in it.
class UiGeometry {
public:
    struct Ray {
        Vector3 origin;
        Vector3 direction;
        // Carried through an x or y scale of 0: the ray has no place in the box's plane.
        bool folded = false;
    };
    // The nearest enabled canvas on the object or its ancestors.
    static Canvas* CanvasOf(const GameObject& object);
    // The screen, {0, 0, width, height} of engine.Device().
    static Rect ScreenArea(Engine& engine);

    static Vector2 WorldToScreenPoint(const Canvas* canvas, Vector3 world);
    // The screen point, followed along the view ray onto the box's plane, in the box's own space (origin at
    // the pivot). Empty when the ray runs beside the plane (the box is seen edge-on).
    static std::optional<Vector2> ScreenToLocalPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen);
    static bool ContainsScreenPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen);
    // The same for a point seen through a given camera (null: screen space), whichever canvas draws the box:
    // for callers that hold the camera rather than the canvas.
    static std::optional<Vector2> ScreenToLocalPointByCamera(const RectTransform& rect, const Camera* camera,
                                                             Vector2 screen);
    static bool ContainsScreenPointByCamera(const RectTransform& rect, const Camera* camera, Vector2 screen);

    // The steps of ScreenToLocalPoint, for loops over many boxes that share ancestors.
    static Ray ScreenRay(const Camera* camera, Vector2 screen);
    // A ray in the parent's space taken into the space of the transform's object.
    static Ray IntoLocal(const Transform& transform, const Ray& in_parent);
    // Where a ray in a box's own space meets its plane; empty when it runs beside the plane or was folded.
    static std::optional<Vector2> PlanePoint(const Ray& local);
    // Bottom-left, top-left, top-right, bottom-right.
    static std::array<Vector2, 4> ScreenCorners(const RectTransform& rect, const Canvas* canvas);
    // The smallest screen rectangle holding the corners.
    static Rect ScreenRect(const RectTransform& rect, const Canvas* canvas);
    // Where the centre of the box lands on the screen.
    static Vector2 ScreenCenter(const RectTransform& rect, const Canvas* canvas);

private:
    static float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
};

// Inline: the raycasts run these once per graphic and point.
inline UiGeometry::Ray UiGeometry::IntoLocal(const Transform& transform, const Ray& in_parent) {
    const Quaternion rotation = transform.LocalRotation();
    const Vector3 scale = transform.LocalScale();
    if (in_parent.folded || scale.x == 0.0f || scale.y == 0.0f) {
        return {in_parent.origin, in_parent.direction, true};
    }
    Vector3 origin = in_parent.origin - transform.LocalPosition();
    Vector3 direction = in_parent.direction;
    if (!(rotation == Quaternion::Identity())) {
        const Quaternion inverse = rotation.Inverse();
        origin = inverse * origin;
        direction = inverse * direction;
    }
    if (!(scale == Vector3::One())) {
        const Vector3 inverse{SafeInverse(scale.x), SafeInverse(scale.y), SafeInverse(scale.z)};
        origin = Vector3::Scale(origin, inverse);
        direction = Vector3::Scale(direction, inverse);
    }
    return {origin, direction, false};
}

inline std::optional<Vector2> UiGeometry::PlanePoint(const Ray& local) {
    constexpr float EPSILON = 1e-6f;
    if (local.folded) {
        return std::nullopt;
    }
    if (std::fabs(local.direction.z) > EPSILON) {
        const float t = -local.origin.z / local.direction.z;
        return (local.origin + local.direction * t).XY();
    }
    // A flattened box maps the whole ray onto one point of its plane; any other ray beside the plane misses.
    if (local.direction.SqrMagnitude() <= EPSILON * EPSILON && std::fabs(local.origin.z) <= EPSILON) {
        return local.origin.XY();
    }
    return std::nullopt;
}

} // namespace engine
