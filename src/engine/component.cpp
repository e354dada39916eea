/*
 * Passes a component's requests on to its game object and, through that, to the engine, so the
 * forwarding calls need m_game_object to be set first.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Transform& Component::GetTransform() const {
    return m_game_object->GetTransform();
}

Engine& Component::GetEngine() const {
    return m_game_object->GetEngine();
}

const std::string& Component::Name() const {
    return m_game_object->Name();
}

// Setting the same value again does nothing. Before the component has an object, or after its
// destruction, only the flag changes.
void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (IsAlive() && m_game_object) {
        GetEngine().SyncComponent(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && m_enabled && m_game_object && m_game_object->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
    return GetEngine().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetEngine().StopRoutine(id);
}

void Component::StopAllRoutines() {
    GetEngine().StopRoutinesOf(*this);
}

} // namespace engine
