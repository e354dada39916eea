#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace game {

// Runs the engine's frames without a screen: fixed frames of 1/60 s of game time, and while HTTP transfers are in
// flight each frame first waits up to `network_wait_ms` of real time for network activity, so a wait for the
// server costs frames at a bounded rate instead of spinning through them.
class HeadlessRunner {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit HeadlessRunner(engine::Engine& engine, int network_wait_ms = 5)
        : m_engine(engine), m_network_wait_ms(network_wait_ms) {}

    // One frame.
    void Step();
    // Frames until `done` holds (checked after each frame) or `max_frames` have run; whether `done` held.
    bool RunUntil(const std::function<bool()>& done, long long max_frames);
    long long Frames() const { return m_frames; }

private:
    engine::Engine& m_engine;
    int m_network_wait_ms;
    long long m_frames = 0;
};

} // namespace game
