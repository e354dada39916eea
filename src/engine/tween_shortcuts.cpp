/*
 * Builds tweens of a transform from a function that reads one value from it and one that writes it
 * back, both wrapped to reach the transform through a handle to its object. A Do function picks
 * the pair and the end value, and one of the typed helpers passes the wrapped pair to the
 * TweenManager of the object's engine and sets the object as the target. From then on the manager
 * drives the tween through the getter and setter. Punches and shakes pass a function of the eased
 * fraction instead of an end value, so their shape is worked out here.
 */
#include "engine/tween_shortcuts.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float GOLDEN_ANGLE_RADIANS = PI * (3.0f - 2.23606797749979f);

// The accessors hold a handle rather than the transform: a tween that outlives its object must
// not write into freed memory. A vanished object reads as the default value and ignores writes.
template <class T, class Read, class Write> struct Accessors {
    Handle<GameObject> object;
    Read read;
    Write write;

    std::function<T()> Getter() const {
        // Handle and reader are captured by copy, because the Accessors object is a local of the
        // helper that makes the tween and is gone by the time the getter runs.
        return [object = object, read = read]() -> T {
            GameObject* o = object.Get();
            return o ? read(o->GetTransform()) : T{};
        };
    }
    std::function<void(T)> Setter() const {
        return [object = object, write = write](T value) {
            // The handle is resolved on every call, since the object may be destroyed between two
            // values.
            if (GameObject* o = object.Get()) {
                write(o->GetTransform(), value);
            }
        };
    }
};

// T has to be named by the caller, as no argument gives it; Read and Write are deduced.
template <class T, class Read, class Write>
Accessors<T, Read, Write> Access(Transform& transform, Read read, Write write) {
    return {Handle<GameObject>(&transform.Owner()), read, write};
}

// Handle is here the template parameter, a tweener type, and hides the object handle used above.
// The target is the owning object's address, so KillByTarget and IsTweening must be given the
// object and not the transform.
template <class Handle> Handle Targeted(Handle tween, Transform& transform) {
    tween.SetTarget(&transform.Owner());
    return tween;
}

Tweener<Vector3> Vector3Tween(Transform& transform, Vector3 (*read)(const Transform&),
                              void (*write)(Transform&, Vector3), Vector3 end, float duration) {
    auto access = Access<Vector3>(transform, read, write);
    return Targeted(TweensOf(transform).To(access.Getter(), access.Setter(), end, duration), transform);
}

Tweener<float> FloatTween(Transform& transform, float (*read)(const Transform&), void (*write)(Transform&, float),
                          float end, float duration) {
    auto access = Access<float>(transform, read, write);
    return Targeted(TweensOf(transform).To(access.Getter(), access.Setter(), end, duration), transform);
}

// Goes through ToEuler rather than ToRotation, so that a relative turn of 360 degrees is a full
// turn instead of no movement along the shortest arc.
Tweener<Quaternion> EulerTween(Transform& transform, Quaternion (*read)(const Transform&),
                               void (*write)(Transform&, Quaternion), Vector3 end_degrees, float duration) {
    auto access = Access<Quaternion>(transform, read, write);
    return Targeted(TweensOf(transform).ToEuler(access.Getter(), access.Setter(), end_degrees, duration), transform);
}

Tweener<Vector3> OffsetTween(Transform& transform, Vector3 (*read)(const Transform&),
                             void (*write)(Transform&, Vector3), std::function<Vector3(float)> offset_at,
                             float duration) {
    auto access = Access<Vector3>(transform, read, write);
    auto tween = TweensOf(transform).ToOffset(access.Getter(), access.Setter(), std::move(offset_at), duration);
    // The offset function already shapes the motion over time; another ease would bunch up or
    // stretch its swings.
    tween.SetEase(Ease::Linear);
    return Targeted(tween, transform);
}

Vector3 ReadPosition(const Transform& t) {
    return t.Position();
}
void WritePosition(Transform& t, Vector3 v) {
    t.SetPosition(v);
}
Vector3 ReadLocalPosition(const Transform& t) {
    return t.LocalPosition();
}
void WriteLocalPosition(Transform& t, Vector3 v) {
    t.SetLocalPosition(v);
}
Vector3 ReadLocalScale(const Transform& t) {
    return t.LocalScale();
}
void WriteLocalScale(Transform& t, Vector3 v) {
    t.SetLocalScale(v);
}
Quaternion ReadRotation(const Transform& t) {
    return t.Rotation();
}
void WriteRotation(Transform& t, Quaternion q) {
    t.SetRotation(q);
}
Quaternion ReadLocalRotation(const Transform& t) {
    return t.LocalRotation();
}
void WriteLocalRotation(Transform& t, Quaternion q) {
    t.SetLocalRotation(q);
}

// Keeps the count at 1 or more: a punch with 0 half-swings would not move at all, and a shake
// divides by the count plus one, which is zero for -1.
int CheckedVibrato(int vibrato, const char* what) {
    if (vibrato < 1) {
        detail::LogTweenWarning(std::string("[Tween] ") + what + " needs a vibrato >= 1; using 1");
        return 1;
    }
    return vibrato;
}

} // namespace

