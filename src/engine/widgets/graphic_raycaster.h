#pragma once

#include "engine/component.h"

namespace engine {

// Marks a canvas whose elements take taps.
class GraphicRaycaster : public Component {};

} // namespace engine
