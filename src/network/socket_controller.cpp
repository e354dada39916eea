/*
 * Runs the push connection from timers instead of a thread of its own. Connect starts an attempt
 * that PollConnect follows frame by frame; success starts the pump, which reads, pings and notices
 * a lost connection. Trouble found while pumping or sending goes through SafeReconnect, which
 * closes, reports and connects again, after which the channels in m_channels are subscribed anew.
 * Delayed work holds a weak reference to m_alive and locks it before touching the controller.
 */
#include "network/socket_controller.h"

#include "core/game_logger.h"
#include "foundation/utils_timing.h"

#include <algorithm>
#include <fmt/format.h>

namespace network {

using core::GameLogger;

namespace {

// Upper limit of a single Read, not of an answer: longer data is taken in further rounds of the
// read loop.
constexpr std::size_t READ_CHUNK = 16 * 1024;

// Every failure on the way ends here: a connect that failed is reported through OnDisconnect already.
void Quietly(const engine::Promise<void>& promise) {
    promise.Done([] {}, [](const engine::Error&) {});
}

} // namespace

// Opens nothing yet; the first Connect, Send, Subscribe or CheckConnection does.
SocketController::SocketController(UserSocketSettings settings,
                                   std::shared_ptr<engine::TcpConnectionFactory> connections, Clock now,
                                   int32_t ping_interval)
    : AbstractSocketController(std::move(settings)), m_connections(std::move(connections)), m_now(std::move(now)),
      m_ping_interval(ping_interval), m_alive(std::make_shared<SocketController*>(this)) {
    if (m_ping_interval < 0) {
        m_ping_on = false;
    }
}

// Quieter than Dispose: it stops the timers and expires m_alive, but sends no unsubscribe lines
// and reports no disconnect.
SocketController::~SocketController() {
    m_pump.Dispose();
    m_connect_poll.Dispose();
    m_alive.reset();
}

std::string SocketController::Address() const {
    return Settings().Host + ":" + std::to_string(Settings().Port);
}

std::string SocketController::Command(const char* command, const std::string& channel_name) {
    std::string line;
    // The 3 extra bytes are the space and the line end: "subscribe" with the channel "news" takes
    // 9 + 4 + 3 = 16.
    line.reserve(std::char_traits<char>::length(command) + channel_name.size() + 3);
    line.append(command).append(" ").append(channel_name).append("\r\n");
    return line;
}

// More than a getter: it probes the socket and stores the outcome in m_is_connected. A quiet
// socket counts as connected without a peek. The peek leaves its byte in place, so a later Read
// still gets it.
bool SocketController::IsConnected() {
    bool result = false;
    if (m_connection != nullptr && m_connection->ReportsConnected()) {
        try {
            // A socket that polls readable without a byte to peek has been closed by the peer.
            result = !m_connection->PollReadable() || m_connection->PeekOne() == 1;
        } catch (const engine::TcpSocketError&) {
            result = false;
        }
    }
    m_is_connected = result;
    return result;
}

engine::Promise<void> SocketController::Connect() {
    // Callers that arrive during an attempt share its promise, so there is one attempt at a time.
    if (m_connecting && m_connecting->IsPending()) {
        return *m_connecting;
    }
    if (IsConnected()) {
        return engine::Promise<void>::Resolved();
    }
    GameLogger::debug(fmt::format("{} Start connect {}:{}", TAG, Settings().Host, Settings().Port));
    engine::Promise<void> connecting;
    // Whoever waits on it handles the failure; a connect nobody waits for fails quietly.
    Quietly(connecting);
    // Stored before StartConnect, because FailConnect rejects whatever m_connecting holds. If the
    // start throws, the caller thus gets a promise that is already rejected.
    m_connecting = connecting;
    // Bytes of a frame cut off on the old connection must not be joined to the new stream.
    m_reader.Reset();
    m_connection = m_connections->Create();
    m_connect_started = m_now();
    try {
        m_connection->StartConnect(Settings().Host, Settings().Port);
    } catch (const std::exception& e) {
        FailConnect(e.what());
        return connecting;
    }
    std::weak_ptr<SocketController*> alive = m_alive;
    m_connect_poll.Dispose();
    m_connect_poll = foundation::Utils::ForEachFrame([alive] {
        if (const auto self = alive.lock()) {
            (*self)->PollConnect();
        }
    });
    return connecting;
}

// Runs once a frame until the attempt is settled: Failed and a timeout go to FailConnect, Pending
// waits for the next frame, and what remains is an open connection.
void SocketController::PollConnect() {
    if (m_connection == nullptr) {
        m_connect_poll.Dispose();
        return;
    }
    const engine::TcpConnection::ConnectStatus status = m_connection->PollConnect();
    if (status == engine::TcpConnection::ConnectStatus::Failed) {
        FailConnect(m_connection->ConnectError());
        return;
    }
    if (status == engine::TcpConnection::ConnectStatus::Pending) {
        // An attempt started at second 100 is still waited for at 114 and given up at 115.
        if (m_now() - m_connect_started >= CONNECT_TIMEOUT_SECONDS) {
            FailConnect("no answer within " + std::to_string(CONNECT_TIMEOUT_SECONDS) + " s");
        }
        return;
    }
    // Counts as a sign of life, so a new connection gets a full ping interval before it is
    // overdue.
    m_last_ping_time = m_now();
    m_is_connected = true;
    GameLogger::debug(fmt::format("{} Connected to {}:{}", TAG, Settings().Host, Settings().Port));
    m_connect_poll.Dispose();
    // Emptied before the promise is resolved, so that a new attempt started by a waiter is not
    // wiped from the member afterwards.
    const std::optional<engine::Promise<void>> connecting = std::exchange(m_connecting, std::nullopt);
    if (connecting) {
        connecting->Resolve();
    }
    OnConnected();
}

// Ends an attempt without scheduling another. The reason goes to the log only; waiters are
// rejected with Error::None().
void SocketController::FailConnect(const std::string& why) {
    GameLogger::debug(fmt::format("{} Fail connect to {}:{} ({})", TAG, Settings().Host, Settings().Port, why));
    m_connect_poll.Dispose();
    if (m_connection != nullptr) {
        m_connection->Close();
    }
    const std::optional<engine::Promise<void>> connecting = std::exchange(m_connecting, std::nullopt);
    if (connecting) {
        connecting->Reject(engine::Error::None());
    }
    OnDisconnected(DISCONNECT_FAIL);
}

void SocketController::OnConnected() {
    AbstractSocketController::OnConnected();
    // Dropping the previous pump keeps a single one running however often the connection is
    // opened.
    m_pump.Dispose();
    std::weak_ptr<SocketController*> alive = m_alive;
    m_pump = foundation::Utils::ForEachTime(PUMP_SECONDS, [alive] {
        if (const auto self = alive.lock()) {
            (*self)->Pump();
        }
    });
}

// One round checks in a fixed order: a lost connection first, then data, then the ping. A round
// that finds data ends after reading it, so a ping goes out only when the line is silent.
void SocketController::Pump() {
    if (!IsConnected()) {
        SafeReconnect(DISCONNECT_NO_CONNECTED, RECONNECT_SECONDS);
        return;
    }
    std::size_t available = 0;
    try {
        available = m_connection->Available();
    } catch (const engine::TcpSocketError&) {
        SafeReconnect(DISCONNECT_NO_CONNECTED, RECONNECT_SECONDS);
        return;
    }
    if (available > 0) {
        // Any data postpones the ping, not just a pong.
        m_last_ping_time = m_now();
        ReadAvailable();
        return;
    }
    if (!m_ping_on) {
        return;
    }
    // Strictly greater: with an interval of 60 and a last sign of life at 1000, 1060 is still in
    // time and 1061 is overdue. A ping sent then moves the time to 1061, and if silence lasts
    // until 1122 the connection is replaced.
    const bool overdue = m_now() > m_last_ping_time + m_ping_interval;
    if (m_waiting_for_pong && overdue) {
        // Cleared first, so the next connection is not blamed for a pong the old one owed.
        m_waiting_for_pong = false;
        SafeReconnect(DISCONNECT_PING, 0.0f);
    } else if (overdue) {
        Ping();
    }
}

void SocketController::ReadAvailable() {
    m_read_buffer.resize(READ_CHUNK);
    std::weak_ptr<SocketController*> alive = m_alive;
    while (m_connection != nullptr) {
        std::size_t got = 0;
        try {
            got = m_connection->Read(m_read_buffer.data(), m_read_buffer.size());
        } catch (const engine::TcpSocketError&) {
            SafeReconnect(DISCONNECT_NO_CONNECTED, RECONNECT_SECONDS);
            return;
        }
        if (got == 0) {
            return;
        }
        const RespFrameReader::Result result =
            m_reader.Feed(m_read_buffer.data(), got, [this](std::string&& payload) {
                // A pong ends the wait and is still handed on below like other payloads.
                if (payload == PONG_ANSWER) {
                    m_waiting_for_pong = false;
                }
                OnDataBytesReceived(payload);
            });
        // A handler may have disposed of the controller.
        if (alive.expired()) {
            return;
        }
        // With a bad length the start of the next frame can't be found, so the stream is given up
        // and a new connection begins afresh.
        if (result == RespFrameReader::Result::BadLength) {
            GameLogger::warning(fmt::format("{} Closing {}: {}", TAG, Address(), m_reader.Error()));
            m_reader.Reset();
            SafeReconnect(DISCONNECT_NO_CONNECTED, RECONNECT_SECONDS);
            return;
        }
    }
}

void SocketController::Ping() {
    std::weak_ptr<SocketController*> alive = m_alive;
    Quietly(Connect()
                .Then([alive] {
                    const auto self = alive.lock();
                    return self ? (*self)->Send(PING_COMMAND) : engine::Promise<void>::Resolved();
                })
                .Then([alive] {
                    // The wait for the pong is timed from here, after the send, which gives the
                    // server a whole interval to answer.
                    if (const auto self = alive.lock()) {
                        (*self)->m_last_ping_time = (*self)->m_now();
                        (*self)->m_waiting_for_pong = true;
                    }
                }));
}

engine::Promise<void> SocketController::Send(const std::string& message) {
    return Send(message, true);
}

// Sends at once on a live connection, otherwise after connecting. The message is captured by value
// because the caller's string may be gone by then.
engine::Promise<void> SocketController::Send(const std::string& message, bool may_resend) {
    if (IsConnected()) {
        return SendInner(message, may_resend);
    }
    std::weak_ptr<SocketController*> alive = m_alive;
    return Connect().Then([alive, message, may_resend] {
        const auto self = alive.lock();
        return self ? (*self)->SendInner(message, may_resend) : engine::Promise<void>::Resolved();
    });
}

// Tries one write. With may_resend a failed attempt goes back through Send with the flag off,
// which limits it to one repeat. Write errors are logged and not passed on, so a resolved promise
// does not prove that the line went out; a rejection comes from a failed connect.
engine::Promise<void> SocketController::SendInner(const std::string& message, bool may_resend) {
    GameLogger::debug(std::string(TAG) + " Trying send: " + message);
    if (m_connection == nullptr || !m_connection->CanWrite()) {
        // The delay holds back only the resubscribing reconnect; a re-send connects right away
        // through Send.
        SafeReconnect(DISCONNECT_CAN_WRITE, RECONNECT_SECONDS);
        return may_resend ? Send(message, false) : engine::Promise<void>::Resolved();
    }
    try {
        GameLogger::debug(std::string(TAG) + " >> " + message);
        m_connection->Write(message);
        return engine::Promise<void>::Resolved();
    } catch (const engine::TcpSocketError& e) {
        GameLogger::warning(std::string(TAG) + " Socket exception: " + e.what());
        // The client is closed first, so the one re-send connects anew instead of writing to the broken socket.
        SafeReconnect(DISCONNECT_SEND_SOCKET, 0.0f);
        return may_resend ? Send(message, false) : engine::Promise<void>::Resolved();
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + " " + e.what());
        return engine::Promise<void>::Resolved();
    }
}

