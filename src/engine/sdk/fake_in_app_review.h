#pragma once

#include "engine/sdk/in_app_review.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::sdk {

// The review service of a build without a store, and the tests' scripted one: records every call in order
// ("create", "request", "launch <token>"), answers each request and launch with the next scripted outcome (success
// when none is scripted), or holds it pending until the test completes it. Answers go through the main-thread
// poster. Main thread only, apart from completing a pending call, which may come from a thread the test joins.
class FakeInAppReview : public IInAppReview {
public:
    struct Outcome {
        ReviewErrorCode code = ReviewErrorCode::NoError;
        bool pending = false;
    };
    static Outcome Success() { return {}; }
    static Outcome Failure(ReviewErrorCode code) { return {code, false}; }
    static Outcome Pending() { return {ReviewErrorCode::NoError, true}; }

    FakeInAppReview();
    ~FakeInAppReview() override;

    std::unique_ptr<IReviewManager> CreateReviewManager() override;

    void ScriptRequest(Outcome outcome) { m_state->requests.push_back(outcome); }
    void ScriptLaunch(Outcome outcome) { m_state->launches.push_back(outcome); }
    // Completes the oldest pending call with the code; false when none is pending.
    bool CompletePending(ReviewErrorCode code = ReviewErrorCode::NoError);

    const std::vector<std::string>& Calls() const { return m_state->calls; }
    int Launched() const { return m_state->launched; }

    struct State {
        std::vector<std::string> calls;
        std::deque<Outcome> requests;
        std::deque<Outcome> launches;
        std::deque<std::function<void(ReviewErrorCode)>> pending;
        int next_token = 0;
        int launched = 0;
    };

private:
    std::shared_ptr<State> m_state;
};

} // namespace engine::sdk
