#pragma once

#include "engine/disposable.h"
#include "engine/promise.h"
#include "engine/tcp_connection.h"
#include "network/abstract_socket_controller.h"
#include "network/resp_frame_reader.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace network {

// The push connection over TCP: "subscribe", "unsubscribe" and "ping" command lines to a push server that answers
// in RESP, whose bulk strings are raised through OnDataBytesReceive. The connection is pumped every
// PUMP_SECONDS on the main thread without waiting: a lost connection is reported and reconnected (with every
// listed channel subscribed again), and a ping goes out when nothing arrived for the ping interval; a server that
// leaves a ping unanswered for as long is reconnected.
class SocketController : public AbstractSocketController {
public:
    static constexpr const char* TAG = "[SocketController]";
    static constexpr const char* PING_COMMAND = "ping\n";
    static constexpr const char* PONG_ANSWER = "pong";
    static constexpr const char* DISCONNECT_NO_CONNECTED = "!IsConnected";
    static constexpr const char* DISCONNECT_PING = "On waitingForPong";
    static constexpr const char* DISCONNECT_CAN_WRITE = "On stream.CanWrite";
    static constexpr const char* DISCONNECT_SEND_SOCKET = "On send socket";
    static constexpr const char* DISCONNECT_CHECK_CONNECTION = "CheckConnection";
    static constexpr const char* DISCONNECT_FAIL = "OnFail";
    static constexpr const char* DISCONNECT_END = "End Connection";
    static constexpr float PUMP_SECONDS = 0.5f;
    static constexpr float RECONNECT_SECONDS = 5.0f;
    // A connect still pending after this many seconds has failed.
    static constexpr int64_t CONNECT_TIMEOUT_SECONDS = 15;
    static constexpr int32_t DEFAULT_PING_INTERVAL = 60;

    // Seconds of the server-synchronised game clock.
    using Clock = std::function<int64_t()>;

    // A negative ping interval turns pings and the pong check off.
    SocketController(UserSocketSettings settings, std::shared_ptr<engine::TcpConnectionFactory> connections,
                     Clock now, int32_t ping_interval = DEFAULT_PING_INTERVAL);
    ~SocketController() override;

    // Resolves once the connection is open; while one is being opened, its promise.
    engine::Promise<void> Connect();
    // The socket reports itself connected, and a zero-time poll finds it either quiet or with data to read.
    bool IsConnected();
    engine::Promise<void> Send(const std::string& message);

    void Dispose() override;
    bool IsConnectedToChannel(const std::string& channel_name, const std::string& channel_pool) const override;
    void CheckConnection() override;
    void Disconnect() override;
    void Subscribe(const std::string& channel_name, const std::string& pool) override;
    void Subscribe(const std::vector<std::string>& channel_names, const std::string& pool) override;
    void Unsubscribe(const std::string& channel_name, const std::string& pool) override;
    void Unsubscribe(const std::vector<std::string>& channel_names, const std::string& pool) override;
    // The TCP channel stays open in the background.
    void OnApplicationFocus() override {}
    void OnApplicationUnFocus() override {}
    void OnConnected() override;

    const std::vector<std::pair<std::string, std::string>>& Channels() const { return m_channels; }
    int32_t PingInterval() const { return m_ping_interval; }
    bool PingOn() const { return m_ping_on; }
    bool WaitingForPong() const { return m_waiting_for_pong; }
    int64_t LastPingTime() const { return m_last_ping_time; }
    bool PumpRunning() const { return !m_pump.IsDisposed(); }

private:
    engine::Promise<void> Send(const std::string& message, bool may_resend);
    engine::Promise<void> SendInner(const std::string& message, bool may_resend);
    void PollConnect();
    void FailConnect(const std::string& why);
    void Pump();
    void ReadAvailable();
    void Ping();
    void SafeReconnect(const std::string& message, float reconnect_delay);
    void SafeDisconnectInner(const std::string& message);
    void Reconnect(float delay);
    void ConnectAndResubscribe();
    static std::string Command(const char* command, const std::string& channel_name);
    std::string Address() const;

    std::shared_ptr<engine::TcpConnectionFactory> m_connections;
    Clock m_now;
    std::unique_ptr<engine::TcpConnection> m_connection;
    engine::Disposable m_pump;
    engine::Disposable m_connect_poll;
    std::vector<std::pair<std::string, std::string>> m_channels;
    std::optional<engine::Promise<void>> m_connecting;
    int64_t m_connect_started = 0;
    bool m_is_connected = false;
    int64_t m_last_ping_time = 0;
    int32_t m_ping_interval = DEFAULT_PING_INTERVAL;
    bool m_ping_on = true;
    bool m_waiting_for_pong = false;
    RespFrameReader m_reader;
    std::vector<uint8_t> m_read_buffer;
    // Expires with Dispose: the waits and continuations started before then do nothing.
    std::shared_ptr<SocketController*> m_alive;
};

} // namespace network
