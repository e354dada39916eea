#pragma once

#include "engine/tcp_connection.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scripted TCP connection for tests. The test settles the connect, feeds the server's bytes, breaks the
// connection or makes writes fail; the connection records what the game wrote.
class FakeTcpConnection : public TcpConnection {
public:
    struct Script {
        std::string host;
        int port = 0;
        ConnectStatus status = ConnectStatus::Pending;
        std::string incoming;
        std::vector<std::string> written;
        // The peer closed: readable without data.
        bool peer_closed = false;
        // Writes throw while this is above zero, one less each time.
        int failing_writes = 0;
        bool writable = true;
        bool closed = false;
        bool connected = false;
    };

    explicit FakeTcpConnection(std::shared_ptr<Script> script) : m_script(std::move(script)) {}

    void StartConnect(const std::string& host, int port) override {
        m_script->host = host;
        m_script->port = port;
    }
    ConnectStatus PollConnect() override {
        if (m_script->status == ConnectStatus::Connected && !m_script->closed) {
            m_script->connected = true;
        }
        return m_script->status;
    }
    std::string ConnectError() const override { return "refused"; }
    bool ReportsConnected() const override { return m_script->connected && !m_script->closed; }
    bool PollReadable() override { return !m_script->incoming.empty() || m_script->peer_closed; }
    std::size_t PeekOne() override { return m_script->incoming.empty() ? 0 : 1; }
    std::size_t Available() override { return m_script->incoming.size(); }
    std::size_t Read(uint8_t* buffer, std::size_t max) override {
        const std::size_t count = std::min(max, m_script->incoming.size());
        std::memcpy(buffer, m_script->incoming.data(), count);
        m_script->incoming.erase(0, count);
        return count;
    }
    bool CanWrite() const override { return m_script->writable && ReportsConnected(); }
    void Write(std::string_view bytes) override {
        if (m_script->failing_writes > 0) {
            --m_script->failing_writes;
            throw TcpSocketError("Broken pipe");
        }
        m_script->written.emplace_back(bytes);
    }
    void Close() override {
        m_script->closed = true;
        m_script->connected = false;
    }

private:
    std::shared_ptr<Script> m_script;
};

// Each connection the game makes gets a fresh script, kept here in order.
class FakeTcpConnectionFactory : public TcpConnectionFactory {
public:
    std::unique_ptr<TcpConnection> Create() override {
        auto script = std::make_shared<FakeTcpConnection::Script>();
        if (connect_at_once) {
            script->status = TcpConnection::ConnectStatus::Connected;
        }
        scripts.push_back(script);
        return std::make_unique<FakeTcpConnection>(script);
    }

    // New connections connect at their first poll.
    bool connect_at_once = true;
    std::vector<std::shared_ptr<FakeTcpConnection::Script>> scripts;
};

} // namespace engine
