#pragma once

#include "engine/math_types.h"
#include "engine/widgets/material.h"
#include "engine/widgets/skeleton_component.h"

#include <utility>

namespace engine {

// A bone-animated character drawn as a UI element.
class SkeletonGraphic : public SkeletonComponent {
public:
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    // The material it is drawn with; none (the skeleton's default) until set.
    const engine::Material& GetMaterial() const { return m_material; }
    void SetMaterial(engine::Material material) { m_material = std::move(material); }
    bool RaycastTarget() const { return m_raycast_target; }
    void SetRaycastTarget(bool raycast_target) { m_raycast_target = raycast_target; }
    // The material it is drawn with; none until set.
    const engine::Material& SharedMaterial() const { return m_shared_material; }
    void SetSharedMaterial(engine::Material material) { m_shared_material = std::move(material); }

private:
    engine::Color m_color = engine::Color::White();
    engine::Material m_material;
    bool m_raycast_target = true;
    engine::Material m_shared_material;
};

} // namespace engine
