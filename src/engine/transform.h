#pragma once

#include "engine/math_types.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// composed up the parent chain on demand (scenes are shallow; nothing is cached).
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& Owner() const { return m_owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return m_local_position; }
    void SetLocalPosition(Vector3 p) {
        m_local_position = p;
        m_has_changed = true;
    }
    Quaternion LocalRotation() const { return m_local_rotation; }
    void SetLocalRotation(Quaternion q) {
        m_local_rotation = q;
        m_has_changed = true;
    }
    Vector3 LocalEulerAngles() const { return m_local_rotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_local_scale; }
    void SetLocalScale(Vector3 s) {
        m_local_scale = s;
        m_has_changed = true;
    }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the chain (ignores skew, as the engine does).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    // A zero scale on an axis maps that axis to 0 instead of dividing by zero.
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // Set by every write of this transform's own position, rotation or scale (not by its parents' moves); cleared
    // only by whoever watches it.
    bool HasChanged() const { return m_has_changed; }
    void SetHasChanged(bool changed) { m_has_changed = changed; }

private:
    GameObject& m_owner;
    Vector3 m_local_position;
    Quaternion m_local_rotation;
    Vector3 m_local_scale = Vector3::One();
    bool m_has_changed = true;
};

} // namespace engine
