#pragma once

#include "engine/component.h"
#include "engine/math_types.h"

namespace engine {

// Base of the UI elements that would draw something: a tint and whether taps stop on it.
class Graphic : public Component {
public:
    // The alpha is what fades animate.
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    bool RaycastTarget() const { return m_raycast_target; }
    void SetRaycastTarget(bool raycast_target) { m_raycast_target = raycast_target; }

private:
    engine::Color m_color = engine::Color::White();
    bool m_raycast_target = true;
};

} // namespace engine
