/*
 * Stands in for a web socket and its maker, with the test acting as the server. Server calls
 * change the state at once and queue the event for the handlers. Socket and factory hold raw
 * pointers to each other, and whichever dies first clears the other's pointer, so they can be
 * destroyed in either order. Close codes are stored on both sides, so the factory's record
 * outlives the socket.
 */
#include "engine/fake_web_socket.h"

#include <algorithm>
#include <utility>

namespace engine {

FakeWebSocket::FakeWebSocket(std::string url, FakeWebSocketFactory* factory)
    : WebSocket(std::move(url)), m_factory(factory) {}

FakeWebSocket::~FakeWebSocket() {
    if (m_factory != nullptr) {
        m_factory->Forget(*this);
    }
}

// Every call is recorded, even on a socket already closing or closed. The state goes no further
// than Closing; ServerClose is what makes it Closed and queues the close event.
void FakeWebSocket::Close(uint16_t code, const std::string&) {
    m_close_calls.push_back(code);
    if (m_factory != nullptr) {
        m_factory->RecordClose(*this, code);
    }
    if (m_state == WebSocketState::Connecting || m_state == WebSocketState::Open) {
        m_state = WebSocketState::Closing;
    }
}

void FakeWebSocket::ServerOpen() {
    // The state is set before the event is queued, so State() already reads Open when the handler
    // runs.
    m_state = WebSocketState::Open;
    QueueOpen();
}

void FakeWebSocket::ServerMessage(std::string text) {
    QueueMessage(std::move(text));
}

void FakeWebSocket::ServerError(std::string error) {
    QueueError(std::move(error));
}

void FakeWebSocket::ServerClose(uint16_t code) {
    m_state = WebSocketState::Closed;
    QueueClose(code);
}

// Sockets may outlive the factory; clearing their back pointer stops their destructor and Close
// from calling into a dead object.
FakeWebSocketFactory::~FakeWebSocketFactory() {
    for (Record& record : m_created) {
        if (record.socket != nullptr) {
            record.socket->m_factory = nullptr;
        }
    }
}

std::unique_ptr<WebSocket> FakeWebSocketFactory::Create(const std::string& url) {
    // An empty message means no failure is armed. The exchange clears it before throwing, so one
    // Create fails, leaves no record, and the next succeeds.
    if (!m_fail_next.empty()) {
        const std::string message = std::exchange(m_fail_next, std::string());
        throw WebSocketError(message);
    }
    auto socket = std::make_unique<FakeWebSocket>(url, this);
    // The raw pointer stays valid while the caller owns the socket; Forget nulls it from the
    // destructor.
    m_created.push_back(Record{url, socket->InstanceId(), socket.get(), {}});
    return socket;
}

// Looks only at the newest record: if that socket is destroyed the result is null, even when older
// ones live.
FakeWebSocket* FakeWebSocketFactory::Last() const {
    return m_created.empty() ? nullptr : m_created.back().socket;
}

FakeWebSocket* FakeWebSocketFactory::At(std::size_t index) const {
    return index < m_created.size() ? m_created[index].socket : nullptr;
}

std::size_t FakeWebSocketFactory::AliveCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_created.begin(), m_created.end(), [](const Record& r) { return r.socket != nullptr; }));
}

void FakeWebSocketFactory::Forget(FakeWebSocket& socket) {
    for (Record& record : m_created) {
        if (record.socket == &socket) {
            record.socket = nullptr;
        }
    }
}

void FakeWebSocketFactory::RecordClose(const FakeWebSocket& socket, uint16_t code) {
    for (Record& record : m_created) {
        if (record.socket == &socket) {
            record.close_calls.push_back(code);
        }
    }
}

} // namespace engine
