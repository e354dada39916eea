#pragma once

#include "engine/math_types.h"

#include <functional>

namespace engine {
class Camera;
class Input;
class RectTransform;
} // namespace engine

// The pointer as the UI's per-frame checks read it: the primary mouse button or the first touch.
namespace ui::PointerInput {

bool PressedThisFrame(const engine::Input& input);
bool ReleasedThisFrame(const engine::Input& input);
// The first touch's position while one is down, else the mouse pointer's; screen pixels.
engine::Vector2 Position(const engine::Input& input);

// The vertical scroll-wheel delta of this frame. The input stand-in has no wheel yet, so it is read through a
// source the UI event layer installs; without one it is 0.
float ScrollDelta(const engine::Input& input);
void SetScrollDeltaSource(std::function<float(const engine::Input&)> source);

// Whether the screen point lies inside the rectangle as the camera sees it; without a camera the rectangle is on a
// screen-space canvas, whose world units are screen pixels.
bool RectContainsScreenPoint(const engine::RectTransform& rect, engine::Vector2 screen_point,
                             const engine::Camera* camera);

} // namespace ui::PointerInput
