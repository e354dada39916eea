/*
 * Keeps a web socket open for a changing set of channels. Subscribing and unsubscribing go through
 * UpdateSocket, which puts a new socket into m_next; HandleOpen later moves it to m_current and
 * lets the old one go. OnFrame dispatches the sockets' queued events to the Handle methods, which
 * tell the sockets apart by instance id. Sockets let go pass into m_retired until Reap or the
 * destructor frees them. Delayed work checks m_alive to learn whether the pool has ended.
 */
#include "network/socket_pool.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "foundation/utils_timing.h"
#include "network/log_redaction.h"
#include "network/query_manager.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace network {

using core::GameLogger;

// Opens nothing yet: the first Subscribe creates the first socket. Weak copies of m_alive expire
// once the pool resets it.
SocketPool::SocketPool(std::string pool_name, std::string web_socket_url,
                       std::shared_ptr<engine::WebSocketFactory> factory)
    : m_pool_name(std::move(pool_name)), m_web_socket_url(std::move(web_socket_url)), m_factory(std::move(factory)),
      m_alive(std::make_shared<SocketPool*>(this)) {}

SocketPool::~SocketPool() {
    m_alive.reset();
    // Each socket stops its own connection as it goes.
    m_next.reset();
    m_current.reset();
    m_retired.clear();
}

// A comma goes in once there is text before it, so "a" and "b" give "a,b" and an empty set gives
// an empty string.
std::string SocketPool::JoinedChannels() const {
    std::string joined;
    for (const std::string& channel : m_channels) {
        if (!joined.empty()) {
            joined += ",";
        }
        joined += channel;
    }
    return joined;
}

void SocketPool::Subscribe(const std::string& channel_name) {
    if (ContainsChannel(channel_name)) {
        return;
    }
    if (m_channels.empty()) {
        GameLogger::debug(std::string(TAG) + " WebSocket pool " + m_pool_name + " opened");
    }
    m_channels.push_back(channel_name);
    UpdateSocket();
}

void SocketPool::Subscribe(const std::vector<std::string>& channel_names) {
    if (m_channels.empty() && !channel_names.empty()) {
        GameLogger::debug(std::string(TAG) + " WebSocket pool " + m_pool_name + " opened");
    }
    bool added = false;
    // Checked against m_channels as it grows, so a name given twice in the list is added once.
    for (const std::string& name : channel_names) {
        if (!ContainsChannel(name)) {
            m_channels.push_back(name);
            added = true;
        }
    }
    // One call for the whole batch: five new names open one socket, and a list without a new name
    // leaves the sockets alone.
    if (added) {
        UpdateSocket();
    }
}

void SocketPool::Unsubscribe(const std::string& channel_name) {
    const auto found = std::find(m_channels.begin(), m_channels.end(), channel_name);
    if (found == m_channels.end()) {
        return;
    }
    m_channels.erase(found);
    UpdateSocket();
}

void SocketPool::Unsubscribe(const std::vector<std::string>& channel_names) {
    bool removed = false;
    for (const std::string& name : channel_names) {
        const auto found = std::find(m_channels.begin(), m_channels.end(), name);
        if (found != m_channels.end()) {
            m_channels.erase(found);
            removed = true;
        }
    }
    if (removed) {
        UpdateSocket();
    }
}

bool SocketPool::ContainsChannel(const std::string& channel_name) const {
    return std::find(m_channels.begin(), m_channels.end(), channel_name) != m_channels.end();
}

void SocketPool::UpdateSocket() {
    if (m_disposed) {
        return;
    }
    // A socket still opening has the old channel list in its URL, so it is dropped. With its
    // handlers cleared, a late open or close of it cannot reach the pool. m_current is not touched
    // here.
    if (m_next) {
        m_next->ClearHandlers();
        TryClose(m_next.get());
        Retire(std::move(m_next));
    }
    if (m_channels.empty()) {
        StopSockets();
        return;
    }
    m_next = GetNextSocket();
}