TweenManager& TweensOf(const Transform& transform) {
    return transform.Owner().GetEngine().Tweens();
}

Tweener<Vector3> DoMove(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, ReadPosition, WritePosition, end, duration);
}

Tweener<float> DoMoveX(Transform& transform, float end, float duration) {
    return FloatTween(
        transform, [](const Transform& t) { return t.Position().x; },
        [](Transform& t, float x) {
            // The position is read afresh for each value so that only x is replaced. A tween of y
            // on the same transform can thus run at the same time without either undoing the
            // other.
            Vector3 p = t.Position();
            p.x = x;
            t.SetPosition(p);
        },
        end, duration);
}

Tweener<float> DoMoveY(Transform& transform, float end, float duration) {
    return FloatTween(
        transform, [](const Transform& t) { return t.Position().y; },
        [](Transform& t, float y) {
            Vector3 p = t.Position();
            p.y = y;
            t.SetPosition(p);
        },
        end, duration);
}

Tweener<Vector3> DoLocalMove(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, ReadLocalPosition, WriteLocalPosition, end, duration);
}

Tweener<float> DoLocalMoveX(Transform& transform, float end, float duration) {
    return FloatTween(
        transform, [](const Transform& t) { return t.LocalPosition().x; },
        [](Transform& t, float x) {
            // As in DoMoveX, the other axes are taken as they are now, not as they were at the
            // start.
            Vector3 p = t.LocalPosition();
            p.x = x;
            t.SetLocalPosition(p);
        },
        end, duration);
}

Tweener<float> DoLocalMoveY(Transform& transform, float end, float duration) {
    return FloatTween(
        transform, [](const Transform& t) { return t.LocalPosition().y; },
        [](Transform& t, float y) {
            Vector3 p = t.LocalPosition();
            p.y = y;
            t.SetLocalPosition(p);
        },
        end, duration);
}

Tweener<Vector3> DoScale(Transform& transform, Vector3 end, float duration) {
    return Vector3Tween(transform, ReadLocalScale, WriteLocalScale, end, duration);
}

Tweener<Vector3> DoScale(Transform& transform, float end, float duration) {
    return DoScale(transform, Vector3{end, end, end}, duration);
}

Tweener<Quaternion> DoRotate(Transform& transform, Vector3 end_degrees, float duration) {
    return EulerTween(transform, ReadRotation, WriteRotation, end_degrees, duration);
}

Tweener<Quaternion> DoLocalRotate(Transform& transform, Vector3 end_degrees, float duration) {
    return EulerTween(transform, ReadLocalRotation, WriteLocalRotation, end_degrees, duration);
}

Tweener<Vector3> DoPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    const float swings = static_cast<float>(CheckedVibrato(vibrato, "DoPunchScale"));
    // NaN would pass through the clamp, so an elasticity that is not finite counts as 1, a full
    // backward swing.
    const float back = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    auto offset_at = [punch, swings, back](float t) {
        // With a vibrato of 10, t = 0.05 gives sin(pi / 2) = 1 and an offset of 0.95 * punch. At t
        // = 0.15 the sine is -1, so an elasticity of 0.5 gives -0.5 * 0.85 = -0.425 * punch.
        float wave = std::sin(PI * swings * t);
        if (wave < 0.0f) {
            wave *= back;
        }
        return punch * ((1.0f - t) * wave);
    };
    return OffsetTween(transform, ReadLocalScale, WriteLocalScale, offset_at, duration);
}

Tweener<Vector3> DoShakePosition(Transform& transform, float duration, float strength, int vibrato) {
    const int points = CheckedVibrato(vibrato, "DoShakePosition");
    auto point = [points, strength](int i) -> Vector3 {
        // Point 0 and point points + 1 are the start position itself, so the path leaves from it
        // and comes back to it.
        if (i <= 0 || i > points) {
            return {};
        }
        // With a vibrato of 10 and a strength of 1, point 1 lies 10/11 (0.91) away and point 10
        // only 1/11 (0.09).
        const float reach = strength * (1.0f - static_cast<float>(i) / static_cast<float>(points + 1));
        const float angle = GOLDEN_ANGLE_RADIANS * static_cast<float>(i);
        return {reach * std::cos(angle), reach * std::sin(angle), 0.0f};
    };
    auto offset_at = [points, point](float t) {
        const float segments = static_cast<float>(points + 1);
        // An ease set later may overshoot 0..1, hence the clamp. With a vibrato of 3 there are 4
        // segments: t = 0.6 gives 2.4, which is 40% of the way from point 2 to point 3.
        const float along = std::clamp(t, 0.0f, 1.0f) * segments;
        // At t = 1 the segment number would be points + 1, one past the last; held at points, the
        // interpolation runs to its full 1 and ends on the zero offset.
        const int i = std::min(static_cast<int>(along), points);
        return Vector3::Lerp(point(i), point(i + 1), along - static_cast<float>(i));
    };
    return OffsetTween(transform, ReadLocalPosition, WriteLocalPosition, offset_at, duration);
}

} // namespace engine
