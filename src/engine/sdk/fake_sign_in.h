#pragma once

#include "engine/sdk/scripted_calls.h"
#include "engine/sdk/sign_in.h"

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

// The Google sign-in of a build without it, and the tests' scripted one: records "configure <client id> <id token>",
// "sign_in" and "sign_out"; a sign-in takes the next scripted result or stays pending (the default). Results go
// through the main-thread poster.
class FakeGoogleSignIn : public IGoogleSignIn {
public:
    bool IsConfigured() const override { return m_configured; }
    void Configure(const std::string& web_client_id, bool request_id_token) override;
    void SignIn(std::function<void(GoogleSignInResult)> done) override;
    void SignOut() override { m_calls.emplace_back("sign_out"); }

    void ScriptSignIn(GoogleSignInResult result) { m_sign_ins.Script(std::move(result)); }
    bool CompletePending(GoogleSignInResult result) { return m_sign_ins.CompletePending(std::move(result)); }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    bool m_configured = false;
    std::vector<std::string> m_calls;
    ScriptedCalls<GoogleSignInResult> m_sign_ins;
};

// The Apple sign-in's fake: records "login"; answers with the next scripted error text and user, or stays pending.
class FakeAppleSignIn : public IAppleSignIn {
public:
    using Done = std::function<void(const std::string& error, const AppleUser& user)>;
    void Login(Done done) override;

    void ScriptLogin(std::string error, AppleUser user) { m_logins.Script({std::move(error), std::move(user)}); }
    bool CompletePending(const std::string& error, const AppleUser& user) {
        return m_logins.CompletePending({error, user});
    }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
    ScriptedCalls<std::pair<std::string, AppleUser>> m_logins;
};

} // namespace engine::sdk
