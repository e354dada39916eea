#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/promise.h"
#include "engine/transform.h"
#include "engine/tween.h"

#include <optional>

namespace engine {
class CanvasGroup;
class RectTransform;
class RichText;
} // namespace engine

// Timed fades and looping pulses of UI groups (engine::CanvasGroup: one alpha and one interactable flag for a whole
// UI subtree), of texts and of scales.
namespace foundation::Utils {

// The alpha of the target's group, which is added when the object has none.
void SetAlpha(engine::RectTransform& target, float value);

// The group's alpha tween to end_value, from start_value when one is given (set at once). The group is added when
// missing; a target that is already destroyed gets an empty sequence. The caller owns the tween.
engine::Tween DOFade(engine::RectTransform& target, float end_value, float duration,
                     std::optional<float> start_value = std::nullopt);

// Shows (active) or hides the object with a fade of its group: resolved at once when the object's own active flag
// is already so, or when it has no group and create_canvas is false. A shown object is activated before the fade;
// the group is not interactable until the fade ends, and a hidden object is deactivated then. The tween is linked
// to the object: destroying it leaves the promise pending.
engine::Promise<void> FadeAndDisable(engine::GameObject& obj, bool active, float duration = 0.5f,
                                     bool create_canvas = true);
engine::Promise<void> FadeAndDisable(engine::Component& component, bool active, float duration = 0.5f,
                                     bool create_canvas = true);

// Tweens the text's alpha, linked to its object: resolves on completion and never settles when killed.
engine::Promise<void> AlphaTween(engine::RichText& text, float to_value, float duration);

// Sets the uniform local scale to min, then scales to max and back in time seconds each, for ever. The sequence is
// linked to the object (it dies with it); otherwise the caller kills it.
engine::Sequence StartScaleAnimation(engine::Transform& transform, float min = 0.9f, float max = 1.0f,
                                     float time = 0.5f);
// The same pulse on the group's alpha.
engine::Sequence StartFadeAnimation(engine::CanvasGroup& group, float min = 0.5f, float max = 1.0f, float time = 0.5f);

} // namespace foundation::Utils
