#include "engine/transform.h"

#include "engine/game_object.h"

namespace engine {

namespace {
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
} // namespace

Transform* Transform::Parent() const {
    GameObject* parent = m_owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = m_local_position + m_local_rotation * Vector3::Scale(m_local_scale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    Vector3 in_parent = parent ? parent->InverseTransformPoint(world) : world;
    Vector3 unrotated = m_local_rotation.Inverse() * (in_parent - m_local_position);
    return {unrotated.x * SafeInverse(m_local_scale.x), unrotated.y * SafeInverse(m_local_scale.y),
            unrotated.z * SafeInverse(m_local_scale.z)};
}

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(m_local_position) : m_local_position;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    m_local_position = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * m_local_rotation : m_local_rotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    m_local_rotation = parent ? parent->Rotation().Inverse() * world : world;
    Touch();
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), m_local_scale) : m_local_scale;
}

bool Transform::HasChanged() const {
    if (m_forced_changed) {
        return true;
    }
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t->m_changed_at > m_cleared_at) {
            return true;
        }
    }
    return false;
}

void Transform::SetHasChanged(bool changed) {
    m_forced_changed = changed;
    if (!changed) {
        m_cleared_at = s_change_counter;
    }
}

} // namespace engine
