#pragma once

#include "engine/promise.h"
#include "network/operations/get_server_operation.h"

#include <memory>
#include <string>

namespace network {

class IBackendSettingsTarget;
class IRequestContext;
class QueryManager;

// Asks the server which backend to use, follows its redirects and applies the settings of the backend that
// names itself (or none). A redirect must name an allowed address (see ServerAddress) and at most
// MAX_REDIRECTS are followed; otherwise the step fails as a server error and the entry point stays as it was.
class BackendServerStep {
public:
    static constexpr int MAX_REDIRECTS = 5;

    BackendServerStep(QueryManager& queries, IRequestContext& context, IBackendSettingsTarget& target)
        : m_queries(queries), m_context(context), m_target(target) {}

    // The step may be dropped once Run has returned: what it needs travels with the request.
    engine::Promise<std::shared_ptr<const GetServerResponse>> Run() const;

    // The settings of an answer that names no other server.
    void Apply(const GetServerResponse& answer) const;

private:
    void Ask(engine::Promise<std::shared_ptr<const GetServerResponse>> result, int redirects) const;
    static void Fail(const engine::Promise<std::shared_ptr<const GetServerResponse>>& result,
                     const std::string& message);

    QueryManager& m_queries;
    IRequestContext& m_context;
    IBackendSettingsTarget& m_target;
};

} // namespace network
