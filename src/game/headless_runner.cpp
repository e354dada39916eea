/*
 * Advances the engine by fixed frames, giving pending HTTP transfers real time before the tick.
 */
#include "game/headless_runner.h"

#include "engine/engine.h"

namespace game {

void HeadlessRunner::Step() {
    if (m_network_wait_ms > 0 && m_engine.Http().InFlight() > 0) {
        m_engine.Http().Pump(m_network_wait_ms);
    }
    m_engine.Tick(FRAME_SECONDS);
    ++m_frames;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, long long max_frames) {
    for (long long frame = 0; frame < max_frames; ++frame) {
        if (done && done()) {
            return true;
        }
        Step();
    }
    // The last frame may have fulfilled the condition; with `max_frames` 0 this is the only check.
    return done && done();
}

} // namespace game
