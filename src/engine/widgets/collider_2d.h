#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/widgets/bounds.h"

namespace engine {

// A 2D shape of a world object; only its world bounds matter here (nothing collides headless).
class Collider2D : public Component {
public:
    Vector2 Offset() const { return m_offset; }
    void SetOffset(Vector2 offset) { m_offset = offset; }

    // The axis-aligned world box around the shape (z size 0).
    virtual engine::Bounds Bounds() const = 0;

private:
    Vector2 m_offset;
};

// A box of a size in the object's own units, around the object's position plus the offset, scaled by the object's
// world scale.
class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }

    engine::Bounds Bounds() const override;

private:
    Vector2 m_size{1.0f, 1.0f};
};

} // namespace engine
