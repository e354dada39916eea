#pragma once

namespace foundation {

// How a world sprite meets sprite masks.
enum class SpriteMaskInteraction {
    None,
    VisibleInsideMask,
    VisibleOutsideMask,
};

} // namespace foundation
