#pragma once

#include "engine/component.h"

namespace engine {

// Marks a canvas whose elements take taps (UiRaycaster). It sits on the canvas's own object, one per canvas;
// a nested canvas needs its own.
class GraphicRaycaster : public Component {};

} // namespace engine
