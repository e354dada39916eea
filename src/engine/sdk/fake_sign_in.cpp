#include "engine/sdk/fake_sign_in.h"

#include "engine/sdk/main_thread.h"

namespace engine::sdk {

const char* SignInTaskStatusName(SignInTaskStatus status) {
    switch (status) {
    case SignInTaskStatus::RanToCompletion:
        return "RanToCompletion";
    case SignInTaskStatus::Canceled:
        return "Canceled";
    case SignInTaskStatus::Faulted:
        return "Faulted";
    }
    return "Unknown";
}

void FakeGoogleSignIn::Configure(const std::string& web_client_id, bool request_id_token) {
    m_calls.push_back("configure " + web_client_id + (request_id_token ? " id_token" : ""));
    m_configured = true;
}

void FakeGoogleSignIn::SignIn(std::function<void(GoogleSignInResult)> done) {
    m_calls.emplace_back("sign_in");
    if (m_scripted.empty()) {
        m_pending.push_back(std::move(done));
        return;
    }
    GoogleSignInResult result = std::move(m_scripted.front());
    m_scripted.pop_front();
    PostToMainThread([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
}

bool FakeGoogleSignIn::CompletePending(GoogleSignInResult result) {
    if (m_pending.empty()) {
        return false;
    }
    auto done = std::move(m_pending.front());
    m_pending.pop_front();
    PostToMainThread([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    return true;
}

void FakeAppleSignIn::Login(Done done) {
    m_calls.emplace_back("login");
    if (m_scripted.empty()) {
        m_pending.push_back(std::move(done));
        return;
    }
    auto [error, user] = std::move(m_scripted.front());
    m_scripted.pop_front();
    PostToMainThread([done = std::move(done), error = std::move(error), user = std::move(user)] { done(error, user); });
}

bool FakeAppleSignIn::CompletePending(const std::string& error, const AppleUser& user) {
    if (m_pending.empty()) {
        return false;
    }
    auto done = std::move(m_pending.front());
    m_pending.pop_front();
    PostToMainThread([done = std::move(done), error, user] { done(error, user); });
    return true;
}

} // namespace engine::sdk
