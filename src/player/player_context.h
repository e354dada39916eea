#pragma once

#include "engine/disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace core {
class GameLogger;
class SoundManager;
class SoundSettingsSource;
} // namespace core

namespace engine {
class Engine;
}

namespace foundation {
class GameTime;
}

namespace network {
class IRequestContext;
class QueryManager;
} // namespace network

namespace static_data {
class PlayerState;
class StaticData;
} // namespace static_data

namespace player {

class GameChecks;
class IAdvertising;
class IDropFlights;
class IGameRoot;
class IMobileHooks;
class IPlayerWindows;
class IPushSubscriptions;
class ITutorialState;
class NoAdvertising;
class PlayerStateAdapter;
class PushService;
class ServerDataUpdater;
class ServerLogs;
class SoundSettingsAdapter;
class UserData;
class UserFormula;

// The player layer's view of the game: the collaborators its records call (each set by the root object once it
// exists, null while absent), the current player's record, and the services that live as long as the process
// (the answer application, the item checks, the formula arguments). One per process; it outlives every record.
// Main thread only.
class PlayerContext {
public:
    explicit PlayerContext(engine::Engine& engine);
    ~PlayerContext();
    PlayerContext(const PlayerContext&) = delete;
    PlayerContext& operator=(const PlayerContext&) = delete;

    engine::Engine& Engine() const { return m_engine; }

    // The static data of the current load; records built from it must be freed before it is replaced.
    void SetStaticData(const static_data::StaticData* data) { m_static = data; }
    const static_data::StaticData* Static() const { return m_static; }

    void SetQueryManager(network::QueryManager* queries) { m_queries = queries; }
    network::QueryManager* Queries() const { return m_queries; }
    // The session key holder and the app version.
    void SetRequestContext(const network::IRequestContext* context) { m_request_context = context; }
    const network::IRequestContext* RequestContext() const { return m_request_context; }
    void SetGameTime(foundation::GameTime* time) { m_game_time = time; }
    foundation::GameTime* GameTime() const { return m_game_time; }
    void SetRoot(IGameRoot* root) { m_root = root; }
    IGameRoot* Root() const { return m_root; }
    void SetWindows(IPlayerWindows* windows) { m_windows = windows; }
    IPlayerWindows* Windows() const { return m_windows; }
    void SetTutorials(ITutorialState* tutorials) { m_tutorials = tutorials; }
    ITutorialState* Tutorials() const { return m_tutorials; }
    void SetMobile(IMobileHooks* mobile) { m_mobile = mobile; }
    IMobileHooks* Mobile() const { return m_mobile; }
    void SetPushSubscriptions(IPushSubscriptions* push) { m_push = push; }
    IPushSubscriptions* PushSubscriptions() const { return m_push; }
    // The push service the current player's socket set belongs to; without one the player has none.
    void SetPushService(PushService* service) { m_push_service = service; }
    PushService* Push() const { return m_push_service; }
    // The server's event log.
    void SetServerLogs(ServerLogs* logs) { m_server_logs = logs; }
    ServerLogs* EventLogs() const { return m_server_logs; }
    void SetSoundManager(core::SoundManager* sound) { m_sound = sound; }
    core::SoundManager* Sound() const { return m_sound; }
    void SetLogger(core::GameLogger* logger) { m_logger = logger; }
    core::GameLogger* Logger() const { return m_logger; }
    // The advertising service; until one is set (or after null) an empty one without partners.
    void SetAdvertising(IAdvertising* advertising);
    IAdvertising& Advertising() const;
    // The drop controller's reward flights.
    void SetDropFlights(IDropFlights* drops) { m_drops = drops; }
    IDropFlights* DropFlights() const { return m_drops; }

    // Game.User: the current player's record, held by the root. A record clears it when it is destroyed.
    void SetCurrentUser(UserData* user) { m_current = user; }
    UserData* CurrentUser() const { return m_current; }

    // Server seconds now: the game clock when set, else the engine's clock.
    int64_t Now() const;
    // Calls back every interval of unscaled time (the first call one interval on): through the game clock when set,
    // else the engine's interval stream. The callback runs until the subscription is disposed.
    engine::Disposable SubscribeTimer(std::function<void()> callback, int64_t interval_ms) const;
    // The app version: the request context's when set, else the engine's device record.
    std::string AppVersion() const;
    // The game's session key, none without a request context.
    std::optional<int32_t> SessionKey() const;
    // Minus the local standard offset from UTC in whole minutes (UTC+3 gives -180); tests may replace it.
    int32_t TimeZoneOffset() const;
    void SetTimeZoneOffset(std::function<int32_t()> offset) { m_time_zone = std::move(offset); }

    ServerDataUpdater& Updater() { return *m_updater; }
    GameChecks& Checks() { return *m_checks; }
    UserFormula& Formula() { return *m_formula; }
    // The player state the static data's records read (the root hands it to StaticData::SetPlayerState).
    static_data::PlayerState& PlayerState();
    // The current player's music and sound switches for the sound manager.
    core::SoundSettingsSource& SoundSettings();

private:
    engine::Engine& m_engine;
    const static_data::StaticData* m_static = nullptr;
    network::QueryManager* m_queries = nullptr;
    const network::IRequestContext* m_request_context = nullptr;
    foundation::GameTime* m_game_time = nullptr;
    IGameRoot* m_root = nullptr;
    IPlayerWindows* m_windows = nullptr;
    ITutorialState* m_tutorials = nullptr;
    IMobileHooks* m_mobile = nullptr;
    IPushSubscriptions* m_push = nullptr;
    PushService* m_push_service = nullptr;
    ServerLogs* m_server_logs = nullptr;
    core::SoundManager* m_sound = nullptr;
    core::GameLogger* m_logger = nullptr;
    IAdvertising* m_advertising = nullptr;
    IDropFlights* m_drops = nullptr;
    UserData* m_current = nullptr;
    std::function<int32_t()> m_time_zone;

    std::unique_ptr<NoAdvertising> m_no_advertising;
    std::unique_ptr<ServerDataUpdater> m_updater;
    std::unique_ptr<GameChecks> m_checks;
    std::unique_ptr<UserFormula> m_formula;
    std::unique_ptr<PlayerStateAdapter> m_player_state;
    std::unique_ptr<SoundSettingsAdapter> m_sound_settings;
};

} // namespace player
