#pragma once

namespace foundation {

// The materials the look helpers put on sprites, images and UI skeletons. The drawing side maps each to the
// material of the shared template record (Hooks().set_look_material).
enum class LookMaterial {
    UiDefault,       // no material of its own: the UI default
    DefaultSprite,   // the normal look of a world sprite
    DefaultSkeleton, // the normal look of a skeleton
    Disabled,        // the grey look
    DisabledAlpha,   // the grey look for art with transparency
};

} // namespace foundation
