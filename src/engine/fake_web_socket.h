#pragma once

#include "engine/web_socket.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FakeWebSocketFactory;

// A socket for tests: records what the game asks of it; the test plays the server's side (open, messages, errors,
// closes), which reach the handlers at the next DispatchEvents, as with the real one.
class FakeWebSocket : public WebSocket {
public:
    FakeWebSocket(std::string url, FakeWebSocketFactory* factory);
    ~FakeWebSocket() override;

    WebSocketState State() const override { return m_state; }
    void Connect() override { m_connect_calls++; }
    void Close(uint16_t code, const std::string& reason) override;

    // The server's side.
    void ServerOpen();
    void ServerMessage(std::string text);
    void ServerError(std::string error);
    // The connection ends with this code (1006 when it broke).
    void ServerClose(uint16_t code);

    int ConnectCalls() const { return m_connect_calls; }
    // The codes the game closed with, in order.
    const std::vector<uint16_t>& CloseCalls() const { return m_close_calls; }

private:
    friend class FakeWebSocketFactory;
    FakeWebSocketFactory* m_factory;
    WebSocketState m_state = WebSocketState::Connecting;
    int m_connect_calls = 0;
    std::vector<uint16_t> m_close_calls;
};

// Records every socket it made. A socket the game destroys stays listed, marked dead, so tests may look at what
// happened to it; its events can no longer be played.
class FakeWebSocketFactory : public WebSocketFactory {
public:
    ~FakeWebSocketFactory() override;

    std::unique_ptr<WebSocket> Create(const std::string& url) override;

    // Makes the next Create fail with this message.
    void FailNextCreate(std::string message) { m_fail_next = std::move(message); }

    struct Record {
        std::string url;
        int instance_id = 0;
        FakeWebSocket* socket = nullptr; // null once destroyed
        std::vector<uint16_t> close_calls;
    };
    const std::vector<Record>& Created() const { return m_created; }
    std::size_t Count() const { return m_created.size(); }
    // The socket made last, or the index-th; null once destroyed.
    FakeWebSocket* Last() const;
    FakeWebSocket* At(std::size_t index) const;
    std::size_t AliveCount() const;

private:
    friend class FakeWebSocket;
    void Forget(FakeWebSocket& socket);
    void RecordClose(const FakeWebSocket& socket, uint16_t code);

    std::vector<Record> m_created;
    std::string m_fail_next;
};

} // namespace engine
