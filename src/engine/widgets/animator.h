#pragma once

#include "engine/component.h"
#include "engine/widgets/animator_controller.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorUpdateMode {
    Normal,         // scaled time, in Update
    AnimatePhysics, // fixed steps, in FixedUpdate
    UnscaledTime,   // unscaled time, in Update
};

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

struct AnimatorStateInfo {
    std::string name; // empty when the layer plays nothing
    int hash = 0;     // Animator::StringToHash(name)
    float length = 0.0f;
    // Loops played so far: 1.5 is half way through the second loop of a looping state; a state
    // that does not loop stops at 1.
    float normalized_time = 0.0f;
    bool loop = false;

    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

// Plays the states of a controller, one per layer, and keeps the parameters the game sets.
// Nothing moves between states on its own: the game switches with Play. Layer 0 starts in the
// controller's default state; other layers start empty.
class Animator : public Component {
public:
    static constexpr int MAX_LAYERS = 16;

    // A stable 32-bit FNV-1a hash of the name.
    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }
    // Resets every layer: layer 0 to the default state at time 0, the others to nothing.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // Switches the layer to the state at once, at that point of its first loop. An unknown state
    // or layer logs a warning and keeps what was playing; returns whether it switched.
    bool Play(std::string_view state, int layer = 0, float normalized_time = 0.0f);
    bool HasState(std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const {
        (void)layer;
        return false;
    }
    int LayerCount() const { return static_cast<int>(m_layers.size()); }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_update_mode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_update_mode = mode; }
    AnimatorCullingMode CullingMode() const { return m_culling_mode; }
    void SetCullingMode(AnimatorCullingMode mode) { m_culling_mode = mode; }

    // Parameters are kept as set; triggers stay set until reset (nothing consumes them).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    // How often SetTrigger was called with that name.
    int TriggerCount(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Moves every layer on by that many seconds (before speed); the frame loop calls it.
    void Advance(float seconds);

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    struct Layer {
        std::optional<size_t> state; // index into the controller's states
        double time = 0.0;           // seconds into the state
    };
    template <class T> using Table = std::map<std::string, T, std::less<>>;

    void ResetLayers();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Layer> m_layers{1};
    float m_speed = 1.0f;
    AnimatorUpdateMode m_update_mode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode m_culling_mode = AnimatorCullingMode::AlwaysAnimate;
    Table<bool> m_triggers;
    Table<int> m_trigger_counts;
    Table<bool> m_bools;
    Table<float> m_floats;
    Table<int> m_ints;
};

} // namespace engine
