/*
 * Keeps a list of uniquely named states and finds them by linear search, in the order they were
 * added.
 */
#include "engine/widgets/animator_controller.h"

#include <cmath>

namespace engine {

bool AnimatorController::AddState(std::string name, float length, bool loop) {
    // The negated comparison refuses NaN as well as negative lengths; a length of 0 is accepted.
    if (name.empty() || FindState(name) || !(length >= 0.0f) || !std::isfinite(length)) {
        return false;
    }
    // Growing the vector can move the states, so pointers from an earlier FindState or
    // DefaultState must not be kept across this call.
    m_states.push_back({std::move(name), length, loop});
    return true;
}

const AnimatorStateDefinition* AnimatorController::FindState(std::string_view name) const {
    for (const auto& state : m_states) {
        if (state.name == name) {
            return &state;
        }
    }
    return nullptr;
}

const AnimatorStateDefinition* AnimatorController::DefaultState() const {
    // Until SetDefaultState succeeds this finds nothing, as AddState refuses empty names, and the
    // first state added is used.
    if (const AnimatorStateDefinition* named = FindState(m_default_state)) {
        return named;
    }
    return m_states.empty() ? nullptr : &m_states.front();
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    if (!FindState(name)) {
        return false;
    }
    m_default_state = std::string(name);
    return true;
}

} // namespace engine
