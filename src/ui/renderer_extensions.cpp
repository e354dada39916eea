/*
 * Builds world and screen rectangles for UI elements and tests them for overlap and visibility.
 * The overlap tests work in world units through Centred, while the visibility tests convert
 * corners with ToScreen and compare pixels. The screen bounds are read once and shared by later
 * calls, so ResetScreenBounds has to follow a change of screen size.
 */
#include "ui/renderer_extensions.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"

#include <algorithm>
#include <cmath>

namespace ui::RendererExtensions {

namespace {

std::optional<engine::Rect>& KeptScreenBounds() {
    static std::optional<engine::Rect> bounds;
    return bounds;
}

engine::Vector2 ToScreen(const engine::RectTransform& rect, engine::Vector3 world) {
    // An installed hook replaces the main camera entirely: when it returns null, the canvas
    // conversion is used, not Camera::Main.
    const auto& hook = foundation::Hooks().main_camera;
    if (engine::Camera* camera = hook ? hook() : engine::Camera::Main()) {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    return engine::UiGeometry::WorldToScreenPoint(engine::UiGeometry::CanvasOf(rect.GetGameObject()), world);
}

// Edges count as inside here, whereas RectsOverlap is strict: rectangles that merely touch do not
// overlap.
bool Inside(engine::Rect area, engine::Vector2 p) {
    return p.x >= area.XMin() && p.x <= area.XMax() && p.y >= area.YMin() && p.y <= area.YMax();
}

// Treats the transform's position as the middle, which holds for a pivot of 0.5, and ignores
// rotation. A negative scale gives a negative width or height.
engine::Rect Centred(const engine::RectTransform& rect, engine::Vector2 size) {
    const engine::Transform& transform = rect.GetTransform();
    const engine::Vector3 scale = transform.LossyScale();
    const float w = size.x * scale.x;
    const float h = size.y * scale.y;
    const engine::Vector3 p = transform.Position();
    return {p.x - w / 2.0f, p.y - h / 2.0f, w, h};
}

// Flips negative sides without moving the area: x 50 with width -100 becomes x -50 with width 100.
engine::Rect Normalised(engine::Rect r) {
    if (r.width < 0.0f) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

bool RectsOverlap(const engine::Rect& a, const engine::Rect& b) {
    return b.XMax() > a.XMin() && b.XMin() < a.XMax() && b.YMax() > a.YMin() && b.YMin() < a.YMax();
}

} // namespace

engine::Rect ScreenBounds() {
    std::optional<engine::Rect>& bounds = KeptScreenBounds();
    if (!bounds) {
        engine::Engine* engine = engine::Engine::Current();
        const float width = engine != nullptr ? static_cast<float>(engine->Device().screen_width) : 0.0f;
        const float height = engine != nullptr ? static_cast<float>(engine->Device().screen_height) : 0.0f;
        bounds = engine::Rect{0.0f, 0.0f, width, height};
    }
    return *bounds;
}

void ResetScreenBounds() {
    KeptScreenBounds().reset();
}

engine::Rect WorldRect2(const engine::RectTransform& rect) {
    return Centred(rect, rect.Size());
}

engine::Rect WorldRectReal(const engine::RectTransform& rect) {
    return Centred(rect, rect.Size());
}

engine::Rect WorldRect(const engine::RectTransform& rect) {
    // The size delta equals the real size only where the anchors coincide; on a stretched element
    // it is the difference from the anchor area.
    return Centred(rect, rect.SizeDelta());
}

bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b) {
    return RectsOverlap(WorldRect2(a), WorldRect2(b));
}

bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b, bool allow_inverse) {
    if (!allow_inverse) {
        return Overlaps(a, b);
    }
    return RectsOverlap(Normalised(WorldRect2(a)), Normalised(WorldRect2(b)));
}

// Only corners are tested, so an element whose corners all lie off the screen gives false even
// when its middle covers it. An element without a parent is never visible.
bool IsVisible(const engine::RectTransform& rect) {
    if (rect.GetGameObject().Parent() == nullptr) {
        return false;
    }
    const engine::Rect screen = ScreenBounds();
    for (const engine::Vector3& corner : rect.WorldCorners()) {
        if (Inside(screen, ToScreen(rect, corner))) {
            return true;
        }
    }
    return false;
}

engine::Rect ToScreenSpaceRect(const engine::RectTransform& rect) {
    const auto corners = rect.WorldCorners();
    // Corners 0 and 2 are diagonal opposites, enough to span the rectangle while it is not rotated
    // on screen.
    const engine::Vector2 low = ToScreen(rect, corners[0]);
    const engine::Vector2 high = ToScreen(rect, corners[2]);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool IsVisibleIn(const engine::RectTransform& rect, const engine::RectTransform& check_transform) {
    if (rect.GetGameObject().Parent() == nullptr) {
        return false;
    }
    // The area goes through ToScreen as the corners do, so both sides of the test are in pixels.
    const engine::Rect area = ToScreenSpaceRect(check_transform);
    for (const engine::Vector3& corner : rect.WorldCorners()) {
        if (Inside(area, ToScreen(rect, corner))) {
            return true;
        }
    }
    return false;
}

} // namespace ui::RendererExtensions
