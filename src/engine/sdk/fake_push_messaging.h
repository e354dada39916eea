#pragma once

#include "engine/sdk/push_messaging.h"
#include "engine/sdk/scripted_calls.h"

#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// The push messaging of a build without it, and the tests' scripted one: records "token handler", "token handler
// removed", "permission" and "token" (never the token itself). Each call is answered at once with the current
// answer (a completed permission, a completed task with `token`), or waits while the test holds calls, until it
// completes them. Answers go through the main-thread poster.
class FakePushMessaging : public IPushMessaging {
public:
    void SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) override;
    void RequestPermission(std::function<void(const PushTask& task)> done) override;
    void GetToken(std::function<void(const PushTask& task, const std::string& token)> done) override;

    void HoldCalls(bool hold) { m_hold = hold; }
    bool CompletePermission(PushTask task) { return m_permissions.CompletePending(std::move(task)); }
    bool CompleteToken(PushTask task, std::string value) {
        return m_tokens.CompletePending({std::move(task), std::move(value)});
    }
    // The SDK issuing a token on its own; false when nobody listens.
    bool IssueToken(const std::string& value);
    bool HasTokenHandler() const { return static_cast<bool>(m_token_handler); }
    const std::vector<std::string>& Calls() const { return m_calls; }

    PushTask permission_answer;
    PushTask token_answer;
    // The device's token while the answer completes.
    std::string token = "fake-push-token-7f3a9c";

private:
    bool m_hold = false;
    std::vector<std::string> m_calls;
    std::function<void(const std::string&)> m_token_handler;
    ScriptedCalls<PushTask> m_permissions;
    ScriptedCalls<std::pair<PushTask, std::string>> m_tokens;
};

} // namespace engine::sdk
