#pragma once

#include "engine/http_client.h"

#include <memory>
#include <utility>
#include <vector>

namespace network::integration {

// Passes every transfer to the real client and keeps a copy of what was sent, so tests can compare the bytes of
// a re-send with the first attempt.
class RecordingHttpClient : public engine::HttpClient {
public:
    explicit RecordingHttpClient(std::unique_ptr<engine::HttpClient> inner) : m_inner(std::move(inner)) {}

    engine::HttpRequestId Send(engine::HttpRequest request, engine::HttpCallback on_done) override {
        m_sent.push_back(request);
        return m_inner->Send(std::move(request), std::move(on_done));
    }
    void Cancel(engine::HttpRequestId id) override { m_inner->Cancel(id); }
    void Pump(int max_wait_ms) override { m_inner->Pump(max_wait_ms); }
    size_t InFlight() const override { return m_inner->InFlight(); }

    const std::vector<engine::HttpRequest>& Sent() const { return m_sent; }

private:
    std::unique_ptr<engine::HttpClient> m_inner;
    std::vector<engine::HttpRequest> m_sent;
};

} // namespace network::integration
