#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/observable.h"
#include "engine/subject.h"

namespace engine {
class GameObject;
}

namespace ui {

// One pointer press or release on a UI object.
struct PointerEventData {
    engine::Vector2 position;
    // The object under the pointer when the event happened; none when the pointer is over nothing.
    engine::Handle<engine::GameObject> pointer_current_raycast;
};

// Pointer presses and releases on its object as streams. The UI event layer delivers them (OnPointerDown when a
// press starts on the object, OnPointerUp when that press ends, wherever the pointer is then); the streams end with
// the component.
class PointerEventTrigger : public engine::Component {
public:
    engine::Observable<PointerEventData> OnPointerDownAsObservable() const { return m_down.AsObservable(); }
    engine::Observable<PointerEventData> OnPointerUpAsObservable() const { return m_up.AsObservable(); }

    void OnPointerDown(const PointerEventData& data) { m_down.OnNext(data); }
    void OnPointerUp(const PointerEventData& data) { m_up.OnNext(data); }

protected:
    void OnDestroy() override {
        m_down.OnCompleted();
        m_up.OnCompleted();
    }

private:
    engine::Subject<PointerEventData> m_down;
    engine::Subject<PointerEventData> m_up;
};

} // namespace ui
