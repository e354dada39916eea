#pragma once

namespace engine {
class GameObject;
}

namespace tutorials {

// A look-alike of a HUD element under the parent: the same tree of objects (names, active flags, boxes, rotations
// and scales) with the same pictures and texts, but none of its behaviour, so the copy can be shown and flown
// without acting like the element. Texts and pictures take no taps.
engine::GameObject& CopyElementLook(const engine::GameObject& source, engine::GameObject& parent);

} // namespace tutorials
