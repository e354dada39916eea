#pragma once

#include "engine/widgets/skeleton_component.h"

namespace engine {

// A bone-animated character in the world.
class SkeletonAnimation : public SkeletonComponent {};

} // namespace engine
