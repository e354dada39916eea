/*
 * Logs each call made to the page and then runs the script registered for that function, if there
 * is one; messages travel back through the receiver set earlier. A script may call Inject while it
 * runs, so the receiver can be entered before Call returns.
 */
#include "engine/sdk/fake_hosting_page.h"

namespace engine::sdk {

void FakeHostingPage::Call(const std::string& function, const std::vector<json::Json>& arguments) {
    m_calls.push_back({function, arguments});
    auto found = m_scripts.find(function);
    if (found != m_scripts.end()) {
        // A copy: the script may replace itself.
        Script script = found->second;
        script(*this, arguments);
    }
}

void FakeHostingPage::ScriptFunction(const std::string& function, Script script) {
    if (script) {
        m_scripts[function] = std::move(script);
    } else {
        m_scripts.erase(function);
    }
}

bool FakeHostingPage::Inject(const std::string& message) {
    if (!m_receiver) {
        return false;
    }
    // A copy, so the receiver can replace itself while it runs.
    MessageReceiver receiver = m_receiver;
    receiver(message);
    return true;
}

std::vector<FakeHostingPage::PageCall> FakeHostingPage::CallsOf(const std::string& function) const {
    std::vector<PageCall> out;
    for (const PageCall& call : m_calls) {
        if (call.function == function) {
            out.push_back(call);
        }
    }
    return out;
}

} // namespace engine::sdk
