#include "engine/promise.h"

#include <cstdio>
#include <exception>
#include <string>

namespace engine {

namespace {

UnhandledRejectionHook& InstalledHook() {
    static UnhandledRejectionHook hook;
    return hook;
}

void WriteToStderr(const std::string& text) {
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

} // namespace

UnhandledRejectionHook SetUnhandledRejectionHook(UnhandledRejectionHook hook) {
    return std::exchange(InstalledHook(), std::move(hook));
}

void ResetUnhandledRejectionHook() {
    InstalledHook() = nullptr;
}

namespace detail {

void ReportUnhandledRejection(const Error& error) noexcept {
    // Reached from destructors, so nothing may escape.
    try {
        // A copy, because the hook may replace itself while it runs.
        const UnhandledRejectionHook hook = InstalledHook();
        if (hook) {
            hook(error);
        } else {
            WriteToStderr("Unhandled promise rejection: " + error.ToString());
        }
    } catch (const std::exception& exception) {
        std::fputs("The unhandled-rejection hook threw: ", stderr);
        std::fputs(exception.what(), stderr);
        std::fputc('\n', stderr);
    } catch (...) {
        std::fputs("The unhandled-rejection hook threw an unknown exception\n", stderr);
    }
}

namespace {

// Both are trivially destructible, so a promise settled or dropped while the thread's storage goes still finds them.
struct SettleStack {
    SettledCore* top = nullptr;
    int loops = 0;
};
thread_local SettleStack t_settles;

struct DiscardQueue {
    DiscardedContinuations* head = nullptr;
    bool freeing = false;
};
thread_local DiscardQueue t_discarded;

} // namespace

std::shared_ptr<SettledCore> PopSettled() {
    SettledCore* top = t_settles.top;
    t_settles.top = top->m_below;
    top->m_below = nullptr;
    return std::move(top->m_hold);
}

void RunSettled(std::shared_ptr<SettledCore> core, bool from_continuation) {
    SettleStack& stack = t_settles;
    SettledCore* const pushed = core.get();
    SettledCore* const base = stack.top;
    pushed->m_below = base;
    pushed->m_hold = std::move(core);
    stack.top = pushed;
    if (from_continuation && stack.loops > 0) {
        return;
    }
    struct Loop {
        explicit Loop(SettleStack& s) : stack(s) { ++stack.loops; }
        Loop(const Loop&) = delete;
        Loop& operator=(const Loop&) = delete;
        ~Loop() { --stack.loops; }
        SettleStack& stack;
    } loop(stack);
    // Nested loops only ever pop what they pushed, so everything above base is this loop's.
    while (stack.top != base) {
        SettledCore* top = stack.top;
        if (!top->HasNext()) {
            PopSettled();
        } else if (top->IsLastNext()) {
            // Off the stack before the last continuation runs, so that a chain does not pile up frames.
            const std::shared_ptr<SettledCore> held = PopSettled();
            held->RunNext();
        } else {
            top->RunNext();
        }
    }
}

void Discard(std::unique_ptr<DiscardedContinuations> discarded) {
    DiscardQueue& queue = t_discarded;
    DiscardedContinuations* item = discarded.release();
    item->m_next = queue.head;
    queue.head = item;
    if (queue.freeing) {
        return;
    }
    queue.freeing = true;
    while (queue.head != nullptr) {
        std::unique_ptr<DiscardedContinuations> first(queue.head);
        queue.head = first->m_next;
        first.reset();
    }
    queue.freeing = false;
}

Error ErrorFromCurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return Error("Exception", exception.what());
    } catch (...) {
        return Error("Exception", "an exception that is not a std::exception");
    }
}

} // namespace detail

} // namespace engine
