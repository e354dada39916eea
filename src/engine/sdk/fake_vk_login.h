#pragma once

#include "engine/sdk/scripted_calls.h"
#include "engine/sdk/vk_login.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The VK log-in of a build without VK, and the tests' scripted one: records "login" and "logout"; each log-in takes
// the next scripted result, or stays pending (the default: nobody logs in headless) until the test completes it.
// Results go through the main-thread poster.
class FakeVkLoginBridge : public IVkLoginBridge {
public:
    void Login(std::function<void(VkLoginResult)> done) override {
        m_calls.emplace_back("login");
        m_logins.Call(std::move(done));
    }
    void Logout() override { m_calls.emplace_back("logout"); }

    void ScriptLogin(VkLoginResult result) { m_logins.Script(std::move(result)); }
    // Completes the oldest pending log-in; false when none is pending.
    bool CompletePending(VkLoginResult result) { return m_logins.CompletePending(std::move(result)); }
    size_t PendingCount() const { return m_logins.PendingCount(); }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::vector<std::string> m_calls;
    ScriptedCalls<VkLoginResult> m_logins;
};

// A token store in memory; records "load", "save <user id>" and "clear".
class FakeVkTokenStore : public IVkTokenStore {
public:
    std::optional<VkTokenData> Load() override;
    void Save(const VkTokenData& token) override;
    void Clear() override;

    std::optional<VkTokenData> stored;
    std::vector<std::string> calls;
};

} // namespace engine::sdk
