/*
 * Holds the push-server addresses and connection state that outlast a single player, and passes
 * subscription calls to whichever player is current at that moment. Init stores the settings and
 * then ignores further calls until Dispose, which ends the current sockets and reopens Init.
 * Closed connections are parked in m_retired and destroyed from a frame callback, not by the code
 * that hands them over.
 */
#include "player/push_service.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"
#include "network/abstract_socket_controller.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_socket_channels.h"
#include "player/user_sockets.h"

#include <algorithm>
#include <fmt/format.h>

namespace player {

using core::GameLogger;

PushService::PushService(PlayerContext& context, PushTransports transports)
    : m_context(context), m_transports(std::move(transports)) {}

// The pending frame callback captures this, so it is ended before the list it would touch goes
// away.
PushService::~PushService() {
    m_free_retired.Dispose();
    m_retired.clear();
}

void PushService::Init(const network::WebSocketSettings& settings) {
    if (m_inited) {
        return;
    }
    const std::string host = settings.host.value_or(std::string());
    // Ports 1 to 65535 pass. A refusal leaves m_inited false, so a later Init with usable settings
    // is still taken.
    if (host.empty() || settings.port <= 0 || settings.port > 65535) {
        GameLogger::warning(fmt::format("{} The backend names no push server (host \"{}\", port {}): no push channels",
                                        TAG, host.substr(0, 255), settings.port));
        return;
    }
    m_web_socket_setup = settings;
    m_socket_type = network::SocketTypes::Nchan;
    // One entry per id: a later start-up's address replaces the one a reload left behind.
    network::UserSocketSettings entry{WEB_SOCKET_KEY, host, settings.port};
    const auto found = std::find_if(m_settings.begin(), m_settings.end(),
                                    [](const network::UserSocketSettings& s) { return s.Id == WEB_SOCKET_KEY; });
    if (found != m_settings.end()) {
        *found = std::move(entry);
    } else {
        m_settings.push_back(std::move(entry));
    }
    m_inited = true;
}

// The stored addresses and the socket type stay; the ping interval falls back to 60 until the
// server's value is set again.
void PushService::Dispose() {
    if (UserSockets* sockets = CurrentSockets()) {
        sockets->Dispose();
    }
    m_inited = false;
    m_ping_interval = DEFAULT_PING_INTERVAL;
}

// Looked up on every call and not cached, because a reload can replace the player. Null without a
// player or without sockets.
UserSockets* PushService::CurrentSockets() const {
    const UserData* user = m_context.CurrentUser();
    return user != nullptr ? user->Sockets() : nullptr;
}

void PushService::StartDelaySubscribing() {
    if (UserSockets* sockets = CurrentSockets()) {
        sockets->StartDelaySubscribing();
    }
}

void PushService::StopDelaySubscribing() {
    if (UserSockets* sockets = CurrentSockets()) {
        sockets->StopDelaySubscribing();
    }
}

void PushService::Subscribe(const network::OrderedMap<network::ServerSocketChannel>& channels) {
    const UserData* user = m_context.CurrentUser();
    if (user == nullptr || user->SocketChannels() == nullptr) {
        return;
    }
    // The list must be updated first: the sockets are given All(), read back from it.
    user->SocketChannels()->Update(channels);
    if (UserSockets* sockets = user->Sockets()) {
        sockets->Subscribe(user->SocketChannels()->All());
    }
}

void PushService::OnApplicationFocus() {
    m_focus.OnNext();
}

void PushService::OnApplicationUnFocus() {
    m_unfocus.OnNext();
}

std::optional<std::string> PushService::GetServerId(const network::ServerSocketChannel& channel) const {
    // Under Nchan all channels share the one "wss" entry that Init stores, whatever ServerId they
    // carry.
    if (m_socket_type == network::SocketTypes::Nchan) {
        return std::string(WEB_SOCKET_KEY);
    }
    return channel.ServerId;
}

void PushService::Retire(std::vector<std::unique_ptr<network::AbstractSocketController>> sockets) {
    for (std::unique_ptr<network::AbstractSocketController>& socket : sockets) {
        m_retired.push_back(std::move(socket));
    }
    FreeRetiredLater();
}

void PushService::FreeRetiredLater() {
    // A callback that is already pending also frees the connections added after it was scheduled.
    if (m_retired.empty() || !m_free_retired.IsDisposed()) {
        return;
    }
    m_free_retired = foundation::Utils::ForEachFrame([this] {
        // Ending the callback here makes it run once and lets a later Retire schedule the next
        // one.
        m_free_retired.Dispose();
        std::vector<std::unique_ptr<network::AbstractSocketController>> freed = std::move(m_retired);
        m_retired.clear();
    });
}

} // namespace player
