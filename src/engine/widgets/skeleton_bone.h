#pragma once

#include "engine/math_types.h"

#include <string>

namespace engine {

class Skeleton;

// A bone of a posed skeleton. Its world position follows the skeleton's object:
//     world = object position + (local.x * lossy_scale.x * scale_x, local.y * lossy_scale.y * scale_y)
// where scale_x and scale_y are the skeleton's own (-1 flips). The object's rotation is not applied.
class SkeletonBone {
public:
    SkeletonBone(const Skeleton& skeleton, std::string name, Vector2 setup_position);

    const std::string& Name() const { return m_name; }
    Vector2 LocalPosition() const { return m_local_position; }
    void SetLocalPosition(Vector2 position) { m_local_position = position; }
    Vector2 SetupPosition() const { return m_setup_position; }
    void SetToSetupPose() { m_local_position = m_setup_position; }
    Vector3 WorldPosition() const;

private:
    const Skeleton& m_skeleton;
    std::string m_name;
    Vector2 m_setup_position;
    Vector2 m_local_position;
};

} // namespace engine
