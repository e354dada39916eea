#pragma once

#include "engine/component.h"
#include "foundation/ui_event_system.h"

#include <vector>

namespace engine {
class EventSystem;
class GameObject;
} // namespace engine

namespace ui {

// Joins the scene's event system to the UI framework's pointer tests. While it is enabled it is the UI event system
// of foundation's pointer helpers (Util::IsPointerOverUIObject and the raycasts at the pointer) and the source of
// PointerInput's wheel, both read from the engine's enabled event system: the same raycast that dispatches the
// pointer events, and the wheel as the event system saw it this frame (none in frames driven by touches). Put it on
// the event system's object; without an enabled event system nothing is under the pointer and the wheel is the
// input's own. One at a time: the last one enabled is the one in use.
class EventSystemBridge : public engine::Component, public foundation::UiEventSystem {
public:
    // The bridge on the event system's object, added when missing.
    static EventSystemBridge& Install(engine::EventSystem& event_system);
    // The bridge in use, or null.
    static EventSystemBridge* Installed();

    std::vector<engine::GameObject*> RaycastAll(engine::Vector2 screen_position) override;
    bool IsPointerOverGameObject() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ui
