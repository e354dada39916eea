#pragma once

#include "engine/disposable.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class Engine;
}

namespace foundation {

// The game's clock: whole seconds of Unix time as the game server sees them. The server is authoritative; the
// engine's clock only supplies the time passing between two server answers. Every timer of the game compares against
// Now(). One lives for the whole run (the root object owns it); main thread only.
class GameTime {
public:
    static constexpr std::int64_t ONE_DAY_SECONDS = 86400;
    static constexpr std::int64_t ONE_HOUR_SECONDS = 3600;
    static constexpr std::int64_t ONE_MINUTE_SECONDS = 60;
    // The preference key of the last server time; requests echo it back.
    static constexpr std::string_view SRV_NOW_KEY = "srv_tm";

    // Reads the time from the engine's clock (so a test's ManualClock drives it) and keeps "srv_tm" in its
    // preferences, written to disk at most once a frame. Must not outlive the engine.
    explicit GameTime(engine::Engine& engine);
    ~GameTime();
    GameTime(const GameTime&) = delete;
    GameTime& operator=(const GameTime&) = delete;

    // Called once by the root object's initialisation; nothing to do.
    void Init() {}

    // Server seconds now, truncated toward zero.
    std::int64_t Now() const;
    // The same with the fraction (millisecond resolution).
    double NowMilli() const;
    // The last server time saved under "srv_tm"; 0 when none was ever saved. 64-bit, so it runs past 2038.
    std::int64_t ServerTime() const;

    // Takes the "tm" of a server answer: 0 means the answer had none and changes nothing. Otherwise saves it as
    // "srv_tm" and moves the clock so that Now() reads server_now at once.
    void UpdateFromServer(std::int64_t server_now);

    // The moment has come or passed: time - Now() <= 0.
    bool IsTimePassed(std::int64_t time) const { return time - Now() <= 0; }

    // Calls the callback every interval_ms of unscaled time (the first call one interval after subscribing) until
    // the subscription is disposed. The callback reads the clock itself.
    engine::Disposable Subscribe(std::function<void()> call_back, std::int64_t interval_ms = 1000);

    // The app came back from the background. Nothing to refresh: the clock is recomputed on every read.
    void MarkNotActual() {}

    // Writes a pending "srv_tm" to disk now; runs by itself at the end of every frame.
    void FlushPrefs();

private:
    engine::Engine& m_engine;
    // Server time minus device time at the last answer that carried a time, in seconds.
    std::int64_t m_server_delta = 0;
    bool m_flush_pending = false;
    int m_end_of_frame_callback = 0;
};

} // namespace foundation
