/*
 * Spawns short-lived visual objects: floating texts through an installed hook and particle
 * instances from engine templates. The text overloads that take a position or a component both end
 * in the one that takes a parent object, so the hook is called in a single place. A particle
 * instance is handed to a delayed call, which destroys it and settles the promise the caller waits
 * on.
 */
#include "foundation/utils_effects.h"

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/particle_system.h"
#include "foundation/game_hooks.h"

namespace foundation::Utils {

namespace {

// Below this squared length a scale counts as the zero vector, as the engine compares vectors.
constexpr float ZERO_SCALE_SQR_MAGNITUDE = 1e-10f;

} // namespace

engine::GameObject* ShowFloatingText(engine::GameObject& parent, const std::string& text, bool fade_in) {
    const auto& make = Hooks().make_floating_text;
    if (!make) {
        parent.GetEngine().LogError("[Utils] ShowFloatingText: no floating-text template is installed; \"" + text +
                                    "\" is not shown");
        return nullptr;
    }
    return make(parent, text, fade_in);
}

engine::GameObject* ShowFloatingText(engine::Vector3 position, const std::string& text, bool fade_in) {
    const auto& top_layer = Hooks().hud_top_layer;
    // An unset hook and a hook that returns null end in the same null layer, so one error path
    // covers both.
    engine::GameObject* layer = top_layer ? top_layer() : nullptr;
    if (layer == nullptr) {
        // There is no object here to reach an engine through. Without a current engine nothing is
        // logged and the null result is the only sign of failure.
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine->LogError("[Utils] ShowFloatingText: there is no HUD top layer; \"" + text + "\" is not shown");
        }
        return nullptr;
    }
    engine::GameObject* floating = ShowFloatingText(*layer, text, fade_in);
    if (floating != nullptr) {
        floating->GetTransform().SetPosition(position);
    }
    return floating;
}

engine::GameObject* ShowFloatingText(engine::Component& component, const std::string& text) {
    return ShowFloatingText(component.GetGameObject(), text, false);
}

engine::Promise<void> PlayParticleAnimation(const std::string& resource, engine::GameObject& parent,
                                            engine::Vector3 position, float duration, engine::Vector3 scale) {
    engine::Engine& engine = parent.GetEngine();
    engine::GameObject* instance = engine.Instantiate(resource, &parent);
    if (instance == nullptr) {
        return engine::Promise<void>::Rejected(
            engine::Error("NotFound", "[Utils] PlayParticleAnimation: no template \"" + resource + "\""));
    }
    engine::Transform& transform = instance->GetTransform();
    // A scale of (0.001, 0, 0) has the squared length 1e-6 and is applied; (0.000001, 0, 0) gives
    // 1e-12 and leaves the template's scale.
    if (scale.SqrMagnitude() >= ZERO_SCALE_SQR_MAGNITUDE) {
        transform.SetLocalScale(scale);
    }
    transform.SetLocalPosition(position);

    float life_time = duration;
    // If no particle system is found either, the life time stays 0 and the call below is scheduled
    // without a delay.
    if (life_time == 0.0f) {
        if (auto* particles = instance->GetComponentInChildren<engine::ParticleSystem>(true)) {
            life_time = particles->Main().duration;
        } else {
            engine.LogWarning("[Utils] PlayParticleAnimation: \"" + resource +
                              "\" has no particle system to take its duration from");
        }
    }

    engine::Promise<void> promise;
    // The callback runs later, when the instance may be gone; the handle then reads as null where
    // a raw pointer would dangle.
    engine::Handle<engine::GameObject> handle(instance);
    engine.Tweens()
        .DelayedCall(
            life_time,
            [promise, handle] {
                if (engine::GameObject* alive = handle.Get()) {
                    alive->GetEngine().Destroy(*alive);
                }
                promise.Resolve();
            },
            false)
        .SetLink(*instance);
    return promise;
}

} // namespace foundation::Utils
