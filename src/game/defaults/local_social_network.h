#pragma once

#include "game/social_network.h"

#include <string>
#include <vector>

namespace game {

// Stands in for the social-network adapters until they exist: the local adapter, ready at once and always logged in,
// under the mobile build's network code. Every call is recorded.
class LocalSocialNetwork : public ISocialNetwork {
public:
    static constexpr const char* MOBILE_CODE = "and_ru";

    explicit LocalSocialNetwork(std::string code = MOBILE_CODE) : m_code(std::move(code)) {}

    void Init(const std::string& locale, std::function<void()> on_ready) override;
    void Free() override { m_calls.emplace_back("Free"); }
    std::string NetworkCode() const override { return m_code; }
    bool CanSaveProgress() const override { return false; }
    bool IsLoggedIn() const override { return true; }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::string m_code;
    std::vector<std::string> m_calls;
};

} // namespace game