// The order matters: the old socket is closed and the disconnect reported before the new attempt,
// so Connect does not take the broken connection for a live one.
void SocketController::SafeReconnect(const std::string& message, float reconnect_delay) {
    if (m_connection != nullptr && m_connection->ReportsConnected()) {
        m_is_connected = false;
        m_connection->Close();
    }
    SafeDisconnectInner(message);
    Reconnect(reconnect_delay);
}

void SocketController::SafeDisconnectInner(const std::string& message) {
    // The pump rests while there is no connection; OnConnected starts it again.
    m_pump.Dispose();
    OnDisconnected(message);
}

void SocketController::Reconnect(float delay) {
    // Dispose has dropped m_alive, so a disconnect noticed after it opens nothing new.
    if (m_alive == nullptr) {
        return;
    }
    if (delay > 0.0f) {
        GameLogger::debug(fmt::format("{} Trying reconnect to socket after {} sec", TAG, delay));
        std::weak_ptr<SocketController*> alive = m_alive;
        foundation::Utils::Wait(delay).Done([alive] {
            if (const auto self = alive.lock()) {
                (*self)->ConnectAndResubscribe();
            }
        });
        return;
    }
    GameLogger::debug(std::string(TAG) + " Trying reconnect to socket immediate");
    ConnectAndResubscribe();
}

