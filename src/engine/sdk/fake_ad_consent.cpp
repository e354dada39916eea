/*
 * Answers both consent calls through one routine that logs the call, takes the next scripted
 * outcome and either settles the promise or queues it. Queued promises are settled oldest first by
 * CompletePending, and both ways hand the result to the main-thread poster.
 */
#include "engine/sdk/fake_ad_consent.h"

#include "engine/sdk/main_thread.h"

#include <utility>

namespace engine::sdk {

namespace {

// An empty failure text means success, so a rejection always carries a reason.
void Settle(const Promise<void>& promise, const std::string& failure) {
    PostToMainThread([promise, failure] {
        if (failure.empty()) {
            promise.Resolve();
        } else {
            promise.Reject(Error(FakeAdConsent::FAILURE_KIND, failure));
        }
    });
}

} // namespace

FakeAdConsent::FakeAdConsent() : m_state(std::make_shared<State>()) {}

FakeAdConsent::~FakeAdConsent() = default;

Promise<void> FakeAdConsent::Gather() {
    return Answer("gather");
}

Promise<void> FakeAdConsent::ShowPrivacyOptionsForm() {
    return Answer("privacy options");
}

Promise<void> FakeAdConsent::Answer(const char* call) {
    m_state->calls.emplace_back(call);
    // With the script used up, this default outcome stands: not pending and no failure, hence
    // consent given.
    Outcome outcome;
    if (!m_state->outcomes.empty()) {
        outcome = std::move(m_state->outcomes.front());
        m_state->outcomes.pop_front();
    }
    Promise<void> promise;
    if (outcome.pending) {
        std::lock_guard guard(m_state->pending_lock);
        m_state->pending.push_back(promise);
    } else {
        Settle(promise, outcome.failure);
    }
    return promise;
}

bool FakeAdConsent::CompletePending(const std::string& failure) {
    Promise<void> next;
    {
        // Guards only the queue, which another thread may be using; the lock is released before
        // the promise is settled.
        std::lock_guard guard(m_state->pending_lock);
        if (m_state->pending.empty()) {
            return false;
        }
        next = m_state->pending.front();
        m_state->pending.pop_front();
    }
    Settle(next, failure);
    return true;
}

} // namespace engine::sdk
