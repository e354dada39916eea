#pragma once

namespace core {
class Locker;
}

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace ui {

// The input locker's full-screen blocker. The locker keeps its own object active exactly while a key is held; this
// makes that object a canvas of its own, sorted above the windows layer at either of its orders, with a transparent
// image filling it that takes every tap, so nothing under it is reached while input is locked. Put the object at the
// scene root or under a full-screen parent.
class LockerOverlay {
public:
    // Above the windows layer's top order (system messages), so the lock covers every window.
    static constexpr int SORT_ORDER = 100;

    // Gives the locker's object what it lacks of the overlay: a rect filling its parent, a canvas with its own
    // sorting, a raycaster and the transparent image.
    static void Attach(core::Locker& locker);
    // A new object named "Locker" under the parent (null: the scene root) made into the overlay, with its locker.
    static core::Locker& Create(engine::Engine& engine, engine::GameObject* parent = nullptr);
};

} // namespace ui
