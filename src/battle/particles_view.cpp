/*
 * Handles a particle effect from creation to destruction. Create instantiates a template and makes
 * sure it has a view, which gathers the particle systems once as handles, so systems destroyed
 * later are skipped. Free stops them and destroys the object after a delay, and FreeWhenCompleted
 * first waits for the effect to play out and then goes through Free.
 */
#include "battle/particles_view.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/transform.h"
#include "engine/widgets/particle_system.h"
#include "foundation/engine_log.h"
#include "battle/sorting_group.h"

#include <algorithm>

namespace battle {

namespace {

template <class Action> engine::Routine AfterSeconds(double seconds, Action action) {
    co_await engine::WaitForSeconds(seconds);
    action();
}

} // namespace

ParticlesView* ParticlesView::Create(engine::GameObject& target, const std::string& resource) {
    engine::Engine& engine = target.GetEngine();
    // Asking for the template first turns an unknown path into the logged error and a null result.
    engine::GameObject* instance = engine.HasTemplate(resource) ? engine.Instantiate(resource, &target) : nullptr;
    if (instance == nullptr) {
        foundation::EngineLog::Error("View not found: " + resource);
        return nullptr;
    }
    return &GetOrAddParticlesView(*instance);
}

ParticlesView& ParticlesView::GetOrAddParticlesView(engine::GameObject& instance) {
    if (ParticlesView* view = instance.GetComponent<ParticlesView>()) {
        return *view;
    }
    ParticlesView& view = instance.AddComponent<ParticlesView>();
    view.CollectParticles();
    return view;
}

void ParticlesView::Awake() {
    CollectParticles();
}

void ParticlesView::CollectParticles() {
    // Both Awake and GetOrAddParticlesView call this; the flag keeps the systems from being listed
    // twice.
    if (m_collected) {
        return;
    }
    m_collected = true;
    for (engine::ParticleSystem* system : GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true)) {
        m_particles.emplace_back(system);
    }
}

engine::ParticleSystem* ParticlesView::MainParticleSystem() const {
    // The first system collected counts as the main one; null when there is none or it has been
    // destroyed.
    return m_particles.empty() ? nullptr : m_particles.front().Get();
}

ParticlesView& ParticlesView::SetLocalPosition(engine::Vector3 position) {
    GetTransform().SetLocalPosition(position);
    return *this;
}

ParticlesView& ParticlesView::SetPosition(engine::Vector3 position) {
    GetTransform().SetPosition(position);
    return *this;
}

ParticlesView& ParticlesView::SetSortingLayer(int id) {
    if (SortingGroup* group = GetComponent<SortingGroup>()) {
        group->SetSortingLayerId(id);
    }
    return *this;
}

ParticlesView& ParticlesView::SetSortingOrder(int order) {
    if (SortingGroup* group = GetComponent<SortingGroup>()) {
        group->SetSortingOrder(order);
    }
    return *this;
}

void ParticlesView::Pause() {
    for (const auto& system : m_particles) {
        if (engine::ParticleSystem* alive = system.Get()) {
            alive->Stop(false);
        }
    }
}

void ParticlesView::Play() {
    for (const auto& system : m_particles) {
        if (engine::ParticleSystem* alive = system.Get()) {
            alive->Play(false);
        }
    }
}

engine::Promise<void> ParticlesView::Free() {
    // A resolved promise here means that freeing has begun, not that the object is already gone.
    if (m_is_destroyed) {
        return engine::Promise<void>::Resolved();
    }
    m_is_destroyed = true;
    Pause();
    engine::Promise<void> freed;
    engine::Handle<ParticlesView> self(this);
    // The delay is read now, so a later SetTimeToDestroy no longer changes it.
    StartRoutine(AfterSeconds(static_cast<double>(m_time_to_destroy), [self, freed] {
        // Listeners are told first, while the object has not yet been destroyed by this step.
        freed.Resolve();
        if (ParticlesView* view = self.Get()) {
            view->GetEngine().Destroy(view->GetGameObject());
        }
    }));
    return freed;
}

engine::Promise<void> ParticlesView::FreeWhenCompleted() {
    const engine::ParticleSystem* main = MainParticleSystem();
    // A looping effect has no end to wait for, so just the destroy delay applies.
    if (main != nullptr && main->Main().loop) {
        return Free();
    }
    // Systems of 1.5 and 3 seconds give a delay of 3; with the default destroy delay of 2, the
    // promise resolves after about 5 seconds.
    float delay = m_particles.empty() ? NO_SYSTEM_DURATION : 0.0f;
    for (const auto& system : m_particles) {
        if (const engine::ParticleSystem* alive = system.Get()) {
            delay = std::max(delay, alive->Main().duration);
        }
    }
    engine::Promise<void> done;
    engine::Handle<ParticlesView> self(this);
    StartRoutine(AfterSeconds(static_cast<double>(delay), [self, done] {
        if (ParticlesView* view = self.Get()) {
            // If Free was called elsewhere during the wait, it returns a resolved promise and done
            // follows without a second delay.
            view->Free().Then([done] { done.Resolve(); });
        }
    }));
    return done;
}

} // namespace battle
