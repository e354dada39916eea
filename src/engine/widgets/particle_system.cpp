/*
 * Keeps the clock of an effect in a few flags and two timers: m_time runs through the emission
 * cycle, and m_linger counts down the particles' remaining life once emission has ended. Play,
 * Stop, Pause, Clear and Simulate log the call, change this state and can repeat themselves on the
 * child systems. Update feeds frame time to Advance, which moves the timers, and then applies the
 * stop action once IsAlive has turned false.
 */
#include "engine/widgets/particle_system.h"

#include "engine/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Record(const char* method, bool with_children, float seconds) {
    m_calls.push_back({method, with_children, seconds});
}

std::vector<ParticleSystem*> ParticleSystem::Children() const {
    std::vector<ParticleSystem*> all = GetGameObject().GetComponentsInChildren<ParticleSystem>();
    std::erase_if(all,
                  [this](const ParticleSystem* p) { return p == this || &p->GetGameObject() == &GetGameObject(); });
    return all;
}

bool ParticleSystem::IsAlive() const {
    return m_playing || m_paused || m_linger > 0.0f;
}

void ParticleSystem::Play(bool with_children) {
    Record("Play", with_children);
    // A resume from pause keeps m_time, and so does a Play on a system already playing.
    if (!m_paused && !m_playing) {
        m_time = 0.0f;
    }
    if (!m_playing) {
        m_emitting = true;
    }
    m_playing = true;
    m_paused = false;
    m_finish_pending = true;
    if (with_children) {
        for (ParticleSystem* child : Children()) {
            // Children() already lists deeper descendants too, so passing true here would play
            // those more than once.
            child->Play(false);
        }
    }
}

void ParticleSystem::Stop(bool with_children, ParticleStopBehavior behavior) {
    Record("Stop", with_children);
    // Must run before the resets below, as the lifetime is read at the current m_time. If emission
    // had already ended, m_linger is counting down and is left as it is.
    if (m_playing && m_emitting) {
        m_linger = std::max(0.0f, LifetimeAtCycleTime());
    }
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        m_linger = 0.0f;
    }
    m_playing = false;
    m_paused = false;
    m_emitting = false;
    m_time = 0.0f;
    if (with_children) {
        for (ParticleSystem* child : Children()) {
            child->Stop(false, behavior);
        }
    }
}

void ParticleSystem::Pause(bool with_children) {
    Record("Pause", with_children);
    if (m_playing) {
        m_playing = false;
        m_paused = true;
    }
    if (with_children) {
        for (ParticleSystem* child : Children()) {
            child->Pause(false);
        }
    }
}

void ParticleSystem::Clear(bool with_children) {
    Record("Clear", with_children);
    m_linger = 0.0f;
    if (with_children) {
        for (ParticleSystem* child : Children()) {
            child->Clear(false);
        }
    }
}

void ParticleSystem::Simulate(float seconds, bool with_children, bool restart) {
    Record("Simulate", with_children, seconds);
    if (restart || !IsAlive()) {
        m_time = 0.0f;
        m_linger = 0.0f;
        m_emitting = true;
    }
    m_playing = true;
    m_finish_pending = true;
    Advance(std::max(0.0f, seconds));
    // Still true only if Advance did not run the effect to its end.
    if (m_playing) {
        m_playing = false;
        m_paused = true;
    }
    if (with_children) {
        for (ParticleSystem* child : Children()) {
            child->Simulate(seconds, false, restart);
        }
    }
}

void ParticleSystem::Advance(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    if (m_playing) {
        m_time += seconds;
        float duration = std::max(0.0f, m_main.duration);
        if (m_emitting && m_time >= duration) {
            // With a duration of 5, a step of 0.3 from 4.9 wraps to about 0.2. A zero duration
            // would make fmod return NaN, so it takes the other branch and ends emission.
            if (m_main.loop && duration > 0.0f) {
                m_time = std::fmod(m_time, duration);
            } else {
                // The last particles were emitted at the end of the cycle and live on from there.
                float over = m_time - duration;
                m_time = duration;
                m_emitting = false;
                // The part of the step past the cycle's end already counts as lived: 0.2 over with
                // a lifetime of 5 leaves 4.8.
                m_linger = std::max(0.0f, m_main.start_lifetime.Evaluate(1.0f) - over);
            }
        } else if (!m_emitting) {
            m_linger = std::max(0.0f, m_linger - seconds);
        }
        if (!m_emitting && m_linger <= 0.0f) {
            m_playing = false;
        }
    } else if (!m_paused && m_linger > 0.0f) {
        m_linger = std::max(0.0f, m_linger - seconds);
    }
}

void ParticleSystem::OnEnable() {
    if (m_main.play_on_awake) {
        // Each system on the children plays by itself as it is enabled.
        Play(false);
    }
}

void ParticleSystem::Update() {
    const FrameTime& time = GetEngine().Time();
    float dt = m_main.use_unscaled_time ? time.unscaled_delta_time : time.delta_time;
    if (!m_paused) {
        Advance(dt * m_main.simulation_speed);
    }
    // The flag is set by Play and Simulate, so a system that never ran gets no stop action, and
    // one that finished gets it once per run.
    if (!m_finish_pending || IsAlive()) {
        return;
    }
    m_finish_pending = false;
    switch (m_main.stop_action) {
    case ParticleStopAction::None:
        break;
    case ParticleStopAction::Disable:
        GetGameObject().SetActive(false);
        break;
    case ParticleStopAction::Destroy:
        GetEngine().Destroy(GetGameObject());
        break;
    }
}

float ParticleSystem::LifetimeAtCycleTime() const {
    const float duration = m_main.duration;
    // Halfway through the cycle the curve is read at 0.5; without a positive duration it is read
    // at its end.
    const float point = duration > 0.0f ? std::clamp(m_time / duration, 0.0f, 1.0f) : 1.0f;
    return m_main.start_lifetime.Evaluate(point);
}

} // namespace engine