// The channel list is kept, so a later UpdateSocket opens a socket for the same set. As the
// handlers are cleared first, these closes cause neither OnDisconnect nor a reconnect.
void SocketPool::StopSockets() {
    for (std::unique_ptr<engine::WebSocket>* socket : {&m_next, &m_current}) {
        if (*socket) {
            (*socket)->ClearHandlers();
            TryClose(socket->get());
            Retire(std::move(*socket));
        }
    }
    GameLogger::debug(std::string(TAG) + " WebSocket pool " + m_pool_name + " closed");
}

// The sockets stay in their slots until the pool is destroyed. m_disposed makes OnFrame and
// UpdateSocket return at once, so the closes are not reported and a later Subscribe opens nothing.
void SocketPool::Dispose() {
    m_channels.clear();
    TryClose(m_current.get());
    TryClose(m_next.get());
    m_disposed = true;
    m_alive.reset();
}

// Takes null, so callers can pass an empty slot, and leaves a socket that is neither connecting
// nor open as it is.
void SocketPool::TryClose(engine::WebSocket* socket) {
    if (socket == nullptr) {
        return;
    }
    const engine::WebSocketState state = socket->State();
    if (state == engine::WebSocketState::Connecting || state == engine::WebSocketState::Open) {
        socket->Close(engine::CLOSE_NORMAL, "");
    }
}

void SocketPool::Retire(std::unique_ptr<engine::WebSocket> socket) {
    if (socket) {
        m_retired.push_back(std::move(socket));
    }
}

// A closed socket with events still queued stays until a later OnFrame has delivered them.
void SocketPool::Reap() {
    m_retired.erase(std::remove_if(m_retired.begin(), m_retired.end(),
                                   [](const std::unique_ptr<engine::WebSocket>& socket) {
                                       return socket->State() == engine::WebSocketState::Closed &&
                                              socket->QueuedEvents() == 0;
                                   }),
                    m_retired.end());
}

void SocketPool::OnFrame() {
    if (m_disposed) {
        return;
    }
    // Raw pointers: a handler may move the sockets between the slots, but never frees one.
    ++m_delivering;
    std::weak_ptr<SocketPool*> alive = m_alive;
    // The list is fixed before the first dispatch: if the next socket opens and moves to
    // m_current, the one it replaced still gets its turn here.
    for (engine::WebSocket* socket : {m_next.get(), m_current.get()}) {
        if (socket != nullptr) {
            socket->DispatchEvents();
        }
        if (alive.expired()) {
            --m_delivering;
            return;
        }
    }
    // The replaced sockets: their closes are heard and ignored.
    for (std::size_t index = 0; index < m_retired.size() && !alive.expired(); ++index) {
        m_retired[index]->DispatchEvents();
    }
    --m_delivering;
    // A nested OnFrame leaves the reaping to the outermost one, whose loops may still hold raw
    // pointers.
    if (!alive.expired() && m_delivering == 0) {
        Reap();
    }
}

std::unique_ptr<engine::WebSocket> SocketPool::GetNextSocket() {
    const std::string url = m_web_socket_url + JoinedChannels();
    std::unique_ptr<engine::WebSocket> socket;
    try {
        socket = m_factory->Create(url);
    } catch (const std::exception& e) {
        GameLogger::error(std::string(TAG) + " " + e.what());
        return nullptr;
    }
    // The handlers carry the id, not a slot, because the socket can move from m_next to m_current
    // to m_retired while they stay the same.
    const int id = socket->InstanceId();
    engine::WebSocketHandlers handlers;
    handlers.on_open = [this, id] { HandleOpen(id); };
    handlers.on_message = [this, id](const std::string& bytes) { HandleMessage(id, bytes); };
    handlers.on_error = [this, id](const std::string& error) { HandleError(id, error); };
    handlers.on_close = [this, id](uint16_t code) { HandleClose(id, code); };
    socket->SetHandlers(std::move(handlers));
    socket->Connect();
    return socket;
}

void SocketPool::HandleOpen(int id) {
    GameLogger::debug(std::string(TAG) + " Pool " + m_pool_name + " channels " + JoinedChannels());
    if (!m_next || m_next->InstanceId() != id) {
        return;
    }
    // Swapping sockets while connected raises no second OnConnect.
    if (m_cur_state != State::Connected) {
        m_cur_state = State::Connected;
        m_on_connect.OnNext();
    }
    // The pool may have let the socket go meanwhile.
    if (!m_next || m_next->InstanceId() != id) {
        return;
    }
    // The old socket keeps its handlers, so a late message from it still reaches HandleMessage,
    // where its id no longer matches m_current and the text is only logged.
    TryClose(m_current.get());
    Retire(std::move(m_current));
    m_current = std::move(m_next);
}

