#pragma once

#include "engine/sdk/main_thread.h"

#include <deque>
#include <functional>
#include <utility>

namespace engine::sdk {

// The outcomes of one kind of fake SDK call: each call takes the next scripted result, or waits until the test
// completes it. Results are delivered through the main-thread poster.
template <class Result> class ScriptedCalls {
public:
    using Done = std::function<void(Result)>;

    void Script(Result result) { m_scripted.push_back(std::move(result)); }

    void Call(Done done) {
        if (m_scripted.empty()) {
            m_pending.push_back(std::move(done));
            return;
        }
        Result result = std::move(m_scripted.front());
        m_scripted.pop_front();
        Deliver(std::move(done), std::move(result));
    }

    // Completes the oldest waiting call; false when none waits.
    bool CompletePending(Result result) {
        if (m_pending.empty()) {
            return false;
        }
        Done done = std::move(m_pending.front());
        m_pending.pop_front();
        Deliver(std::move(done), std::move(result));
        return true;
    }

    std::size_t PendingCount() const { return m_pending.size(); }

private:
    static void Deliver(Done done, Result result) {
        PostToMainThread([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
    }

    std::deque<Result> m_scripted;
    std::deque<Done> m_pending;
};

} // namespace engine::sdk
