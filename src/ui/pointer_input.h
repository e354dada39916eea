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

// The vertical scroll-wheel delta of this frame: what the installed source says (the UI event bridge installs the
// event system's view of the wheel), else the input's own wheel.
float ScrollDelta(const engine::Input& input);
// Null goes back to the input's own wheel.
void SetScrollDeltaSource(std::function<float(const engine::Input&)> source);

// Whether the screen point lies inside the rectangle as the camera sees it, by the engine's UI geometry (the test the
// UI raycast makes: the lower and left edges inside, the upper and right ones outside); without a camera the
// rectangle is on a screen-space canvas, whose world units are screen pixels.
bool RectContainsScreenPoint(const engine::RectTransform& rect, engine::Vector2 screen_point,
                             const engine::Camera* camera);

} // namespace ui::PointerInput
