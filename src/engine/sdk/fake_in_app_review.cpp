/*
 * Creates review managers that share one state block with the fake, holding the call log, the
 * scripted outcomes and the unanswered calls. Each request or launch takes the next scripted
 * outcome, builds an answer function, and either runs it at once or queues it for CompletePending.
 * The answer hands the caller's callback to PostToMainThread instead of calling it directly.
 */
#include "engine/sdk/fake_in_app_review.h"

#include "engine/sdk/main_thread.h"

#include <utility>

namespace engine::sdk {

namespace {

class FakeReviewManager : public IReviewManager {
public:
    explicit FakeReviewManager(std::weak_ptr<FakeInAppReview::State> state) : m_state(std::move(state)) {}

    void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override {
        // The state is held weakly, so once the fake is gone the call does nothing and done is
        // dropped unanswered.
        auto state = m_state.lock();
        if (!state) {
            return;
        }
        state->calls.emplace_back("request");
        FakeInAppReview::Outcome outcome;
        if (!state->requests.empty()) {
            outcome = state->requests.front();
            state->requests.pop_front();
        }
        // The number grows with each request, failed ones included: the first gives review_1, the
        // second review_2.
        std::string token = "review_" + std::to_string(++state->next_token);
        auto answer = [done = std::move(done), token](ReviewErrorCode code) {
            PostToMainThread([done, token, code] {
                if (code == ReviewErrorCode::NoError) {
                    done(ReviewInfo{token}, code);
                } else {
                    done(std::nullopt, code);
                }
            });
        };
        if (outcome.pending) {
            state->pending.push_back(std::move(answer));
        } else {
            answer(outcome.code);
        }
    }

    void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override {
        auto state = m_state.lock();
        if (!state) {
            return;
        }
        state->calls.push_back("launch " + info.token);
        FakeInAppReview::Outcome outcome;
        if (!state->launches.empty()) {
            outcome = state->launches.front();
            state->launches.pop_front();
        }
        // Counts a launch when its answer is given, so a pending one counts only on completion
        // with NoError. The weak capture matters because the state owns the pending queue: a
        // strong one would make the state keep itself alive.
        auto answer = [done = std::move(done), weak = m_state](ReviewErrorCode code) {
            if (auto alive = weak.lock(); alive && code == ReviewErrorCode::NoError) {
                ++alive->launched;
            }
            PostToMainThread([done, code] { done(code); });
        };
        if (outcome.pending) {
            state->pending.push_back(std::move(answer));
        } else {
            answer(outcome.code);
        }
    }

private:
    std::weak_ptr<FakeInAppReview::State> m_state;
};

} // namespace

FakeInAppReview::FakeInAppReview() : m_state(std::make_shared<State>()) {}

FakeInAppReview::~FakeInAppReview() = default;

std::unique_ptr<IReviewManager> FakeInAppReview::CreateReviewManager() {
    m_state->calls.emplace_back("create");
    return std::make_unique<FakeReviewManager>(m_state);
}

bool FakeInAppReview::CompletePending(ReviewErrorCode code) {
    if (m_state->pending.empty()) {
        return false;
    }
    // Taken off the queue before it runs, so each call is answered once. Requests and launches
    // share this queue.
    auto answer = std::move(m_state->pending.front());
    m_state->pending.pop_front();
    answer(code);
    return true;
}

} // namespace engine::sdk
