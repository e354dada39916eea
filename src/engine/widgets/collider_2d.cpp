/*
 * Computes a box's world bounds from its transform; absolute values keep sizes positive under
 * mirrored scale, so width 2 at scale -3 gives 6.
 */
#include "engine/widgets/collider_2d.h"

#include "engine/transform.h"

#include <cmath>

namespace engine {

engine::Bounds BoxCollider2D::Bounds() const {
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 center = transform.TransformPoint({Offset().x, Offset().y, 0.0f});
    return {center, {std::abs(m_size.x * scale.x), std::abs(m_size.y * scale.y), 0.0f}};
}

} // namespace engine
