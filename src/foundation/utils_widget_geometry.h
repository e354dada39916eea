#pragma once

#include "engine/math_types.h"

namespace engine {
class Camera;
class RectTransform;
class SpriteRenderer;
} // namespace engine

// Geometry of UI rectangles and screen-filling sprites.
namespace foundation::Utils {

// The world point of the rectangle's centre.
engine::Vector3 GetWidgetWorldPoint(engine::RectTransform& target);
// The world point in the rectangle's own local space.
engine::Vector3 GetWorldPointInWidget(engine::RectTransform& target, engine::Vector3 world_point);
// Changes the pivot and moves the rectangle's local and anchored positions against the rotated, scaled shift, so that
// the rectangle stays where it was.
void SetPivot(engine::RectTransform& rect, engine::Vector2 pivot);

// The main camera's world point under the pointer; the zero vector when the pointer is outside the screen
// (Hooks().screen_size) or there is no main camera.
engine::Vector3 GetMouseWorldPoint();

// Stretches the sprite over the orthographic camera's view: its local scale is reset to 1, then x and y are set so
// that the sprite covers the screen's width and height divided by the fit values (2 covers half); a fit value of 0
// leaves that axis at 1. z becomes 0. Changes nothing, with a warning, without a sprite or a screen size.
void ResizeSpriteToScreen(engine::SpriteRenderer& sprite, const engine::Camera& the_camera, int fit_to_screen_width = 1,
                          int fit_to_screen_height = 1);

// Rebuilds the rectangle's layout (Hooks().rebuild_layout) on the next frame, if it still exists then.
void ForceRebuildLayoutOnNextFrame(engine::RectTransform& transform);

} // namespace foundation::Utils
