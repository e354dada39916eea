/*
 * Runs the exchange that settles which backend the game talks to. Run starts a chain of Ask calls
 * that share one promise; each answer either ends the chain through Apply, fails it through Fail,
 * or switches the entry point and asks again. The promise is settled once, at the end of the
 * chain, and Apply runs before it resolves, so handlers of the result find the settings in place.
 */
#include "network/backend_server_step.h"

#include "core/game_logger.h"
#include "network/backend_settings_target.h"
#include "network/query_manager.h"
#include "network/request_context.h"
#include "network/server_address.h"
#include "network/server_logic_exception.h"

namespace network {

using core::GameLogger;

engine::Promise<std::shared_ptr<const GetServerResponse>> BackendServerStep::Run() const {
    engine::Promise<std::shared_ptr<const GetServerResponse>> result;
    Ask(result, 0);
    return result;
}

void BackendServerStep::Fail(const engine::Promise<std::shared_ptr<const GetServerResponse>>& result,
                             const std::string& message) {
    GameLogger::error("GetBackendServer Error: " + message);
    result.Reject(ServerLogicException::Make(message, QueryErrorType::Server));
}

void BackendServerStep::Ask(engine::Promise<std::shared_ptr<const GetServerResponse>> result, int redirects) const {
    // The handlers hold a copy of the step, but that copy still refers to the same query manager,
    // context and settings target, so those three have to outlive the request.
    const BackendServerStep step = *this;
    m_queries.RequestPromise(std::make_shared<GetServerOperation>(), true)
        .Done(
            [step, result, redirects](const std::shared_ptr<const GetServerResponse>& answer) {
                const std::string& server = answer->server;
                // Naming the server already in use counts as final too; without that test a server
                // that names itself would be asked again until the limit.
                if (server.empty() || server == step.m_queries.Server()) {
                    step.Apply(*answer);
                    result.Resolve(answer);
                    return;
                }
                if (!ServerAddress::IsAllowed(server)) {
                    Fail(result, "[GetBackendServer] refused entry point " + server);
                    return;
                }
                // The count starts at 0, so with a limit of 5 the fifth redirect still passes (4
                // >= 5 is false) and a sixth fails.
                if (redirects >= MAX_REDIRECTS) {
                    Fail(result, "[GetBackendServer] more than " + std::to_string(MAX_REDIRECTS) + " redirects");
                    return;
                }
                // The new address has to be set before the next Ask, because that answer is
                // compared with Server().
                step.m_queries.SetServer(server);
                GameLogger::debug("New Entry Point " + server);
                step.m_queries.ResetManager();
                step.Ask(result, redirects + 1);
            },
            [result](const engine::Error& error) {
                GameLogger::error("GetBackendServer Error");
                result.Reject(error);
            });
}

void BackendServerStep::Apply(const GetServerResponse& answer) const {
    std::optional<std::string> crash_url;
    if (!answer.crash_url.empty()) {
        if (ServerAddress::IsAllowed(answer.crash_url)) {
            crash_url = answer.crash_url;
        } else {
            // Unlike a refused entry point, a refused crash address does not fail the step; the
            // logger is set up without one.
            GameLogger::warning("[GetBackendServer] refused crash-log address " + answer.crash_url);
        }
    }
    m_target.InitLogger(answer.max_crash_for_session, crash_url);
    // Requests filled from here on carry no "ssk" until a key is set again.
    m_context.SetSessionKey(std::nullopt);
    if (!answer.server.empty()) {
        m_queries.SetServer(answer.server);
    }
    // For the numbers zero means "not given" and keeps the current value; the optional flags below
    // are tested for presence instead, so an explicit false is applied.
    if (answer.timeout != 0) {
        m_queries.SetDefaultRequestTimeout(answer.timeout);
    }
    if (answer.attempts != 0) {
        m_queries.SetAttempts(answer.attempts);
    }
    if (answer.crashlog_tm != 0) {
        m_target.SetCrashLogDelay(answer.crashlog_tm);
    }
    if (answer.fps != 0) {
        m_target.SetTargetFrameRate(answer.fps);
    }
    if (answer.consent) {
        m_target.SetShowConsent(*answer.consent);
    }
    if (answer.is_test_suite) {
        m_target.SetTestSuite(*answer.is_test_suite);
    }
    if (answer.ping_int != 0) {
        m_target.SetPingInterval(answer.ping_int);
    }
    if (answer.wss) {
        m_target.StartPushChannels(*answer.wss);
    }
    GameLogger::debug("GetBackendServer");
}

} // namespace network
