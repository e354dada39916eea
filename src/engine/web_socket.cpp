#include "engine/web_socket.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <string_view>
#include <utility>

namespace engine {

namespace {

std::atomic<int>& NextInstanceId() {
    static std::atomic<int> next{1};
    return next;
}

// One instance serves every socket. The count only grows, so a waiter compares it with a value it
// read earlier and needs no flag to reset.
struct Activity {
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t count = 0;
};

Activity& GetActivity() {
    static Activity activity;
    return activity;
}

} // namespace

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
    case WebSocketState::Connecting:
        return "Connecting";
    case WebSocketState::Open:
        return "Open";
    case WebSocketState::Closing:
        return "Closing";
    case WebSocketState::Closed:
        return "Closed";
    }
    return "Unknown";
}

WebSocket::WebSocket(std::string url) : m_instance_id(NextInstanceId().fetch_add(1)), m_url(std::move(url)) {}

WebSocket::~WebSocket() = default;

void WebSocket::SetHandlers(WebSocketHandlers handlers) {
    m_handlers = std::move(handlers);
}

void WebSocket::ClearHandlers() {
    m_handlers = WebSocketHandlers{};
}

// Handlers run with m_mutex released, so one that makes this socket queue another event does not
// deadlock. Such an event lands in m_queue and waits for the next call.
void WebSocket::DispatchEvents() {
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty()) {
            return;
        }
        m_delivering.swap(m_queue);
    }
    // A handler may clear the handlers or close the socket: each event reads them afresh.
    for (Event& event : m_delivering) {
        switch (event.kind) {
        case Event::Kind::Open:
            if (m_handlers.on_open) {
                m_handlers.on_open();
            }
            break;
        case Event::Kind::Message:
            if (m_handlers.on_message) {
                m_handlers.on_message(event.text);
            }
            break;
        case Event::Kind::Error:
            if (m_handlers.on_error) {
                m_handlers.on_error(event.text);
            }
            break;
        case Event::Kind::Close:
            if (m_handlers.on_close) {
                m_handlers.on_close(event.code);
            }
            break;
        }
    }
    m_delivering.clear();
}

std::size_t WebSocket::QueuedEvents() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

uint64_t WebSocket::ActivityCount() {
    Activity& activity = GetActivity();
    std::lock_guard lock(activity.mutex);
    return activity.count;
}

// The predicate is tested before sleeping, so an event queued between the caller's ActivityCount()
// and this call returns true at once. Read the count first, then dispatch, then wait with that
// count; otherwise an event in between is slept through.
bool WebSocket::WaitForActivity(uint64_t seen, std::chrono::milliseconds timeout) {
    Activity& activity = GetActivity();
    std::unique_lock lock(activity.mutex);
    return activity.changed.wait_for(lock, timeout, [&] { return activity.count != seen; });
}

void WebSocket::QueueOpen() {
    Queue(Event{Event::Kind::Open, {}, 0});
}

void WebSocket::QueueMessage(std::string bytes) {
    Queue(Event{Event::Kind::Message, std::move(bytes), 0});
}

void WebSocket::QueueError(std::string error) {
    Queue(Event{Event::Kind::Error, std::move(error), 0});
}

void WebSocket::QueueClose(uint16_t code) {
    Queue(Event{Event::Kind::Close, {}, code});
}

// The event goes in before the count rises, so a thread woken by the count finds it already
// queued. The two locks are taken one after the other, never nested, which leaves no lock order to
// keep.
void WebSocket::Queue(Event event) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(event));
    }
    Activity& activity = GetActivity();
    {
        std::lock_guard lock(activity.mutex);
        ++activity.count;
    }
    activity.changed.notify_all();
}

WebSocketAddress ParseWebSocketAddress(const std::string& url) {
    constexpr std::string_view SCHEME = "wss://";
    if (url.compare(0, SCHEME.size(), SCHEME) != 0) {
        throw WebSocketError("not a wss:// address");
    }
    const std::string_view rest = std::string_view(url).substr(SCHEME.size());
    const std::size_t slash = rest.find('/');
    const std::string_view authority = rest.substr(0, slash);
    WebSocketAddress address;
    if (slash != std::string_view::npos) {
        address.target = std::string(rest.substr(slash));
    }
    std::string_view port_text;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            throw WebSocketError("an unclosed IPv6 host");
        }
        address.host = std::string(authority.substr(1, close - 1));
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') {
                throw WebSocketError("text after the IPv6 host");
            }
            port_text = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        address.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) {
            port_text = authority.substr(colon + 1);
        }
    }
    if (address.host.empty()) {
        throw WebSocketError("no host");
    }
    for (const char c : address.host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_' || c == ':';
        if (!ok) {
            throw WebSocketError("a host with characters no host name has");
        }
    }
    // The host is known not to be empty here, so authority.back() is valid. Testing it catches
    // "host:", whose port text is empty just as it is when no port was given.
    if (!port_text.empty() || authority.back() == ':') {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(port_text.data(), port_text.data() + port_text.size(), value);
        // from_chars stops at the first non-digit, so "80x" is caught by the end check, while a
        // number too big for unsigned is caught by ec.
        if (port_text.empty() || ec != std::errc() || end != port_text.data() + port_text.size() || value == 0 ||
            value > 65535) {
            throw WebSocketError("a port that is not a number from 1 to 65535");
        }
        address.port = static_cast<uint16_t>(value);
    }
    for (const char c : address.target) {
        // The cast keeps bytes from 0x80 up out of this test; as a signed char they would be
        // negative and compare below 0x20.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
            throw WebSocketError("a request target with spaces or control characters");
        }
    }
    return address;
}

} // namespace engine
