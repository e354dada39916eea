#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// A socket failure of a TCP connection (the connection is unusable afterwards).
class TcpSocketError : public std::runtime_error {
public:
    explicit TcpSocketError(const std::string& message) : std::runtime_error(message) {}
};

// A plain TCP client that never blocks the thread that drives it and starts no thread: the connect runs in the
// background and is polled, reads take only the bytes already there. Main thread.
class TcpConnection {
public:
    enum class ConnectStatus { Pending, Connected, Failed };

    virtual ~TcpConnection() = default;

    // Starts connecting to the host (a name or an address literal) and port; once. Throws TcpSocketError when the
    // connect cannot even start (an unknown host).
    virtual void StartConnect(const std::string& host, int port) = 0;
    // Moves the connect on without waiting.
    virtual ConnectStatus PollConnect() = 0;
    // The reason of a failed connect.
    virtual std::string ConnectError() const = 0;

    // The socket exists and reports itself connected.
    virtual bool ReportsConnected() const = 0;
    // Zero-time poll for readability. Throws TcpSocketError.
    virtual bool PollReadable() = 0;
    // Bytes a peek of one byte returns (0 when the peer has closed). Throws TcpSocketError.
    virtual std::size_t PeekOne() = 0;
    // Bytes that can be read now without waiting. Throws TcpSocketError.
    virtual std::size_t Available() = 0;
    // Reads up to max bytes of those available. Throws TcpSocketError.
    virtual std::size_t Read(uint8_t* buffer, std::size_t max) = 0;
    // Whether the connection can take a write.
    virtual bool CanWrite() const = 0;
    // Writes every byte. Throws TcpSocketError.
    virtual void Write(std::string_view bytes) = 0;
    virtual void Close() = 0;
};

class TcpConnectionFactory {
public:
    virtual ~TcpConnectionFactory() = default;
    virtual std::unique_ptr<TcpConnection> Create() = 0;
};

// The real client, on Asio.
std::unique_ptr<TcpConnectionFactory> MakeTcpConnectionFactory();

} // namespace engine
