#pragma once

#include "engine/math_types.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace foundation {

// The user interface's input event system as the pointer tests need it; the UI framework implements it.
class UiEventSystem {
public:
    virtual ~UiEventSystem() = default;

    // Every user-interface element under the screen point (pixels), topmost first.
    virtual std::vector<engine::GameObject*> RaycastAll(engine::Vector2 screen_position) = 0;
    // Whether the desktop pointer is over a user-interface element.
    virtual bool IsPointerOverGameObject() = 0;
};

} // namespace foundation
