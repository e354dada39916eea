#pragma once

#include "engine/sdk/hosting_page.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::sdk {

// The page of a build without one, and the tests' scripted page: records every call in order, answers a function
// with the script a test set for it (which may send messages back at once), and lets a test inject messages.
class FakeHostingPage : public IHostingPage {
public:
    struct PageCall {
        std::string function;
        std::vector<json::Json> arguments;
    };
    using Script = std::function<void(FakeHostingPage& page, const std::vector<json::Json>& arguments)>;

    void Call(const std::string& function, const std::vector<json::Json>& arguments) override;
    void SetMessageReceiver(MessageReceiver receiver) override { m_receiver = std::move(receiver); }

    // Replaces the script of that function; an empty script removes it.
    void ScriptFunction(const std::string& function, Script script);
    // Delivers a message to the game as the page would; false when nobody receives them.
    bool Inject(const std::string& message);

    const std::vector<PageCall>& Calls() const { return m_calls; }
    // The calls of one function, in order.
    std::vector<PageCall> CallsOf(const std::string& function) const;
    void ClearCalls() { m_calls.clear(); }

private:
    std::vector<PageCall> m_calls;
    std::map<std::string, Script> m_scripts;
    MessageReceiver m_receiver;
};

} // namespace engine::sdk