void SocketPool::HandleMessage(int id, const std::string& text) {
    if (m_current && m_current->InstanceId() == id) {
        GameLogger::debug(fmt::format("{} Message from socket with ID = {} in pool {}", TAG, id, m_pool_name));
        m_on_message.OnNext(text);
        return;
    }
    // A push may carry secrets: masked and cut as answers are.
    const std::string logged =
        LogRedaction::Truncate(LogRedaction::Redact(text), QueryManager::MAX_LOGGED_CHARACTERS);
    GameLogger::warning(fmt::format("{} Ignore message {} from ID = {} in pool {}", TAG, logged, id, m_pool_name));
}

void SocketPool::HandleError(int id, const std::string& error) {
    GameLogger::warning(fmt::format("{} WebSocket error. Socket ID = {}. Pool name = {}. Error message = {}", TAG, id,
                                    m_pool_name, error));
    // Only noted here; HandleClose reads the id to decide on the reconnect and then removes it.
    m_error_sockets.push_back(id);
}

void SocketPool::HandleClose(int id, uint16_t code) {
    // Looked up before OnDisconnect runs, since a subscriber may move the socket out of its slot.
    // Null means the socket was in neither slot, and then no reconnect follows.
    const engine::WebSocket* found = nullptr;
    if (m_current && m_current->InstanceId() == id) {
        found = m_current.get();
    } else if (m_next && m_next->InstanceId() == id) {
        found = m_next.get();
    }
    if (code == engine::CLOSE_NORMAL) {
        return;
    }
    std::weak_ptr<SocketPool*> alive = m_alive;
    if (m_cur_state != State::Disconnected) {
        m_cur_state = State::Disconnected;
        m_on_disconnect.OnNext("CheckConnection");
        if (alive.expired()) {
            return;
        }
    }
    const bool errored = std::find(m_error_sockets.begin(), m_error_sockets.end(), id) != m_error_sockets.end();
    // An abnormal close counts as an error: 1006 without an earlier error adds the id and goes on
    // to the reconnect, while 1001 without one ends below with a log line.
    if (code == engine::CLOSE_ABNORMAL && !errored) {
        m_error_sockets.push_back(id);
    }
    // Searched again, as the push_back may have added the id and moved the vector's storage.
    const auto error = std::find(m_error_sockets.begin(), m_error_sockets.end(), id);
    if (error == m_error_sockets.end()) {
        const engine::Engine* engine = engine::Engine::Current();
        GameLogger::warning(fmt::format("{} {}: WebSocket with ID {} in pool {} closed. CloseCode = {}", TAG,
                                        engine != nullptr ? engine->Time().frame_count : 0, id, m_pool_name, code));
        return;
    }
    GameLogger::warning(fmt::format("{} WebSocket closed after error. URL = {}, CloseCode = {}", TAG,
                                    found != nullptr ? found->Url() : std::string(), code));
    m_error_sockets.erase(error);
    GameLogger::debug(std::string(TAG) + " WebSocket set reconnect after 5 seconds.");
    const bool reconnect = found != nullptr;
    // The wait holds the weak token instead of the pool itself, which may end before the five
    // seconds are over.
    foundation::Utils::Wait(RECONNECT_SECONDS).Done([alive, id, reconnect] {
        const auto self = alive.lock();
        if (!self) {
            return;
        }
        SocketPool& pool = **self;
        GameLogger::debug(
            fmt::format("{} WebSocket start reconnecting socket with ID {} in pool {}.", TAG, id, pool.m_pool_name));
        if (reconnect) {
            GameLogger::debug(fmt::format("{} WebSocket reconnecting after failed socket with ID {} in pool {}.", TAG,
                                          id, pool.m_pool_name));
            pool.UpdateSocket();
        }
    });
}

} // namespace network
