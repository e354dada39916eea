#pragma once

#include "engine/disposable.h"
#include "engine/subject.h"
#include "engine/tcp_connection.h"
#include "engine/web_socket.h"
#include "network/server_socket_channel.h"
#include "network/socket_types.h"
#include "network/user_socket_settings.h"
#include "network/web_socket_settings.h"
#include "player/push_channels.h"
#include "player/push_subscriptions.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace network {
class AbstractSocketController;
}

namespace player {

class PlayerContext;
class UserSockets;

// How the push connections reach their servers.
struct PushTransports {
    std::shared_ptr<engine::WebSocketFactory> web_sockets;
    std::shared_ptr<engine::TcpConnectionFactory> tcp;
};

// The push channels across reloads: the push servers the backend named (what every player's socket set shares)
// and the transports, with the current player's UserSockets doing the subscribing. The root owns one; the start-up
// gives it the server's settings (Init, SetPingInterval), the answer application holds subscriptions back while an
// answer is applied, and the reload ends the connections (Dispose). Main thread.
class PushService : public IPushChannels, public IPushSubscriptions {
public:
    static constexpr const char* WEB_SOCKET_KEY = "wss";
    static constexpr const char* TAG = "[UserSockets]";
    static constexpr int DEFAULT_PING_INTERVAL = 60;

    PushService(PlayerContext& context, PushTransports transports);
    ~PushService() override;
    PushService(const PushService&) = delete;
    PushService& operator=(const PushService&) = delete;

    // UserSockets.Init: once until Dispose. Settings without a host or port are refused with a warning.
    void Init(const network::WebSocketSettings& settings) override;
    void SetPingInterval(int seconds) override { m_ping_interval = seconds; }
    // The current player's sockets end; Init is taken again afterwards.
    void Dispose() override;

    // Forwarded to the current player's UserSockets.
    void StartDelaySubscribing() override;
    void StopDelaySubscribing() override;
    // The player record's "channels": the current player's channel list is replaced and subscribed.
    void Subscribe(const network::OrderedMap<network::ServerSocketChannel>& channels) override;

    // The reloader's focus events.
    void OnApplicationFocus();
    void OnApplicationUnFocus();
    const engine::Subject<engine::Unit>& ApplicationFocus() const { return m_focus; }
    const engine::Subject<engine::Unit>& ApplicationUnFocus() const { return m_unfocus; }

    bool Inited() const { return m_inited; }
    // Ends inited (UserSockets.Dispose).
    void ClearInited() { m_inited = false; }
    network::SocketTypes SocketType() const { return m_socket_type; }
    // Tests pick the TCP transport with this; start-up always uses web sockets.
    void SetSocketType(network::SocketTypes type) { m_socket_type = type; }
    const network::WebSocketSettings& WebSocketSetup() const { return m_web_socket_setup; }
    const std::vector<network::UserSocketSettings>& Settings() const { return m_settings; }
    std::vector<network::UserSocketSettings>& MutableSettings() { return m_settings; }
    // "wss" for web sockets, else the channel's own server id.
    std::optional<std::string> GetServerId(const network::ServerSocketChannel& channel) const;
    int PingInterval() const { return m_ping_interval; }
    const PushTransports& Transports() const { return m_transports; }

    // Raised whenever a connection (or one of its pools) connects.
    const engine::Subject<const network::AbstractSocketController*>& Connected() const { return m_connected; }
    void RaiseConnected(const network::AbstractSocketController& controller) { m_connected.OnNext(&controller); }

    // Disposed connections are freed a frame later, never while one of them may still be delivering an event.
    void Retire(std::vector<std::unique_ptr<network::AbstractSocketController>> sockets);
    std::size_t RetiredCount() const { return m_retired.size(); }

private:
    UserSockets* CurrentSockets() const;
    void FreeRetiredLater();

    PlayerContext& m_context;
    PushTransports m_transports;
    bool m_inited = false;
    network::SocketTypes m_socket_type = network::SocketTypes::Nchan;
    network::WebSocketSettings m_web_socket_setup;
    std::vector<network::UserSocketSettings> m_settings;
    int m_ping_interval = DEFAULT_PING_INTERVAL;
    engine::Subject<engine::Unit> m_focus;
    engine::Subject<engine::Unit> m_unfocus;
    engine::Subject<const network::AbstractSocketController*> m_connected;
    std::vector<std::unique_ptr<network::AbstractSocketController>> m_retired;
    engine::Disposable m_free_retired;
};

} // namespace player