// The server knows nothing of earlier subscriptions on a new connection, so the whole list is sent
// again. If the connection is already open, Connect resolves at once and the commands are simply
// repeated.
void SocketController::ConnectAndResubscribe() {
    std::weak_ptr<SocketController*> alive = m_alive;
    Quietly(Connect().Then([alive] {
        const auto self = alive.lock();
        if (!self) {
            return;
        }
        // A copy: a failed send reconnects, which must not change the list walked here.
        const std::vector<std::pair<std::string, std::string>> channels = (*self)->m_channels;
        for (const auto& [name, pool] : channels) {
            Quietly((*self)->Send(Command(COMMAND_SUBSCRIBE, name)));
        }
    }));
}

// Looks at the list, not at the socket, and needs both parts to match: the same name under another
// pool is a separate entry.
bool SocketController::IsConnectedToChannel(const std::string& channel_name, const std::string& channel_pool) const {
    return std::find(m_channels.begin(), m_channels.end(), std::make_pair(channel_name, channel_pool)) !=
           m_channels.end();
}

void SocketController::CheckConnection() {
    if (!IsConnected()) {
        // Reconnects without delay, where the pump would wait RECONNECT_SECONDS.
        SafeReconnect(DISCONNECT_CHECK_CONNECTION, 0.0f);
    }
}

