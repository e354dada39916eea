#pragma once

#include "engine/ease.h"
#include "engine/math_types.h"
#include "engine/promise.h"
#include "engine/tween.h"

#include <optional>

namespace engine {
class CanvasGroup;
class Component;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine

// The game's ready-made tweens. Every tween is linked to the target's object and dies with it; eases are passed
// through as given. Main thread only.
namespace ui::TweenUtils {

// Alpha of the canvas group and scale of its object, from the start values to the finish values, together.
engine::Sequence GetScaleFadeAnim(engine::CanvasGroup& target, engine::Vector3 start_scale,
                                  engine::Vector3 finish_scale, float start_alpha, float finish_alpha, float duration);
// Appear: alpha 0 to 1 and scale 0 to 1; otherwise 1 to 0 for both. Kept after it completes (no auto-kill).
engine::Sequence GetScaleFadeAnim(engine::CanvasGroup& target, float duration, bool appear);
// Alpha and uniform scale to `finish`, from `change_start_value` when given, else from their present values. Kept
// after it completes.
engine::Sequence GetScaleFadeAnim(engine::CanvasGroup& target, float finish, float duration,
                                  std::optional<float> change_start_value, engine::Ease ease);

// Scale from nothing (or the given start) to the end and alpha 0 to 1. Without play_immediately the sequence waits
// paused for the caller's Play().
engine::Sequence AddAppearAnimation(engine::CanvasGroup& target, engine::Vector3 end_scale, float duration,
                                    engine::Ease ease, bool play_immediately);
engine::Sequence AddAppearAnimation(engine::CanvasGroup& target, engine::Vector3 start, engine::Vector3 finish,
                                    float duration, engine::Ease ease, bool play_immediately);
engine::Sequence AddAppearAnimation(engine::CanvasGroup& target, float start, float finish, float duration,
                                    engine::Ease ease, bool play_immediately);

// A squash from the present scale and back, four steps of SELECT_STEP seconds. Without a rect on the object the
// result is an empty handle.
inline constexpr float SELECT_STEP = 0.05f;
engine::Sequence OnSelectAnimation(engine::GameObject& go);
engine::Sequence OnSelectAnimation(engine::RectTransform& rect_transform);

// Fades every image, rich text, sprite renderer and skeleton graphic on `o` and its active children to `alpha` and
// resolves after `dur` seconds of game time (at once for 0). An object with none of them is shown for an alpha
// above 0 and hidden otherwise, and the promise resolves at once; so does one for a missing object.
engine::Promise<void> SetAlphaTween(engine::Component* m, float alpha, float dur);
engine::Promise<void> SetAlphaTween(engine::GameObject* o, float alpha, float dur);

// Stretch, squeeze and back to the present scale, each a third of the duration.
engine::Sequence BounceSequence(engine::Transform& t, float duration, float magnitude);

// Drives the "_Flash" float of the image's own material (a material cloner is added when missing) up to 1 and back
// to 0 over the duration; with instant_flash it jumps to 1 and holds for the first half.
inline constexpr const char* FLASH_PROPERTY = "_Flash";
engine::Sequence FlashImageTween(engine::Image& img, float duration, bool instant_flash, engine::Ease ease);

// Movement along quadratic and cubic Bezier curves over `duration` seconds of game time, in world space when
// `global`, else in the parent's space. Without a start the target's present position is the start.
engine::Tweener<float> Bezier2Tween(engine::Transform& target, engine::Vector3 control, engine::Vector3 pos_end,
                                    float duration, bool global, engine::Ease ease);
engine::Tweener<float> Bezier2Tween(engine::Transform& target, engine::Vector3 start_pos, engine::Vector3 control,
                                    engine::Vector3 pos_end, float duration, bool global, engine::Ease ease);
// In world space towards a moving end: the target transform's position is read at every step (while it exists;
// afterwards its last position stays the end). Played in the late tween phase, after LateUpdate has moved the end.
engine::Tweener<float> Bezier2TweenTransform(engine::Transform& target, engine::Vector3 start_pos,
                                             engine::Vector3 control, engine::Transform& target_transform,
                                             float duration, engine::Ease ease);
engine::Tweener<float> Bezier3Tween(engine::Transform& target, engine::Vector3 control1, engine::Vector3 control2,
                                    engine::Vector3 pos_end, float duration, bool global, engine::Ease ease);
engine::Tweener<float> Bezier3Tween(engine::Transform& target, engine::Vector3 start_pos, engine::Vector3 control1,
                                    engine::Vector3 control2, engine::Vector3 pos_end, float duration, bool global,
                                    engine::Ease ease);

} // namespace ui::TweenUtils
