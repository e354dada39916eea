#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateDefinition {
    std::string name;
    float length = 0.0f; // seconds
    bool loop = false;
};

// The states an animator can play, shared between animators through
// std::shared_ptr<const AnimatorController>. The first state added is the default one unless
// another is named.
class AnimatorController {
public:
    explicit AnimatorController(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    // Refuses (false) an empty or taken name and a negative or non-finite length.
    bool AddState(std::string name, float length, bool loop);
    const AnimatorStateDefinition* FindState(std::string_view name) const;
    const std::vector<AnimatorStateDefinition>& States() const { return m_states; }

    // Null for a controller without states.
    const AnimatorStateDefinition* DefaultState() const;
    // Refuses (false) a name that is not a state.
    bool SetDefaultState(std::string_view name);

private:
    std::string m_name;
    std::vector<AnimatorStateDefinition> m_states;
    std::string m_default_state;
};

} // namespace engine