// The channel is listed only once the connection is open, so a failed connect leaves no entry for
// later reconnects to repeat.
void SocketController::Subscribe(const std::string& channel_name, const std::string& pool) {
    std::weak_ptr<SocketController*> alive = m_alive;
    Quietly(Connect()
                .Then([] { return foundation::Utils::NextFrame(1); })
                .Then([alive, channel_name, pool] {
                    const auto self = alive.lock();
                    if (!self) {
                        return;
                    }
                    Quietly((*self)->Send(Command(COMMAND_SUBSCRIBE, channel_name)));
                    // The command goes out even for a listed channel, but the pair is stored once,
                    // which keeps reconnects from subscribing it twice.
                    if (!(*self)->IsConnectedToChannel(channel_name, pool)) {
                        (*self)->m_channels.emplace_back(channel_name, pool);
                    }
                }));
}

void SocketController::Subscribe(const std::vector<std::string>& channel_names, const std::string& pool) {
    for (const std::string& name : channel_names) {
        Subscribe(name, pool);
    }
}

void SocketController::Unsubscribe(const std::string& channel_name, const std::string& pool) {
    if (!IsConnectedToChannel(channel_name, pool) || !IsConnected()) {
        return;
    }
    std::weak_ptr<SocketController*> alive = m_alive;
    // The entry leaves the list only after the send has resolved; if the send is rejected, it
    // stays.
    Quietly(Send(Command(COMMAND_UNSUBSCRIBE, channel_name)).Then([alive, channel_name, pool] {
        if (const auto self = alive.lock()) {
            auto& channels = (*self)->m_channels;
            channels.erase(std::remove(channels.begin(), channels.end(), std::make_pair(channel_name, pool)),
                           channels.end());
        }
    }));
}

void SocketController::Unsubscribe(const std::vector<std::string>& channel_names, const std::string& pool) {
    for (const std::string& name : channel_names) {
        Unsubscribe(name, pool);
    }
}

void SocketController::Disconnect() {
    // Stopped first, so that no pump round sees the closed socket and reconnects it.
    m_pump.Dispose();
    if (m_connection == nullptr || !m_connection->ReportsConnected()) {
        return;
    }
    // Written straight to the socket: a connection that is going needs no reconnect when a write fails.
    const std::vector<std::pair<std::string, std::string>> channels = m_channels;
    for (const auto& [name, pool] : channels) {
        const std::string command = Command(COMMAND_UNSUBSCRIBE, name);
        GameLogger::debug(std::string(TAG) + " >> " + command);
        try {
            m_connection->Write(command);
        } catch (const std::exception& e) {
            GameLogger::warning(std::string(TAG) + " Socket exception: " + e.what());
            // After one failed write the remaining lines are skipped, since the connection is
            // closed below anyway.
            break;
        }
    }
    // With the list empty, a later connect does not bring these channels back.
    m_channels.clear();
    m_is_connected = false;
    if (m_connection != nullptr) {
        m_connection->Close();
    }
    OnDisconnected(DISCONNECT_END);
}

// Disconnect has to come first, as it needs the open socket for the unsubscribe lines. The timers
// are stopped after it, which also covers any started while the disconnect was being reported.
void SocketController::Dispose() {
    Disconnect();
    m_connect_poll.Dispose();
    m_pump.Dispose();
    // The reconnect waits and the connect that may still be pending end here.
    m_alive.reset();
    // Waiters of an unfinished attempt get a rejection instead of a promise that never settles.
    const std::optional<engine::Promise<void>> connecting = std::exchange(m_connecting, std::nullopt);
    if (connecting) {
        connecting->Reject(engine::Error::None());
    }
    // Disconnect returns early for a socket that does not report itself connected, so one still
    // being opened is closed here.
    if (m_connection != nullptr) {
        m_connection->Close();
    }
}

} // namespace network
