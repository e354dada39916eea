#pragma once

#include "engine/sdk/application.h"

#include <set>
#include <utility>
#include <string>
#include <vector>

namespace engine::sdk {

// The application shell of the headless build and the tests: records every call in order ("open <url>",
// "request <permission>"); no permission is granted until the test grants it (a question never changes that).
class FakeApplication : public IApplication {
public:
    static constexpr const char* DEFAULT_IDENTIFIER = "com.brantholm.game";

    explicit FakeApplication(std::string identifier = DEFAULT_IDENTIFIER) : m_identifier(std::move(identifier)) {}

    std::string Identifier() const override { return m_identifier; }
    void OpenUrl(const std::string& url) override { m_calls.push_back("open " + url); }
    bool HasUserAuthorizedPermission(const std::string& permission) const override {
        return m_granted.count(permission) > 0;
    }
    void RequestUserPermission(const std::string& permission) override { m_calls.push_back("request " + permission); }

    void Grant(const std::string& permission) { m_granted.insert(permission); }
    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    std::string m_identifier;
    std::set<std::string> m_granted;
    std::vector<std::string> m_calls;
};

} // namespace engine::sdk
