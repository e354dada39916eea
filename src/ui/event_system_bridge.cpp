/*
 * Publishes the enabled bridge as the UI event system for pointer helpers and as the source of the
 * wheel value. Enabling fills three places: the installed slot, the foundation helper and the
 * wheel source; disabling empties the same three. The queries look up the current event system on
 * each call, so none is stored here.
 */
#include "ui/event_system_bridge.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "foundation/util.h"
#include "ui/pointer_input.h"

namespace ui {

namespace {

// Returned by reference so that enabling and disabling can assign the slot.
EventSystemBridge*& InstalledBridge() {
    static EventSystemBridge* bridge = nullptr;
    return bridge;
}

} // namespace

EventSystemBridge& EventSystemBridge::Install(engine::EventSystem& event_system) {
    if (auto* bridge = event_system.GetGameObject().GetComponent<EventSystemBridge>()) {
        return *bridge;
    }
    return event_system.GetGameObject().AddComponent<EventSystemBridge>();
}

EventSystemBridge* EventSystemBridge::Installed() {
    return InstalledBridge();
}

std::vector<engine::GameObject*> EventSystemBridge::RaycastAll(engine::Vector2 screen_position) {
    std::vector<engine::GameObject*> objects;
    const engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    if (events == nullptr) {
        return objects;
    }
    for (const engine::RaycastResult& hit : events->RaycastAll(screen_position)) {
        // A hit whose object no longer resolves is left out, so the list holds no null entries.
        if (engine::GameObject* object = hit.Object()) {
            objects.push_back(object);
        }
    }
    return objects;
}

bool EventSystemBridge::IsPointerOverGameObject() {
    const engine::EventSystem* events = engine::EventSystem::Current(GetEngine());
    return events != nullptr && events->IsPointerOverGameObject();
}

void EventSystemBridge::OnEnable() {
    InstalledBridge() = this;
    foundation::Util::SetEventSystem(this);
    engine::Engine* engine = &GetEngine();
    // Captures the engine rather than the bridge. With an event system but no mouse pointer the
    // wheel reads 0, not the input's own value.
    PointerInput::SetScrollDeltaSource([engine](const engine::Input& input) {
        const engine::EventSystem* events = engine::EventSystem::Current(*engine);
        if (events == nullptr) {
            return input.MouseScrollDelta().y;
        }
        const engine::PointerEventData* mouse = events->Pointer(engine::PointerEventData::MOUSE_POINTER_ID);
        return mouse != nullptr ? mouse->scroll_delta.y : 0.0f;
    });
}

void EventSystemBridge::OnDisable() {
    // With A enabled and then B, disabling A must not clear what B has installed.
    if (InstalledBridge() != this) {
        return;
    }
    InstalledBridge() = nullptr;
    foundation::Util::SetEventSystem(nullptr);
    PointerInput::SetScrollDeltaSource(nullptr);
}

} // namespace ui
