/*
 * Derives server time by adding a stored offset to the engine's UTC clock. A server answer that
 * carries a time resets the offset and puts the time in the preferences, marked as unsaved. The
 * end-of-frame callback then saves them, so several answers in one frame cost one write.
 */
#include "foundation/game_time.h"

#include "engine/engine.h"
#include "foundation/engine_log.h"

#include <cmath>

namespace foundation {

namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    // Integer division truncates toward zero, so a negative value with a remainder needs one less:
    // -1500 by 1000 gives -2.
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

GameTime::GameTime(engine::Engine& engine) : m_engine(engine) {
    m_end_of_frame_callback = m_engine.AddStageCallback(engine::FrameStage::EndOfFrame, [this] { FlushPrefs(); });
}

GameTime::~GameTime() {
    // Removed first because the callback captures this; the flush then saves a time received since
    // the last frame end.
    m_engine.RemoveStageCallback(m_end_of_frame_callback);
    FlushPrefs();
}

double GameTime::NowMilli() const {
    return static_cast<double>(m_engine.GetClock().UtcNowMs()) / 1000.0 + static_cast<double>(m_server_delta);
}

std::int64_t GameTime::Now() const {
    return static_cast<std::int64_t>(std::trunc(NowMilli()));
}

std::int64_t GameTime::ServerTime() const {
    const engine::Prefs* prefs = m_engine.PlayerPrefs();
    return prefs != nullptr ? prefs->GetInt64(SRV_NOW_KEY, 0) : 0;
}

void GameTime::UpdateFromServer(std::int64_t server_now) {
    if (server_now == 0) {
        return;
    }
    if (engine::Prefs* prefs = m_engine.PlayerPrefs()) {
        prefs->SetInt64(SRV_NOW_KEY, server_now);
        m_flush_pending = true;
    } else {
        EngineLog::Warning("[GameTime] no preference store: \"srv_tm\" is not saved");
    }
    // Flooring the device time keeps its fraction in later reads: at 5700 ms with server_now 100
    // the delta is 95, so NowMilli() reads 100.7 and Now() 100.
    m_server_delta = server_now - FloorDiv(m_engine.GetClock().UtcNowMs(), 1000);
}

engine::Disposable GameTime::Subscribe(std::function<void()> call_back, std::int64_t interval_ms) {
    return m_engine.Streams()
        .Interval(static_cast<double>(interval_ms) / 1000.0)
        .Subscribe([call_back = std::move(call_back)](const long long&) {
            if (call_back) {
                call_back();
            }
        });
}

void GameTime::FlushPrefs() {
    if (!m_flush_pending) {
        return;
    }
    m_flush_pending = false;
    if (engine::Prefs* prefs = m_engine.PlayerPrefs()) {
        prefs->Save();
    }
}

} // namespace foundation
