#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/subject.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class GameObject;
}

namespace ui {

// One pointer press or release on a UI object, as the streams below carry it.
struct PointerEventData {
    engine::Vector2 position;
    // The object under the pointer when the event happened; none when the pointer is over nothing.
    engine::Handle<engine::GameObject> pointer_current_raycast;
    // A pointer-up that ends the press because it became a drag taken by another object (a scroll list the object
    // sits in): the pointer is still down and moving, so this is no click or tap.
    bool handed_to_drag = false;
};

// Pointer presses and releases on its object as streams. The scene's event system delivers them: a press that
// starts on the object (or on a child without a press handler of its own), and the end of that press, wherever the
// pointer is then (a release, or the start of a drag taken by another object). The streams end with the component.
class PointerEventTrigger : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
public:
    engine::Observable<PointerEventData> OnPointerDownAsObservable() const { return m_down.AsObservable(); }
    engine::Observable<PointerEventData> OnPointerUpAsObservable() const { return m_up.AsObservable(); }

    void OnPointerDown(engine::PointerEventData& event_data) override { SendPointerDown(From(event_data)); }
    void OnPointerUp(engine::PointerEventData& event_data) override { SendPointerUp(From(event_data)); }

    // For code that plays pointer events without the event system.
    void SendPointerDown(const PointerEventData& data) { m_down.OnNext(data); }
    void SendPointerUp(const PointerEventData& data) { m_up.OnNext(data); }

protected:
    void OnDestroy() override {
        m_down.OnCompleted();
        m_up.OnCompleted();
    }

private:
    static PointerEventData From(const engine::PointerEventData& event_data) {
        const engine::GameObject* drag = event_data.pointer_drag.Get();
        const bool handed_to_drag = event_data.dragging && drag != nullptr && drag != event_data.pointer_press.Get();
        return {event_data.position, event_data.current_raycast.game_object, handed_to_drag};
    }

    engine::Subject<PointerEventData> m_down;
    engine::Subject<PointerEventData> m_up;
};

} // namespace ui
