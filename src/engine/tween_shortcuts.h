#pragma once

#include "engine/math_types.h"
#include "engine/tween.h"

namespace engine {

class Transform;
class TweenManager;

// Tweens of a transform, played by the manager of the engine that owns its object. Each one
// targets that object (for KillByTarget / IsTweening) and links nothing: if the object goes
// first, the tween keeps running but no longer touches anything. Link it to have it killed.
//
// Start values are read when the tween starts, after its delay.

TweenManager& TweensOf(const Transform& transform);

Tweener<Vector3> DoMove(Transform& transform, Vector3 end, float duration);
Tweener<float> DoMoveX(Transform& transform, float end, float duration);
Tweener<float> DoMoveY(Transform& transform, float end, float duration);
Tweener<Vector3> DoLocalMove(Transform& transform, Vector3 end, float duration);
Tweener<float> DoLocalMoveX(Transform& transform, float end, float duration);
Tweener<float> DoLocalMoveY(Transform& transform, float end, float duration);
// Local scale.
Tweener<Vector3> DoScale(Transform& transform, Vector3 end, float duration);
Tweener<Vector3> DoScale(Transform& transform, float end, float duration);
// Euler angles in degrees, each axis the short way round (a relative tween turns by the angles
// as given).
Tweener<Quaternion> DoRotate(Transform& transform, Vector3 end_degrees, float duration);
Tweener<Quaternion> DoLocalRotate(Transform& transform, Vector3 end_degrees, float duration);

// Swings the local scale out by `punch` and back, `vibrato` half-swings in all, shrinking
// linearly to nothing: offset(t) = punch * (1 - t) * sin(pi * vibrato * t), the backward swings
// scaled by `elasticity` (0: never below the start, 1: as far back as forward). Linear ease;
// ends exactly on the starting scale.
Tweener<Vector3> DoPunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                              float elasticity = 1.0f);
// Shakes the local position in the XY plane through `vibrato` fixed points and back: point i
// (1..vibrato) lies at strength * (1 - i / (vibrato + 1)) from the start, in the direction
// i * 137.5 degrees (the golden angle, so that successive kicks spread round the circle), with
// straight moves between them. No randomness: the same call shakes the same way every time.
// Linear ease; ends exactly on the starting position.
Tweener<Vector3> DoShakePosition(Transform& transform, float duration, float strength, int vibrato = 10);

} // namespace engine
