#pragma once

#include "engine/component.h"
#include "engine/observable.h"
#include "engine/subject.h"

namespace windows {

// A point on a walking unit figure's path: the figure reports its arrival, and the point tells its subscribers
// which figure arrived.
class PathPoint : public engine::Component {
public:
    void NotifyUnitArrived(engine::Component& unit) { m_arrived.OnNext(&unit); }
    engine::Observable<engine::Component*> OnUnitArrived() const { return m_arrived.AsObservable(); }

private:
    engine::Subject<engine::Component*> m_arrived;
};

} // namespace windows
