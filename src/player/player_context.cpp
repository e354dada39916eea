/*
 * Builds the process-wide player services and answers questions that have two possible sources.
 * Time, timers, app version, advertising and time zone each prefer the collaborator that was set
 * and otherwise use a built-in fallback. The choice is made at each call, so a collaborator may be
 * set late.
 */
#include "player/player_context.h"

#include "engine/engine.h"
#include "engine/frame_streams.h"
#include "foundation/game_time.h"
#include "network/request_context.h"
#include "player/advertising.h"
#include "player/game_checks.h"
#include "player/player_state_adapter.h"
#include "player/server_data_updater.h"
#include "player/sound_settings_adapter.h"
#include "player/user_formula.h"

#include <ctime>

namespace player {

namespace {

// tzset must run first, because it fills the global timezone. For UTC+5:30 that is -19800 seconds,
// giving -330 minutes.
int32_t LocalStandardTimeZoneOffset() {
    ::tzset();
    // timezone: seconds west of UTC for standard time, so it is already "minus the offset".
    return static_cast<int32_t>(::timezone / 60);
}

} // namespace

// The services receive *this while it is still being built. The collaborator pointers are declared
// before them and so are already null at that point, not indeterminate.
PlayerContext::PlayerContext(engine::Engine& engine)
    : m_engine(engine), m_no_advertising(std::make_unique<NoAdvertising>()),
      m_updater(std::make_unique<ServerDataUpdater>(*this)),
      m_checks(std::make_unique<GameChecks>(*this)), m_formula(std::make_unique<UserFormula>(*this)),
      m_player_state(std::make_unique<PlayerStateAdapter>(*this)),
      m_sound_settings(std::make_unique<SoundSettingsAdapter>(*this)) {}

// Defined here because destroying the unique_ptr members needs the complete service types, which
// the header only forward-declares.
PlayerContext::~PlayerContext() = default;

int64_t PlayerContext::Now() const {
    if (m_game_time != nullptr) {
        return m_game_time->Now();
    }
    return m_engine.GetClock().UtcNowMs() / 1000;
}

// The source is picked once, at subscription; a game clock set later does not take over timers
// that already run.
engine::Disposable PlayerContext::SubscribeTimer(std::function<void()> callback, int64_t interval_ms) const {
    if (m_game_time != nullptr) {
        return m_game_time->Subscribe(std::move(callback), interval_ms);
    }
    // The cast comes before the division to keep fractions: 1500 ms becomes 1.5 seconds, not 1.
    return m_engine.Streams()
        .Interval(static_cast<double>(interval_ms) / 1000.0)
        .Subscribe([callback = std::move(callback)](long long) { callback(); });
}

void PlayerContext::SetAdvertising(IAdvertising* advertising) {
    m_advertising = advertising;
}

// Callers get a reference and need no null test, but one kept across SetAdvertising still points
// to the earlier service.
IAdvertising& PlayerContext::Advertising() const {
    return m_advertising != nullptr ? *m_advertising : *m_no_advertising;
}

std::string PlayerContext::AppVersion() const {
    if (m_request_context != nullptr) {
        return m_request_context->AppVersion();
    }
    return m_engine.Device().app_version;
}

std::optional<int32_t> PlayerContext::SessionKey() const {
    return m_request_context != nullptr ? m_request_context->SessionKey() : std::nullopt;
}

int32_t PlayerContext::TimeZoneOffset() const {
    return m_time_zone ? m_time_zone() : LocalStandardTimeZoneOffset();
}

static_data::PlayerState& PlayerContext::PlayerState() {
    return *m_player_state;
}

core::SoundSettingsSource& PlayerContext::SoundSettings() {
    return *m_sound_settings;
}

} // namespace player
