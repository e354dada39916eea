#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/rect_transform.h"

namespace ui {

namespace RectFitter {
// Scales target uniformly (z to 0) so that it fits inside constraints less the border, and centres it on its
// parent's origin. Returns target; nothing happens when either is missing.
engine::RectTransform* FitRectTransformScale(engine::RectTransform* target, engine::RectTransform* constraints,
                                             float border);
} // namespace RectFitter

// Converts the present placement of the rectangles under it into anchors, so that they stretch with their parents.
class ImageAnchorsScaler : public engine::Component {
public:
    bool includeSelf = false;
    void SetupAnchors();
    void SetupRect(engine::RectTransform& t);

private:
    bool m_initialized = false;
    engine::Handle<engine::RectTransform> m_rect;
};

} // namespace ui
