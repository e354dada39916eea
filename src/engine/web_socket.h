#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

enum class WebSocketState { Connecting, Open, Closing, Closed };

const char* WebSocketStateName(WebSocketState state);

// Close codes of RFC 6455 that the game reads.
inline constexpr uint16_t CLOSE_NORMAL = 1000;
inline constexpr uint16_t CLOSE_GOING_AWAY = 1001;
inline constexpr uint16_t CLOSE_NO_STATUS = 1005;
inline constexpr uint16_t CLOSE_ABNORMAL = 1006;
inline constexpr uint16_t CLOSE_TOO_BIG = 1009;

// A message or frame larger than this closes the socket as an error, as an HTTP answer past its limit fails.
inline constexpr std::size_t MAX_WEB_SOCKET_MESSAGE_BYTES = std::size_t{4} * 1024 * 1024;

// What a socket reports. Handlers run on the thread that calls DispatchEvents (the main thread), never on the
// socket's own.
struct WebSocketHandlers {
    std::function<void()> on_open;
    std::function<void(const std::string& bytes)> on_message;
    std::function<void(const std::string& error)> on_error;
    std::function<void(uint16_t close_code)> on_close;
};

// One web-socket connection. Whatever thread the transport runs on only appends to the socket's locked queue;
// DispatchEvents hands the queued events to the handlers in the order they happened. A failure to connect is an
// error followed by a close with CLOSE_ABNORMAL; a connection that breaks without a close frame is a close with
// CLOSE_ABNORMAL; a message past the size limit is an error followed by a close with CLOSE_TOO_BIG.
class WebSocket {
public:
    explicit WebSocket(std::string url);
    virtual ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Unique in the process, growing from 1.
    int InstanceId() const { return m_instance_id; }
    const std::string& Url() const { return m_url; }
    virtual WebSocketState State() const = 0;
    // Starts connecting; once only.
    virtual void Connect() = 0;
    // Closes with the code and reason; a socket still connecting gives up and reports the close with this code.
    // Nothing for a socket closing or closed.
    virtual void Close(uint16_t code, const std::string& reason) = 0;

    void SetHandlers(WebSocketHandlers handlers);
    // Events queued before or after are then delivered to nobody.
    void ClearHandlers();
    // Delivers the queued events in order. Main thread.
    void DispatchEvents();
    std::size_t QueuedEvents() const;

    // Counts every event any socket of the process queued, so that a caller may wait for the next one.
    static uint64_t ActivityCount();
    // Waits until ActivityCount() differs from `seen` or the time-out passes; whether it did.
    static bool WaitForActivity(uint64_t seen, std::chrono::milliseconds timeout);

protected:
    // Any thread.
    void QueueOpen();
    void QueueMessage(std::string bytes);
    void QueueError(std::string error);
    void QueueClose(uint16_t code);

private:
    struct Event {
        enum class Kind { Open, Message, Error, Close } kind = Kind::Open;
        std::string text;
        uint16_t code = 0;
    };
    void Queue(Event event);

    const int m_instance_id;
    const std::string m_url;
    WebSocketHandlers m_handlers;
    mutable std::mutex m_mutex;
    std::vector<Event> m_queue;
    // The batch being delivered, kept to reuse its storage.
    std::vector<Event> m_delivering;
};

// The address cannot be used: not "wss://host[:port][/path]", or a host the transport refuses.
class WebSocketError : public std::runtime_error {
public:
    explicit WebSocketError(const std::string& message) : std::runtime_error(message) {}
};

class WebSocketFactory {
public:
    virtual ~WebSocketFactory() = default;
    // A socket for the address, not yet connecting. Throws WebSocketError for an address it cannot use.
    virtual std::unique_ptr<WebSocket> Create(const std::string& url) = 0;
};

// How the real client trusts servers. It always speaks TLS and always checks the certificate chain and the host
// name; these only choose the authorities.
struct WebSocketOptions {
    // Authorities in PEM, given in memory (the embedded stand-in hands its own over this way).
    std::string ca_pem;
    // A file of authorities in PEM.
    std::string ca_file;
    // Neither set: the system's store.
    std::size_t max_message_bytes = MAX_WEB_SOCKET_MESSAGE_BYTES;
    // The TCP connect, the TLS handshake and the upgrade together, and a close handshake.
    std::chrono::milliseconds handshake_timeout{15000};
};

// The real client: "wss://" only, one I/O thread per connecting or open socket, stopped before the socket is
// destroyed.
std::unique_ptr<WebSocketFactory> MakeWebSocketFactory(WebSocketOptions options);

// Host, port and request target of a "wss://" address.
struct WebSocketAddress {
    std::string host;
    uint16_t port = 443;
    std::string target = "/";
};
// Throws WebSocketError for anything but "wss://host[:port][/target]" (a host in brackets for IPv6).
WebSocketAddress ParseWebSocketAddress(const std::string& url);

} // namespace engine
