#pragma once

#include "engine/animation_curve.h"
#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/widgets/material.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class ParticleStopAction {
    None,
    Disable, // deactivates the object
    Destroy, // destroys the object
};

enum class ParticleStopBehavior {
    StopEmitting,         // particles already out live on for their lifetime
    StopEmittingAndClear, // particles go at once
};

struct ParticleMainSettings {
    float duration = 5.0f; // seconds of one emission cycle
    bool loop = true;
    bool play_on_awake = true;
    Color start_color = Color::White();
    float start_size = 1.0f;
    // How long a particle lives, by the point of the emission cycle (0 to 1) at which it is emitted.
    MinMaxCurve start_lifetime = 5.0f;
    float simulation_speed = 1.0f;
    bool use_unscaled_time = false;
    // Applied once the system has finished: stopped and no particle left.
    ParticleStopAction stop_action = ParticleStopAction::None;
};

// One call made on a particle system, for tests to check what was played.
struct ParticleCall {
    std::string method; // "Play", "Stop", "Pause", "Clear" or "Simulate"
    bool with_children = true;
    float seconds = 0.0f; // for Simulate
    bool operator==(const ParticleCall&) const = default;
};

// A particle effect. Nothing is emitted; the system keeps the timing of one:
// - playing: from Play until Stop or Pause; a system that does not loop stops emitting at the
//   end of its duration but plays on while its particles live;
// - alive: while playing or paused, and for start_lifetime seconds after emission stopped
//   (unless cleared);
// - when it finishes (no longer alive after having played), the stop action is applied in that
//   frame's Update.
// Time moves by the scaled frame time (unscaled with use_unscaled_time) times simulation_speed.
class ParticleSystem : public Component {
public:
    ParticleMainSettings& Main() { return m_main; }
    const ParticleMainSettings& Main() const { return m_main; }

    // Starts from the beginning, or goes on from where a pause held it.
    void Play(bool with_children = true);
    void Stop(bool with_children = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool with_children = true);
    // Removes the particles already out.
    void Clear(bool with_children = true);
    // Fast-forwards by that many seconds (from the start when restart is set) and holds there,
    // paused.
    void Simulate(float seconds, bool with_children = true, bool restart = true);

    bool IsPlaying() const { return m_playing; }
    bool IsPaused() const { return m_paused; }
    bool IsEmitting() const { return m_playing && m_emitting; }
    bool IsAlive() const;
    // Seconds into the current emission cycle.
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds < 0.0f ? 0.0f : seconds; }

    // The material its particles would be drawn with; none until set.
    const engine::Material& SharedMaterial() const { return m_shared_material; }
    void SetSharedMaterial(engine::Material material) { m_shared_material = std::move(material); }

    const std::vector<ParticleCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    // The systems on the descendants of this object (not this one).
    std::vector<ParticleSystem*> Children() const;
    void Advance(float seconds);
    float LifetimeAtCycleTime() const;
    void Record(const char* method, bool with_children, float seconds = 0.0f);

    ParticleMainSettings m_main;
    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    float m_time = 0.0f;
    float m_linger = 0.0f; // seconds the particles still live after emission stopped
    bool m_finish_pending = false;
    std::vector<ParticleCall> m_calls;
    engine::Material m_shared_material;
};

} // namespace engine
