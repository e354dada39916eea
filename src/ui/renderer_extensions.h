#pragma once

#include "engine/math_types.h"

#include <optional>

namespace engine {
class RectTransform;
}

namespace ui {

// World and screen rectangles of UI boxes, for visibility checks. World rectangles assume the box's pivot at its
// centre. Screen points come from the main camera, or from the box's canvas when the game has no camera.
namespace RendererExtensions {
// (0, 0, screen width, screen height) in pixels, taken on first use and kept.
engine::Rect ScreenBounds();
// Forgets the kept screen bounds (tests that change the screen).
void ResetScreenBounds();
engine::Rect WorldRect2(const engine::RectTransform& rect);
engine::Rect WorldRectReal(const engine::RectTransform& rect);
// With the size delta in place of the rect's size.
engine::Rect WorldRect(const engine::RectTransform& rect);
bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b);
bool Overlaps(const engine::RectTransform& a, const engine::RectTransform& b, bool allow_inverse);
// False without a parent; else whether any corner lies on the screen.
bool IsVisible(const engine::RectTransform& rect);
bool IsVisibleIn(const engine::RectTransform& rect, const engine::RectTransform& check_transform);
engine::Rect ToScreenSpaceRect(const engine::RectTransform& rect);
} // namespace RendererExtensions

} // namespace ui
