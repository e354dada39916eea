#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "POST";
    std::string url;
    std::string body;
    std::string content_type = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    // Whole-transfer time-out; 0 means none.
    int timeout_ms = 15000;
    // Answers longer than this fail with HttpResultKind::TooLarge.
    size_t max_response_bytes = 4u * 1024u * 1024u;
    // Certificate authority file for HTTPS: when set, it replaces the system's authorities, so only what it names
    // is trusted (tests use a throw-away one). Verification is never off.
    std::string ca_file;
};

enum class HttpResultKind {
    Success,         // an answer arrived with a status below 400
    ProtocolError,   // an answer with status 400 or above
    ConnectionError, // could not connect, or the connection broke
    Timeout,         // the whole-transfer time-out passed
    TlsError,        // the certificate or the TLS handshake failed
    TooLarge,        // the answer passed max_response_bytes
    Cancelled,
    InvalidRequest, // a malformed address or method
};

const char* HttpResultKindName(HttpResultKind kind);

struct HttpResponse {
    HttpResultKind kind = HttpResultKind::ConnectionError;
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // A short reason for failures (the transport's own message).
    std::string error;

    bool Ok() const { return kind == HttpResultKind::Success; }
    // The first header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
};

using HttpRequestId = uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

// An HTTP client driven from the main thread: Send queues a transfer, Pump (once a frame) moves
// transfers on and calls the completion callbacks, so every callback runs on the thread that pumps.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpRequestId Send(HttpRequest request, HttpCallback on_done) = 0;
    // Completes the transfer with HttpResultKind::Cancelled at the next Pump; unknown ids are ignored.
    virtual void Cancel(HttpRequestId id) = 0;
    // Never blocks longer than max_wait_ms (0: not at all) waiting for network activity.
    virtual void Pump(int max_wait_ms = 0) = 0;
    virtual size_t InFlight() const = 0;
};

} // namespace engine
