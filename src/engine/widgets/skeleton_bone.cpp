#include "engine/widgets/skeleton_bone.h"

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/widgets/skeleton.h"

namespace engine {

SkeletonBone::SkeletonBone(const Skeleton& skeleton, std::string name, Vector2 setup_position)
    : m_skeleton(skeleton), m_name(std::move(name)), m_setup_position(setup_position),
      m_local_position(setup_position) {}

Vector3 SkeletonBone::WorldPosition() const {
    const Transform& transform = m_skeleton.Owner().GetTransform();
    Vector3 origin = transform.Position();
    Vector3 scale = transform.LossyScale();
    return {origin.x + m_local_position.x * scale.x * m_skeleton.ScaleX(),
            origin.y + m_local_position.y * scale.y * m_skeleton.ScaleY(), origin.z};
}

} // namespace engine
