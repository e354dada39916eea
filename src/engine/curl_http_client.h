#pragma once

#include "engine/http_client.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {

// The real client, on libcurl's multi interface. Transfers run inside Pump on the calling thread;
// nothing else starts threads (name resolution uses curl's own resolver).
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback on_done) override;
    void Cancel(HttpRequestId id) override;
    void Pump(int max_wait_ms = 0) override;
    size_t InFlight() const override;

private:
    struct Transfer;
    void Finish(Transfer& transfer, HttpResponse response);

    void* m_multi = nullptr;
    HttpRequestId m_next_id = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::pair<HttpCallback, HttpResponse>> m_ready; // completions waiting for Pump
};

} // namespace engine
