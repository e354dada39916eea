#pragma once

#include "engine/math_types.h"
#include "engine/widgets/skeleton_component.h"

namespace engine {

// A bone-animated character drawn as a UI element.
class SkeletonGraphic : public SkeletonComponent {
public:
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    bool RaycastTarget() const { return m_raycast_target; }
    void SetRaycastTarget(bool raycast_target) { m_raycast_target = raycast_target; }

private:
    engine::Color m_color = engine::Color::White();
    bool m_raycast_target = true;
};

} // namespace engine
