#pragma once

#include "engine/disposable.h"
#include "network/abstract_socket_controller.h"
#include "network/server_socket_channel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace player {

class PlayerContext;
class PushService;

// The current player's push connections, one per push server, and the channels subscribed on them. What arrives
// as a JSON object is a server answer and is applied like the answer to a request; connects and disconnects go
// to the server's event log. Subscriptions made while an answer is applied wait for its end. Main thread.
class UserSockets {
public:
    static constexpr const char* TAG = "[UserSockets]";

    UserSockets(PlayerContext& context, PushService& service);
    ~UserSockets();
    UserSockets(const UserSockets&) = delete;
    UserSockets& operator=(const UserSockets&) = delete;

    // Nothing before the service's Init; held back while delaying. Channels without a server or name, with a name
    // unsafe in an address or a command line, or already subscribed are skipped; so are those of a server id
    // without settings (logged), the rest still subscribed.
    void Subscribe(const std::vector<network::ServerSocketChannel>& channels);
    void Subscribe(const network::ServerSocketChannel& channel);
    void Unsubscribe(const network::ServerSocketChannel& channel);
    bool IsConnectedToChannel(const network::ServerSocketChannel& channel) const;
    void CheckConnection();
    void StartDelaySubscribing() { m_delay_subscribing = true; }
    void StopDelaySubscribing();
    void OnApplicationFocus();
    void OnApplicationUnFocus();
    // Ends every connection and the service's inited; not used afterwards.
    void Dispose();

    int PingInterval() const;
    const std::vector<std::unique_ptr<network::AbstractSocketController>>& Sockets() const { return m_sockets; }
    const std::vector<network::ServerSocketChannel>& DelayChannels() const { return m_delay_channels; }
    bool DelaySubscribing() const { return m_delay_subscribing; }
    bool IsDisposed() const { return m_disposed; }

    // The socket-disconnect type of a reason: 1 to 5 for the TCP channel's reasons and "CheckConnection", -1 for
    // any other.
    static int DisconnectType(const std::string& reason);

private:
    network::AbstractSocketController* Find(const std::string& server_id) const;
    // Throws std::runtime_error for a server id without settings.
    network::AbstractSocketController& CreateSocket(const std::string& server_id);
    // Whether the channel may be subscribed now; logs why not when it is refused.
    bool Usable(const network::ServerSocketChannel& channel, std::string& server_id) const;
    void OnConnect(const network::AbstractSocketController& controller);
    void OnDisconnect(const network::AbstractSocketController::Disconnected& event);
    void OnDataBytes(const std::string& bytes);
    void OnDataString(const std::string& text);

    PlayerContext& m_context;
    PushService& m_service;
    std::vector<std::unique_ptr<network::AbstractSocketController>> m_sockets;
    std::vector<network::ServerSocketChannel> m_delay_channels;
    bool m_delay_subscribing = false;
    bool m_disposed = false;
    engine::CompositeDisposable m_subscriptions;
};

} // namespace player
