#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <string>

// Floating texts and one-shot particle effects.
namespace foundation::Utils {

// A floating text under the parent (made by Hooks().make_floating_text, which sets fade_in and then the text).
// Returns the new object; null, with an error logged, when it could not be made.
engine::GameObject* ShowFloatingText(engine::GameObject& parent, const std::string& text, bool fade_in = false);
// The same under the top layer of the heads-up display (Hooks().hud_top_layer), placed at the world position.
engine::GameObject* ShowFloatingText(engine::Vector3 position, const std::string& text, bool fade_in = false);
// Under the component's object, without fade-in.
engine::GameObject* ShowFloatingText(engine::Component& component, const std::string& text);

// Instantiates the template registered at resource under the parent at the local position, with the local scale
// unless scale is zero (then the template's own scale stays). After duration seconds of scaled game time (the
// particle system's own duration when duration is 0) the instance is destroyed and the promise resolves; destroying
// the instance earlier leaves it pending. Rejects an unknown template.
engine::Promise<void> PlayParticleAnimation(const std::string& resource, engine::GameObject& parent,
                                            engine::Vector3 position = engine::Vector3::Zero(), float duration = 0.0f,
                                            engine::Vector3 scale = engine::Vector3::Zero());

} // namespace foundation::Utils
