/*
 * Derives world position, rotation and scale from local values by walking up the owning game
 * objects' parents. Points pass through one parent step at a time, outward or back inward, and the
 * world setters convert to local values first. Only the world position is cached, so forgetting it
 * must reach the descendants that depend on it.
 */
#include "engine/transform.h"

#include "engine/game_object.h"

namespace engine {

namespace {
// A zero scale axis cannot be undone, so it maps to 0 instead of infinity.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
} // namespace

Transform* Transform::Parent() const {
    GameObject* parent = m_owner.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::ToParent(Vector3 local) const {
    const Vector3 scaled = m_scaled ? Vector3::Scale(m_local_scale, local) : local;
    return m_local_position + (m_rotated ? m_local_rotation * scaled : scaled);
}

Vector3 Transform::FromParent(Vector3 in_parent) const {
    // Undoes ToParent in reverse order: with position 10, scale 2 and no rotation, 3 goes out as
    // 16 and returns as (16 - 10) / 2 = 3.
    const Vector3 moved = in_parent - m_local_position;
    const Vector3 unrotated = m_rotated ? m_local_rotation.Inverse() * moved : moved;
    if (!m_scaled) {
        return unrotated;
    }
    return {unrotated.x * SafeInverse(m_local_scale.x), unrotated.y * SafeInverse(m_local_scale.y),
            unrotated.z * SafeInverse(m_local_scale.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = ToParent(local);
    for (const Transform* t = Parent(); t != nullptr; t = t->Parent()) {
        p = t->ToParent(p);
    }
    return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // The recursion applies the outermost ancestor's step first, the reverse of TransformPoint.
    const Transform* parent = Parent();
    return FromParent(parent ? parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::TransformDirection(Vector3 local) const {
    // Position and scale play no part; with no rotated transform up the chain the direction
    // returns unchanged.
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t->m_rotated) {
            return Rotation() * local;
        }
    }
    return local;
}

Vector3 Transform::Position() const {
    if (m_world_position_kept) {
        return m_world_position;
    }
    const Transform* parent = Parent();
    if (parent == nullptr) {
        m_world_position = m_local_position;
    } else {
        // The parent's own position is kept first, so that this one may be kept below it.
        static_cast<void>(parent->Position());
        m_world_position = parent->TransformPoint(m_local_position);
    }
    m_world_position_kept = true;
    return m_world_position;
}

void Transform::ForgetWorldPosition() {
    // Position() keeps the parent's value before its own, so nothing below an unkept transform is
    // kept and the walk can stop here.
    if (!m_world_position_kept) {
        return;
    }
    m_world_position_kept = false;
    for (size_t i = 0, n = m_owner.ChildCount(); i < n; ++i) {
        m_owner.Child(i)->GetTransform().ForgetWorldPosition();
    }
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    m_local_position = parent ? parent->InverseTransformPoint(world) : world;
    Touch();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return m_local_rotation;
    }
    const Quaternion above = parent->Rotation();
    if (!m_rotated) {
        return above;
    }
    return above == Quaternion::Identity() ? m_local_rotation : above * m_local_rotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    if (parent == nullptr) {
        return m_local_scale;
    }
    // Multiplies per axis and ignores rotation, so below a rotated, unevenly scaled parent the
    // result is approximate.
    const Vector3 above = parent->LossyScale();
    return m_scaled ? Vector3::Scale(above, m_local_scale) : above;
}

bool Transform::HasChanged() const {
    if (m_forced_changed) {
        return true;
    }
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        // Ancestors count too; after clearing at counter 7, only a stamp of 8 or more reports a
        // change.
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
