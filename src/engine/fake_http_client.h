#pragma once

#include "engine/http_client.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// A scripted client for tests: records every request; answers come from a responder function,
// from queued answers, or by hand with Complete(). Callbacks run inside Pump, as with the real one.
class FakeHttpClient : public HttpClient {
public:
    struct Sent {
        HttpRequestId id = 0;
        HttpRequest request;
        bool settled = false;
    };
    using Responder = std::function<std::optional<HttpResponse>(const HttpRequest&)>;

    HttpRequestId Send(HttpRequest request, HttpCallback on_done) override;
    void Cancel(HttpRequestId id) override;
    void Pump(int max_wait_ms = 0) override;
    size_t InFlight() const override;

    // Answers each new request at the next Pump; returning nullopt leaves it pending for Complete().
    void SetResponder(Responder responder) { m_responder = std::move(responder); }
    // Answers the next requests in order, before the responder is asked.
    void QueueResponse(HttpResponse response) { m_queued.push_back(std::move(response)); }
    // Settles a pending request at the next Pump.
    bool Complete(HttpRequestId id, HttpResponse response);
    bool CompleteOldest(HttpResponse response);

    const std::vector<Sent>& Requests() const { return m_sent; }
    std::vector<HttpRequestId> Pending() const;

    static HttpResponse Ok(std::string body, long status = 200);
    static HttpResponse Failure(HttpResultKind kind, long status = 0);

private:
    struct Waiting {
        HttpRequestId id;
        HttpCallback on_done;
    };
    std::vector<Sent> m_sent;
    std::vector<Waiting> m_waiting;
    std::vector<std::pair<HttpRequestId, HttpResponse>> m_ready;
    std::deque<HttpResponse> m_queued;
    Responder m_responder;
    HttpRequestId m_next_id = 1;
};

} // namespace engine
