#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/promise.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace battle {

// A particle effect instance (one or more particle systems): made from a template, placed, sorted, paused and
// played, and destroyed once freed.
class ParticlesView : public engine::Component {
public:
    static constexpr float DEFAULT_TIME_TO_DESTROY = 2.0f;
    // The delay of FreeWhenCompleted for an object without particle systems.
    static constexpr float NO_SYSTEM_DURATION = 1.0f;

    // Instantiates the template at that path under the target; none, with the engine error "View not found: " and
    // the path, when there is no such template.
    static ParticlesView* Create(engine::GameObject& target, const std::string& resource);
    static ParticlesView* Create(engine::Component& target, const std::string& resource) {
        return Create(target.GetGameObject(), resource);
    }
    // The instance's view; one is added when it has none.
    static ParticlesView& GetOrAddParticlesView(engine::GameObject& instance);

    ParticlesView& SetLocalPosition(engine::Vector3 position);
    ParticlesView& SetPosition(engine::Vector3 position);
    // Of the object's sorting group; nothing without one.
    ParticlesView& SetSortingLayer(int id);
    ParticlesView& SetSortingOrder(int order);
    void Pause();
    void Play();

    // Stops every system and destroys the object after TimeToDestroy seconds of scaled game time; a second call
    // returns a resolved promise.
    engine::Promise<void> Free();
    // Frees at once when the main system loops, otherwise after the longest system duration.
    engine::Promise<void> FreeWhenCompleted();

    bool IsDestroyed() const { return m_is_destroyed; }
    float TimeToDestroy() const { return m_time_to_destroy; }
    void SetTimeToDestroy(float seconds) { m_time_to_destroy = seconds; }
    const std::vector<engine::Handle<engine::ParticleSystem>>& Particles() const { return m_particles; }

protected:
    void Awake() override;

private:
    void CollectParticles();
    engine::ParticleSystem* MainParticleSystem() const;

    std::vector<engine::Handle<engine::ParticleSystem>> m_particles;
    float m_time_to_destroy = DEFAULT_TIME_TO_DESTROY;
    bool m_is_destroyed = false;
    bool m_collected = false;
};

} // namespace battle
