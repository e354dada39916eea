/*
 * Toggles an input field's placeholder from the field's select and deselect events and, in a
 * separate component, spawns a random template in Start and may schedule its removal. Removal
 * takes up to two delayed calls: the first stops the particles, the second destroys the instance.
 * The callbacks reach their objects through handles, because those may be destroyed before the
 * callbacks run.
 */
#include "ui/small_view_components.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween_manager.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/particle_system.h"
#include "foundation/math_utils.h"

#include <fmt/format.h>

namespace ui {

void PlaceholderHider::Awake() {
    engine::InputField* input = m_input.Get();
    if (input == nullptr) {
        return;
    }
    engine::Handle<PlaceholderHider> self(this);
    input->OnSelect().AddListener([self] {
        if (PlaceholderHider* hider = self.Get()) {
            hider->SetPlaceholderShown(false);
        }
    });
    input->OnDeselect().AddListener([self] {
        PlaceholderHider* hider = self.Get();
        engine::InputField* field = hider != nullptr ? hider->m_input.Get() : nullptr;
        if (field != nullptr && field->Text().empty()) {
            hider->SetPlaceholderShown(true);
        }
    });
}

void PlaceholderHider::SetPlaceholderShown(bool shown) {
    engine::InputField* input = m_input.Get();
    engine::Graphic* placeholder = input != nullptr ? input->Placeholder() : nullptr;
    if (placeholder != nullptr) {
        placeholder->GetGameObject().SetActive(shown);
    }
}

void RandomPrefabTimedInstantiator::Start() {
    const std::optional<std::string> chosen =
        foundation::MathUtils::RandomFromCollection(GetEngine().GetRandom(), prefabs);
    if (!chosen) {
        return;
    }
    engine::GameObject* instance = GetEngine().Instantiate(*chosen, m_parent.Get());
    if (instance == nullptr) {
        GetEngine().LogError("[RandomPrefabTimedInstantiator] no template \"" + *chosen + "\"");
        return;
    }
    m_instance = instance;
    engine::Handle<engine::ParticleSystem> particles(instance->GetComponentInChildren<engine::ParticleSystem>(true));
    if (setScale != 1.0f) {
        engine::Transform& transform = instance->GetTransform();
        // Multiplies the template's own scale: a template at 0.5 with a setScale of 2 ends at 1.
        transform.SetLocalScale(transform.LocalScale() * setScale);
    }
    // A zero or negative timer leaves the instance in place until something else destroys it.
    if (timerToDestroy <= 0.0f) {
        return;
    }
    engine::Handle<engine::GameObject> handle(instance);
    // The call is linked to the instance and captures nothing of this component, so the removal
    // does not depend on the component staying alive.
    GetEngine()
        .Tweens()
        .DelayedCall(
            timerToDestroy,
            [handle, particles] {
                engine::GameObject* alive = handle.Get();
                if (alive == nullptr) {
                    return;
                }
                engine::Engine& engine = alive->GetEngine();
                engine::ParticleSystem* system = particles.Get();
                // Without particles there is nothing to wait for, so the instance goes at once.
                if (system == nullptr) {
                    engine.Destroy(*alive);
                    return;
                }
                // Particles already emitted get the lifetime read at the end of its curve to run
                // out: with a timer of 3 and a lifetime of 2 there, the instance is destroyed
                // about 5 seconds after Start.
                system->Stop();
                const engine::MinMaxCurve& lifetime = system->Main().start_lifetime;
                core::GameLogger::debug(fmt::format("ANIM CURVE {} {}", lifetime.Evaluate(0.0f), lifetime.Evaluate(1.0f)));
                engine.Tweens()
                    .DelayedCall(
                        lifetime.Evaluate(1.0f),
                        [handle] {
                            if (engine::GameObject* still = handle.Get()) {
                                still->GetEngine().Destroy(*still);
                            }
                        },
                        true)
                    .SetLink(*alive);
            },
            true)
        .SetLink(*instance);
}

} // namespace ui
