#pragma once

#include "engine/subject.h"
#include "engine/web_socket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace network {

// The channels of one pool name on one web socket: "{base address}{a},{b}". A change of the channel set opens a
// fresh socket for the whole set; the one it replaces keeps delivering until the new one is open and is closed
// then. A socket that broke (close code 1006) or closed after an error is replaced RECONNECT_SECONDS later. The
// sockets' events are delivered by OnFrame, on the main thread; a socket the pool lets go is kept until its
// connection has ended, so that its own thread never outlives it and nothing is freed while it delivers.
class SocketPool {
public:
    static constexpr const char* TAG = "[WebSocketPool]";
    static constexpr float RECONNECT_SECONDS = 5.0f;

    enum class State { Disconnected = 0, Connected = 1 };

    SocketPool(std::string pool_name, std::string web_socket_url, std::shared_ptr<engine::WebSocketFactory> factory);
    ~SocketPool();
    SocketPool(const SocketPool&) = delete;
    SocketPool& operator=(const SocketPool&) = delete;

    void Subscribe(const std::string& channel_name);
    void Subscribe(const std::vector<std::string>& channel_names);
    void Unsubscribe(const std::string& channel_name);
    void Unsubscribe(const std::vector<std::string>& channel_names);
    bool ContainsChannel(const std::string& channel_name) const;

    // Replaces the socket still opening by one for the present channels; none when there are none.
    void UpdateSocket();
    // Lets both sockets go, without an event.
    void StopSockets();
    // Empties the channels and closes both sockets; nothing the pool started reaches it afterwards.
    void Dispose();
    void OnApplicationFocus() { UpdateSocket(); }
    void OnApplicationUnFocus() { StopSockets(); }
    // Delivers the sockets' queued events: the next socket's, then the current one's.
    void OnFrame();

    const engine::Subject<std::string>& OnMessage() const { return m_on_message; }
    const engine::Subject<engine::Unit>& OnConnect() const { return m_on_connect; }
    const engine::Subject<std::string>& OnDisconnect() const { return m_on_disconnect; }

    const std::string& Name() const { return m_pool_name; }
    const std::vector<std::string>& Channels() const { return m_channels; }
    State CurrentState() const { return m_cur_state; }
    // Instance ids, 0 for none.
    int CurrentSocketId() const { return m_current ? m_current->InstanceId() : 0; }
    int NextSocketId() const { return m_next ? m_next->InstanceId() : 0; }
    // Sockets let go whose connection has not ended yet.
    std::size_t RetiredSockets() const { return m_retired.size(); }

private:
    std::unique_ptr<engine::WebSocket> GetNextSocket();
    static void TryClose(engine::WebSocket* socket);
    void Retire(std::unique_ptr<engine::WebSocket> socket);
    void Reap();
    void HandleOpen(int id);
    void HandleMessage(int id, const std::string& text);
    void HandleError(int id, const std::string& error);
    void HandleClose(int id, uint16_t code);
    std::string JoinedChannels() const;

    std::string m_pool_name;
    std::string m_web_socket_url;
    std::shared_ptr<engine::WebSocketFactory> m_factory;
    std::vector<std::string> m_channels;
    std::unique_ptr<engine::WebSocket> m_current;
    std::unique_ptr<engine::WebSocket> m_next;
    std::vector<std::unique_ptr<engine::WebSocket>> m_retired;
    std::vector<int> m_error_sockets;
    State m_cur_state = State::Disconnected;
    bool m_disposed = false;
    // Delivery in progress: sockets are only retired meanwhile, never freed.
    int m_delivering = 0;
    engine::Subject<std::string> m_on_message;
    engine::Subject<engine::Unit> m_on_connect;
    engine::Subject<std::string> m_on_disconnect;
    // Expires with the pool or its Dispose: a reconnect wait started before does nothing.
    std::shared_ptr<SocketPool*> m_alive;
};

} // namespace network
