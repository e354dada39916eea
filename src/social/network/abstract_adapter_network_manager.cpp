#include "social/network/abstract_adapter_network_manager.h"

#include "core/game_logger.h"
#include "engine/hash.h"
#include "network/url_escape.h"

#include <algorithm>
#include <map>

namespace social {
namespace {

std::string JoinEscaped(const QueryParams& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty()) {
            text += '&';
        }
        text += network::EscapeDataString(key);
        text += '=';
        text += network::EscapeDataString(value);
    }
    return text;
}

} // namespace

struct AbstractAdapterNetworkManager::Attempt {
    AdapterNetworkQuery query;
    std::string url;
    std::string form;
    bool post = false;
    engine::Promise<std::string> promise;
};

AbstractAdapterNetworkManager::AbstractAdapterNetworkManager(engine::HttpClient& http, std::string server,
                                                             std::string entry_point, std::string secret)
    : _server(std::move(server)), _entryPoint(std::move(entry_point)), _secret(std::move(secret)), m_http(http) {}

AbstractAdapterNetworkManager::~AbstractAdapterNetworkManager() {
    *m_alive = false;
    for (engine::HttpRequestId id : m_in_flight) {
        m_http.Cancel(id);
    }
}

void AbstractAdapterNetworkManager::SetServer(std::string server, std::string entry_point) {
    _server = std::move(server);
    _entryPoint = std::move(entry_point);
}

engine::Promise<std::string> AbstractAdapterNetworkManager::POSTGET(AdapterNetworkQuery query) {
    auto attempt = std::make_shared<Attempt>();
    QueryParams gets = query.GetParams.value_or(QueryParams{});
    AddBaseParams(gets);
    if (query.PostParams) {
        QueryParams form{{"post", "1"}};
        form.insert(form.end(), query.PostParams->begin(), query.PostParams->end());
        GetBasePost(form);
        attempt->form = JoinEscaped(form);
        attempt->post = true;
    }
    attempt->url = _server + query.EntryPoint.value_or(_entryPoint) + "?" + JoinEscaped(gets);
    attempt->query = std::move(query);
    Send(attempt);
    return attempt->promise;
}

void AbstractAdapterNetworkManager::Send(const std::shared_ptr<Attempt>& attempt) {
    core::GameLogger::info("Server request: " + attempt->url);
    engine::HttpRequest request;
    request.url = attempt->url;
    if (attempt->post) {
        request.method = "POST";
        request.body = attempt->form;
        request.content_type = "application/x-www-form-urlencoded";
    } else {
        request.method = "GET";
        request.content_type.clear();
    }
    std::weak_ptr<bool> alive = m_alive;
    auto id = std::make_shared<engine::HttpRequestId>(0);
    *id = m_http.Send(std::move(request), [this, alive, attempt, id](const engine::HttpResponse& response) {
        auto flag = alive.lock();
        if (!flag || !*flag) {
            return;
        }
        m_in_flight.erase(std::remove(m_in_flight.begin(), m_in_flight.end(), *id), m_in_flight.end());
        if (!response.Ok()) {
            const std::string error =
                response.error.empty() ? std::string(engine::HttpResultKindName(response.kind)) : response.error;
            if (attempt->query.Iteration < MAX_RETRIES) {
                core::GameLogger::warning("Server does not respond : iteration=" +
                                          std::to_string(attempt->query.Iteration) + " error=" + error);
                attempt->query.OnErrorIteration();
                Send(attempt);
                return;
            }
            core::GameLogger::info("Server request: " + attempt->url);
            core::GameLogger::warning("Server does not respond : " + error);
            attempt->promise.Reject(engine::Error("Network", error));
            return;
        }
        if (response.body.empty()) {
            core::GameLogger::info("Server request: " + attempt->url);
            core::GameLogger::warning("Server error : " + response.body);
            attempt->promise.Reject(engine::Error("Server", "empty answer"));
            return;
        }
        attempt->promise.Resolve(response.body);
    });
    m_in_flight.push_back(*id);
}

engine::Promise<engine::json::Json> AbstractAdapterNetworkManager::SendToSN(const std::string& method,
                                                                           engine::json::Json gets) {
    if (!gets.is_object()) {
        gets = engine::json::Json::object();
    }
    AddSNArguments(gets);
    QueryParams params;
    for (const auto& [key, value] : gets.items()) {
        params.emplace_back(key, value.is_string() ? value.get<std::string>() : engine::json::Dump(value));
    }
    AdapterNetworkQuery query;
    query.EntryPoint = method;
    query.GetParams = std::move(params);
    query.SetToSN(true);
    return POSTGET(std::move(query))
        .Then([](const std::string& body) {
            std::string error;
            std::optional<engine::json::Json> parsed = engine::json::TryParse(body, &error);
            if (!parsed) {
                return engine::Promise<engine::json::Json>::Rejected(engine::Error("SN error", error));
            }
            return engine::Promise<engine::json::Json>::Resolved(std::move(*parsed));
        });
}

void AbstractAdapterNetworkManager::AddBaseParams(QueryParams& query) {
    (void)query;
}

void AbstractAdapterNetworkManager::GetBasePost(QueryParams& form) {
    (void)form;
}

void AbstractAdapterNetworkManager::AddSNArguments(engine::json::Json& arguments) {
    (void)arguments;
}

std::string AbstractAdapterNetworkManager::SignQuery(const std::string& query) {
    QueryParams pairs;
    std::map<std::string, size_t> index;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string part = query.substr(start, end - start);
        const size_t eq = part.find('=');
        std::string key = eq == std::string::npos ? part : part.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : part.substr(eq + 1);
        if (!part.empty()) {
            auto found = index.find(key);
            if (found != index.end()) {
                pairs[found->second].second = std::move(value);
            } else {
                index.emplace(key, pairs.size());
                pairs.emplace_back(std::move(key), std::move(value));
            }
        }
        start = end + 1;
    }
    return query + "&sig=" + Signature(pairs);
}

std::string AbstractAdapterNetworkManager::Signature(const QueryParams& pairs) {
    QueryParams sorted = pairs;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [key, value] : sorted) {
        text += key;
        text += '=';
        text += value;
    }
    text += _secret;
    return engine::Md5Hex(text);
}

} // namespace social
