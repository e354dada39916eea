/*
 * Keeps, for each layer, which controller state is playing and for how many seconds, next to a
 * store of named parameters and triggers. SetController starts layer 0 in the default state, Play
 * jumps a layer to another state, and Update or FixedUpdate moves the time on, depending on the
 * update mode. Time is stored in seconds and converted to and from a fraction of the state's
 * length at the edges. In the methods here parameters do not drive state changes; only Play and a
 * controller change do.
 */
#include "engine/widgets/animator.h"

#include "engine/engine.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace engine {

namespace {
// Reads through find, so asking for an unknown name does not add it to the map. The fallback also
// fixes the return type.
template <class Map, class T> T Lookup(const Map& map, std::string_view name, T fallback) {
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}
} // namespace

// The 32-bit FNV-1a hash over the bytes of the name. The cast to uint8_t stops bytes above 0x7f
// from being sign-extended, the multiplication wraps modulo 2^32, and the bits are then reread as
// signed, so the result may be negative.
int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return std::bit_cast<int32_t>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    ResetLayers();
}

// Drops every layer but the first, whose time returns to 0. Parameters and triggers keep their
// values.
void Animator::ResetLayers() {
    m_layers.assign(1, Layer{});
    if (!m_controller) {
        return;
    }
    if (const AnimatorStateDefinition* initial = m_controller->DefaultState()) {
        // States are held as indices into States(), so the pointer must point into that array. An
        // index belongs to one controller, which is why a new controller resets the layers.
        m_layers[0].state = static_cast<size_t>(initial - m_controller->States().data());
    }
}

bool Animator::Play(std::string_view state, int layer, float normalized_time) {
    if (layer < 0 || layer >= MAX_LAYERS) {
        GetEngine().LogWarning("[Animator] \"" + Name() + "\" has no layer " + std::to_string(layer));
        return false;
    }
    const AnimatorStateDefinition* found = m_controller ? m_controller->FindState(state) : nullptr;
    if (!found) {
        GetEngine().LogWarning("[Animator] \"" + Name() + "\" has no state \"" + std::string(state) + "\"" +
                               (m_controller ? "" : " (no controller)"));
        return false;
    }
    if (static_cast<size_t>(layer) >= m_layers.size()) {
        // Layers created in between have no state: playing on layer 3 when only layer 0 exists
        // leaves 1 and 2 empty, and Advance skips them.
        m_layers.resize(static_cast<size_t>(layer) + 1);
    }
    Layer& target = m_layers[static_cast<size_t>(layer)];
    target.state = static_cast<size_t>(found - m_controller->States().data());
    // For a state of 2 seconds, 0.5 starts at 1.0 second and 1.5 at 3.0 seconds; negative values
    // start at 0.
    target.time = static_cast<double>(std::max(0.0f, normalized_time)) * found->length;
    return true;
}

bool Animator::HasState(std::string_view state) const {
    return m_controller && m_controller->FindState(state);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!m_controller || layer < 0 || static_cast<size_t>(layer) >= m_layers.size()) {
        return info;
    }
    const Layer& current = m_layers[static_cast<size_t>(layer)];
    if (!current.state || *current.state >= m_controller->States().size()) {
        return info;
    }
    const AnimatorStateDefinition& state = m_controller->States()[*current.state];
    info.name = state.name;
    info.hash = StringToHash(state.name);
    info.length = state.length;
    info.loop = state.loop;
    // A state without length counts as finished, which also avoids dividing by zero.
    double normalized = state.length > 0.0f ? current.time / state.length : 1.0;
    // At 5 seconds into a 2-second state a looping one reports 2.5, two full loops and a half,
    // while one that does not loop stops at 1.0.
    info.normalized_time = static_cast<float>(state.loop ? normalized : std::min(normalized, 1.0));
    return info;
}

// A negative speed runs the time back, but not below 0. There is no upper limit; the cap is
// applied when the state is read.
void Animator::Advance(float seconds) {
    double step = static_cast<double>(seconds) * m_speed;
    for (Layer& layer : m_layers) {
        if (layer.state) {
            layer.time = std::max(0.0, layer.time + step);
        }
    }
}

void Animator::Update() {
    switch (m_update_mode) {
    case AnimatorUpdateMode::Normal:
        Advance(GetEngine().Time().delta_time);
        break;
    case AnimatorUpdateMode::UnscaledTime:
        Advance(GetEngine().Time().unscaled_delta_time);
        break;
    // FixedUpdate advances this mode instead, so no mode is advanced by both.
    case AnimatorUpdateMode::AnimatePhysics:
        break;
    }
}

void Animator::FixedUpdate() {
    if (m_update_mode == AnimatorUpdateMode::AnimatePhysics) {
        Advance(GetEngine().Time().fixed_delta_time);
    }
}

// The count rises on each call, even when the trigger is already set, and ResetTrigger lowers only
// the flag.
void Animator::SetTrigger(std::string_view name) {
    m_triggers[std::string(name)] = true;
    ++m_trigger_counts[std::string(name)];
}

void Animator::ResetTrigger(std::string_view name) {
    m_triggers[std::string(name)] = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return Lookup(m_triggers, name, false);
}

int Animator::TriggerCount(std::string_view name) const {
    return Lookup(m_trigger_counts, name, 0);
}

void Animator::SetBool(std::string_view name, bool value) {
    m_bools[std::string(name)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    return Lookup(m_bools, name, false);
}

void Animator::SetFloat(std::string_view name, float value) {
    m_floats[std::string(name)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    return Lookup(m_floats, name, 0.0f);
}

void Animator::SetInteger(std::string_view name, int value) {
    m_ints[std::string(name)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    return Lookup(m_ints, name, 0);
}

} // namespace engine
