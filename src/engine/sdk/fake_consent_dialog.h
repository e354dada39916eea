#pragma once

#include "engine/sdk/consent_dialog.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The consent dialog of the headless build and the tests: records each show ("show <terms> <policy>") and answers
// with the set answer, accepting unless told otherwise; a held dialog stays open until the test answers it. The
// test taps the last dialog's links through ClickTerms and ClickPolicy.
class FakeConsentDialog : public IConsentDialog {
public:
    enum class Answer { Accept, Decline, Hold, Fail };
    static constexpr const char* FAILURE_KIND = "ConsentDialogError";

    Promise<bool> Show(Request request) override {
        m_calls.push_back("show " + request.terms_url + " " + request.policy_url);
        m_last = std::move(request);
        Promise<bool> answer;
        switch (m_answer) {
        case Answer::Accept: answer.Resolve(true); break;
        case Answer::Decline: answer.Resolve(false); break;
        case Answer::Fail: answer.Reject(Error(FAILURE_KIND, "dialog unavailable")); break;
        case Answer::Hold: m_held = answer; break;
        }
        return answer;
    }

    void SetAnswer(Answer answer) { m_answer = answer; }
    // Closes a held dialog; false when none is open.
    bool Close(bool accepted) {
        if (!m_held) {
            return false;
        }
        Promise<bool> held = *m_held;
        m_held.reset();
        held.Resolve(accepted);
        return true;
    }
    // Taps a link of the last dialog shown; false when none was shown.
    bool ClickTerms() { return Click(m_last ? m_last->on_terms_click : nullptr); }
    bool ClickPolicy() { return Click(m_last ? m_last->on_policy_click : nullptr); }

    const std::vector<std::string>& Calls() const { return m_calls; }

private:
    static bool Click(const std::function<void()>& action) {
        if (!action) {
            return false;
        }
        action();
        return true;
    }

    Answer m_answer = Answer::Accept;
    std::optional<Request> m_last;
    std::optional<Promise<bool>> m_held;
    std::vector<std::string> m_calls;
};

} // namespace engine::sdk
