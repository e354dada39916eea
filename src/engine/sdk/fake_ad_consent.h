#pragma once

#include "engine/sdk/ad_consent.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine::sdk {

// The consent service of a build without an ad network, and the tests' scripted one: records every call in order
// ("gather", "privacy options"), answers each with the next scripted outcome (consent given when none is scripted)
// or holds it pending until the test completes it. Answers go through the main-thread poster. Main thread only,
// apart from completing a pending call, which may come from a thread the test joins.
class FakeAdConsent : public IAdConsent {
public:
    struct Outcome {
        bool pending = false;
        // Empty: success; else the rejection's reason.
        std::string failure;
    };
    static Outcome Given() { return {}; }
    static Outcome Failure(std::string reason) { return {false, std::move(reason)}; }
    static Outcome Pending() { return {true, {}}; }

    FakeAdConsent();
    ~FakeAdConsent() override;

    Promise<void> Gather() override;
    Promise<void> ShowPrivacyOptionsForm() override;

    void Script(Outcome outcome) { m_state->outcomes.push_back(std::move(outcome)); }
    // Settles the oldest pending call (a failure when the reason is not empty); false when none is pending.
    bool CompletePending(const std::string& failure = {});

    const std::vector<std::string>& Calls() const { return m_state->calls; }

    static constexpr const char* FAILURE_KIND = "ConsentFormError";

private:
    struct State {
        std::vector<std::string> calls;
        std::deque<Outcome> outcomes;
        std::mutex pending_lock;
        std::deque<Promise<void>> pending;
    };
    Promise<void> Answer(const char* call);

    std::shared_ptr<State> m_state;
};

} // namespace engine::sdk
