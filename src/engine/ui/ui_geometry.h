#pragma once

#include "engine/math_types.h"

#include <array>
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
class UiGeometry {
public:
    // The nearest enabled canvas on the object or its ancestors.
    static Canvas* CanvasOf(const GameObject& object);
    // The screen, {0, 0, width, height} of engine.Device().
    static Rect ScreenArea(Engine& engine);

    static Vector2 WorldToScreenPoint(const Canvas* canvas, Vector3 world);
    // The screen point, followed along the view ray onto the box's plane, in the box's own space (origin at
    // the pivot). Empty when the ray runs along the plane. A zero scale on an axis maps that axis to 0.
    static std::optional<Vector2> ScreenToLocalPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen);
    static bool ContainsScreenPoint(const RectTransform& rect, const Canvas* canvas, Vector2 screen);
    // The same through a known event camera (null: screen space), for loops over many boxes of one canvas.
    static std::optional<Vector2> ScreenToLocalPointThrough(const RectTransform& rect, const Camera* camera,
                                                            Vector2 screen);
    // Bottom-left, top-left, top-right, bottom-right.
    static std::array<Vector2, 4> ScreenCorners(const RectTransform& rect, const Canvas* canvas);
    // The smallest screen rectangle holding the corners.
    static Rect ScreenRect(const RectTransform& rect, const Canvas* canvas);
    // Where the centre of the box lands on the screen.
    static Vector2 ScreenCenter(const RectTransform& rect, const Canvas* canvas);
};

} // namespace engine
