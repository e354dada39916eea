/*
 * Maps between screen points and UI boxes in both directions. Going in, a screen point becomes a
 * view ray, which is carried through each ancestor's transform into the box's space and cut with
 * its plane; the hit tests then compare that point with the local rect. Going out, world points
 * are projected through the canvas's event camera, or keep their x and y when there is none. The
 * canvas overloads only pick the camera and share one path with the camera overloads.
 */
#include "engine/ui/ui_geometry.h"

#include "engine/engine.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Recurses to the root first, so transforms are undone from the outermost inwards. With unrotated,
// unscaled objects, a parent at x = 100 and a child at x = 20, a ray at x = 150 becomes 50, then
// 30.
UiGeometry::Ray IntoObject(const GameObject& object, const UiGeometry::Ray& world) {
    const GameObject* parent = object.Parent();
    return UiGeometry::IntoLocal(object.GetTransform(), parent ? IntoObject(*parent, world) : world);
}

std::optional<Vector2> LocalPointThrough(const RectTransform& rect, const Camera* camera, Vector2 screen) {
    // Comes before the transforms are read, since the ray is carried through their current values.
    rect.ForceUpdate();
    return UiGeometry::PlanePoint(IntoObject(rect.GetGameObject(), UiGeometry::ScreenRay(camera, screen)));
}

} // namespace

UiGeometry::Ray UiGeometry::ScreenRay(const Camera* camera, Vector2 screen) {
    if (!camera) {
        return {{screen.x, screen.y, 0.0f}, {0.0f, 0.0f, 1.0f}, false};
    }
    const Vector3 near_point = camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClipPlane()});
    // One unit deeper than the near point, so the difference gives the direction under perspective
    // too. It is not normalised: PlanePoint divides by its z.
    const Vector3 far_point = camera->ScreenToWorldPoint({screen.x, screen.y, camera->NearClipPlane() + 1.0f});
    return {near_point, far_point - near_point, false};
}

Canvas* UiGeometry::CanvasOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        Canvas* canvas = o->GetComponent<Canvas>();
        // A disabled canvas does not end the search; an enabled one further up is still found.
        if (canvas && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Rect UiGeometry::ScreenArea(Engine& engine) {
    const DeviceInfo& device = engine.Device();
    return {0.0f, 0.0f, static_cast<float>(device.screen_width), static_cast<float>(device.screen_height)};
}

Vector2 UiGeometry::WorldToScreenPoint(const Canvas* canvas, Vector3 world) {
    const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

std::optional<Vector2> UiGeometry::ScreenToLocalPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen) {
    return LocalPointThrough(rect, canvas ? canvas->EventCamera() : nullptr, screen);
}

bool UiGeometry::ContainsScreenPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen) {
    return ContainsScreenPointByCamera(rect, canvas ? canvas->EventCamera() : nullptr, screen);
}

std::optional<Vector2> UiGeometry::ScreenToLocalPointByCamera(const RectTransform& rect, const Camera* camera,
                                                              Vector2 screen) {
    return LocalPointThrough(rect, camera, screen);
}

bool UiGeometry::ContainsScreenPointByCamera(const RectTransform& rect, const Camera* camera, Vector2 screen) {
    const std::optional<Vector2> local = LocalPointThrough(rect, camera, screen);
    // An empty point, from a folded or edge-on box, counts as outside.
    return local && rect.Rect().Contains(*local);
}

std::array<Vector2, 4> UiGeometry::ScreenCorners(const RectTransform& rect, const Canvas* canvas) {
    const std::array<Vector3, 4> world = rect.WorldCorners();
    return {WorldToScreenPoint(canvas, world[0]), WorldToScreenPoint(canvas, world[1]),
            WorldToScreenPoint(canvas, world[2]), WorldToScreenPoint(canvas, world[3])};
}

Rect UiGeometry::ScreenRect(const RectTransform& rect, const Canvas* canvas) {
    const std::array<Vector2, 4> corners = ScreenCorners(rect, canvas);
    // Starting from a corner rather than zero keeps the origin out of the bounds: corners spanning
    // x 100 to 300 give a width of 200, not 300.
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 UiGeometry::ScreenCenter(const RectTransform& rect, const Canvas* canvas) {
    const Rect local = rect.Rect();
    // Projects the box's own centre, which under perspective can differ from the middle of
    // ScreenRect.
    const Vector3 world = rect.GetGameObject().GetTransform().TransformPoint(local.Center());
    return WorldToScreenPoint(canvas, world);
}

} // namespace engine
