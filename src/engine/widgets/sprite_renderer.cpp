/*
 * Computes a sprite's world box afresh on each call, so changes to the transform, sprite or flips
 * show at once.
 */
#include "engine/widgets/sprite_renderer.h"

#include "engine/transform.h"

#include <cmath>

namespace engine {

engine::Bounds SpriteRenderer::Bounds() const {
    const Transform& transform = GetTransform();
    Vector3 position = transform.Position();
    if (!m_sprite) {
        return {position, Vector3{}};
    }
    Vector3 scale = transform.LossyScale();
    Vector2 size = m_sprite->BoundsSize();
    Vector2 pivot = m_sprite->Pivot();
    float width = size.x * std::fabs(scale.x);
    float height = size.y * std::fabs(scale.y);
    // From the pivot to the box's centre: width 4 and pivot 0.25 give +1, so an object at x 10 has
    // its centre at 11, or at 9 when mirrored.
    float offset_x = (0.5f - pivot.x) * width;
    float offset_y = (0.5f - pivot.y) * height;
    // A negative scale mirrors like a flip; two mirrors cancel.
    if (m_flip_x != (scale.x < 0.0f)) {
        offset_x = -offset_x;
    }
    if (m_flip_y != (scale.y < 0.0f)) {
        offset_y = -offset_y;
    }
    return {{position.x + offset_x, position.y + offset_y, position.z}, {width, height, 0.0f}};
}

} // namespace engine
