#include "engine/sdk/fake_push_messaging.h"

namespace engine::sdk {

void FakePushMessaging::SetTokenReceivedHandler(std::function<void(const std::string& token)> handler) {
    m_calls.emplace_back(handler ? "token handler" : "token handler removed");
    m_token_handler = std::move(handler);
}

void FakePushMessaging::RequestPermission(std::function<void(const PushTask& task)> done) {
    m_calls.emplace_back("permission");
    if (!m_hold) {
        m_permissions.Script(permission_answer);
    }
    m_permissions.Call([done = std::move(done)](const PushTask& task) { done(task); });
}

void FakePushMessaging::GetToken(std::function<void(const PushTask& task, const std::string& token)> done) {
    m_calls.emplace_back("token");
    if (!m_hold) {
        m_tokens.Script({token_answer, token_answer.state == PushTaskState::Completed ? token : std::string()});
    }
    m_tokens.Call([done = std::move(done)](const std::pair<PushTask, std::string>& answer) {
        done(answer.first, answer.second);
    });
}

bool FakePushMessaging::IssueToken(const std::string& value) {
    if (!m_token_handler) {
        return false;
    }
    m_token_handler(value);
    return true;
}

} // namespace engine::sdk
