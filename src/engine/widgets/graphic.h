#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/material.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class RectTransform;

// Base of the UI elements that would draw something: a tint and whether taps stop on it.
//
// Enabled graphics on active objects are listed (EnabledGraphics()) for the UI raycast; a subclass that
// overrides OnEnable or OnDisable calls this class's version.
class Graphic : public Component {
public:
    // The alpha is what fades animate. A graphic with alpha 0 still takes taps while it is a raycast target.
    engine::Color Color() const { return m_color; }
    void SetColor(engine::Color color) { m_color = color; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha) { m_color.a = alpha; }
    // The material it is drawn with; none (the UI default) until set.
    const engine::Material& GetMaterial() const { return m_material; }
    void SetMaterial(engine::Material material) { m_material = std::move(material); }
    bool RaycastTarget() const { return m_raycast_target; }
    void SetRaycastTarget(bool raycast_target);
    // The material it is drawn with; none (the UI default) until set.
    const engine::Material& SharedMaterial() const { return m_shared_material; }
    void SetSharedMaterial(engine::Material material) { m_shared_material = std::move(material); }

    // The RectTransform on this object, if any (looked up once and kept while it lives).
    RectTransform* GetRectTransform() const;
    // The canvas that draws this graphic: the nearest enabled canvas on this object or its ancestors. Kept
    // while no canvas is enabled or disabled and the object's chain of parents up to it is the same.
    Canvas* GetCanvas() const;

    // Every enabled graphic on an active object, of every engine, in no particular order.
    static const std::vector<Graphic*>& EnabledGraphics();
    // Goes up whenever that list or a listed graphic's raycast_target changes.
    static uint64_t RaycastVersion();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color m_color = engine::Color::White();
    engine::Material m_material;
    bool m_raycast_target = true;
    engine::Material m_shared_material;

    size_t m_registry_index = 0;
    bool m_registered = false;
    mutable Handle<RectTransform> m_rect;
    mutable Handle<Canvas> m_canvas;
    mutable uint64_t m_canvas_epoch = 0;
    // This object and its ancestors up to the canvas's object, as they were when the canvas was found.
    mutable std::vector<const GameObject*> m_canvas_path;
};

} // namespace engine
