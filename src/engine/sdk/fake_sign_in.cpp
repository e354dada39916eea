#include "engine/sdk/fake_sign_in.h"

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
    m_sign_ins.Call(std::move(done));
}

void FakeAppleSignIn::Login(Done done) {
    m_calls.emplace_back("login");
    m_logins.Call([done = std::move(done)](std::pair<std::string, AppleUser> result) {
        done(result.first, result.second);
    });
}

} // namespace engine::sdk
