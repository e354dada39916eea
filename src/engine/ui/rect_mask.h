#pragma once

#include "engine/component.h"

namespace engine {

// Clips its object's subtree to its object's RectTransform: outside that box nothing under it takes taps or
// counts as shown (a scroll view's viewport carries one, so rows scrolled out of view are out of reach).
// Disabled masks clip nothing.
class RectMask : public Component {};

} // namespace engine
