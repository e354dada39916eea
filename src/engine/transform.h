#pragma once

#include "engine/math_types.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a scene object relative to its parent. World values are
// composed up the parent chain on demand; the world position is kept until this transform or one above it is
// written or moved under another parent, and is always the number the composition up the chain gives. A level whose
// rotation is the identity or whose scale is one skips that product: the result is the same number the product would
// give.
class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(owner) {}

    GameObject& Owner() const { return m_owner; }
    Transform* Parent() const;

    Vector3 LocalPosition() const { return m_local_position; }
    void SetLocalPosition(Vector3 p) {
        m_local_position = p;
        Touch();
    }
    Quaternion LocalRotation() const { return m_local_rotation; }
    void SetLocalRotation(Quaternion q) {
        m_local_rotation = q;
        m_rotated = !(q == Quaternion::Identity());
        Touch();
    }
    Vector3 LocalEulerAngles() const { return m_local_rotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_local_scale; }
    void SetLocalScale(Vector3 s) {
        m_local_scale = s;
        m_scaled = !(s == Vector3::One());
        Touch();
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
    Vector3 TransformDirection(Vector3 local) const;

    void Translate(Vector3 delta) { SetPosition(Position() + delta); }

    // Whether this transform or one of its parents was written (position, rotation or scale) since the flag was
    // last cleared; true for a new transform. Cleared only by whoever watches it. Reading walks up the parents;
    // writing costs nothing more.
    bool HasChanged() const;
    void SetHasChanged(bool changed);
    // A move under another parent changes the world transform as a write does.
    void NoteReparented() { Touch(); }
    // Goes up on every write of any transform: a cache of world places is current while it stays the same.
    static unsigned long long ChangeCount() { return s_change_counter; }

private:
    GameObject& m_owner;
    Vector3 m_local_position;
    Quaternion m_local_rotation;
    Vector3 m_local_scale = Vector3::One();
    bool m_rotated = false;
    bool m_scaled = false;
    // This level alone: parent space from local space and back.
    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 in_parent) const;
    void Touch() {
        m_changed_at = ++s_change_counter;
        ForgetWorldPosition();
    }
    // A kept world position implies kept ones all the way up, so a transform that keeps none has none kept below it.
    void ForgetWorldPosition();
    mutable Vector3 m_world_position;
    mutable bool m_world_position_kept = false;

    static inline unsigned long long s_change_counter = 0;
    unsigned long long m_changed_at = 0;
    unsigned long long m_cleared_at = 0;
    bool m_forced_changed = true;
};

} // namespace engine
