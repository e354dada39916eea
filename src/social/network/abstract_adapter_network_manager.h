#pragma once

#include "engine/http_client.h"
#include "engine/json.h"
#include "engine/promise.h"
#include "social/network/adapter_network_query.h"

#include <memory>
#include <string>
#include <vector>

namespace social {

// An adapter's own web client for its network's REST server: GET or POST requests with immediate retries, and the
// MD5 signature of a query with the key shared with the network.
//
// Signatures are made over the raw values; the address carries keys and values percent-encoded. Requests in flight
// are cancelled when the manager goes, and their completions never reach it afterwards.
class AbstractAdapterNetworkManager {
public:
    static constexpr int MAX_RETRIES = 3;

    AbstractAdapterNetworkManager(engine::HttpClient& http, std::string server, std::string entry_point,
                                  std::string secret = "");
    virtual ~AbstractAdapterNetworkManager();
    AbstractAdapterNetworkManager(const AbstractAdapterNetworkManager&) = delete;
    AbstractAdapterNetworkManager& operator=(const AbstractAdapterNetworkManager&) = delete;

    void SetServer(std::string server, std::string entry_point);
    void SetSecret(std::string secret) { _secret = std::move(secret); }

    // The body text; rejects after four failed attempts, and on an empty body.
    virtual engine::Promise<std::string> POSTGET(AdapterNetworkQuery query);
    // The parsed answer of a call to the network's server; rejects with "SN error" on a body that is no JSON, and
    // when the request fails.
    virtual engine::Promise<engine::json::Json> SendToSN(const std::string& method,
                                                          engine::json::Json gets = engine::json::Json::object());
    virtual void AddBaseParams(QueryParams& query);
    virtual void GetBasePost(QueryParams& form);
    virtual void AddSNArguments(engine::json::Json& arguments);
    // The query text with "&sig=" and the signature of its pairs appended.
    virtual std::string SignQuery(const std::string& query);
    // MD5 (lower-case hex) of the pairs sorted by key, each key=value with no separator, then the secret.
    virtual std::string Signature(const QueryParams& pairs);

    size_t InFlight() const { return m_in_flight.size(); }

protected:
    std::string _server;
    std::string _entryPoint;
    std::string _secret;

private:
    struct Attempt;
    void Send(const std::shared_ptr<Attempt>& attempt);

    engine::HttpClient& m_http;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<engine::HttpRequestId> m_in_flight;
};

} // namespace social
