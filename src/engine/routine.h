#pragma once

#include "engine/pooled_storage.h"

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. Checked once per frame in the routine stage of the loop,
// never in the frame in which the wait began.
struct RoutineWait {
    enum class Kind { Frames, ScaledSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::Frames;
    int frames = 1;
    double seconds = 0.0;
    double elapsed = 0.0;
    std::function<bool()> until;
    long long set_frame = -1;
};

// A routine that runs over frames: a coroutine returning Routine, started on a host component
// with Component::StartRoutine. Inside it, `co_await` one of the waits below or another Routine
// (which then runs to its end before the caller continues).
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto parent_handle = h.promise().parent;
                    if (parent_handle) {
                        parent_handle.promise().child = {};
                        return parent_handle;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        // Routines start and end all the time in a battle: their frames are pooled blocks.
        static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { PoolFree(frame, bytes); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    Handle Release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine runs it at once, inside the caller, until its first wait.
    auto operator co_await() && {
        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child || child.done(); }
            std::coroutine_handle<> await_suspend(Handle parent) noexcept {
                parent.promise().child = child;
                parent.promise().wait = {};
                parent.promise().wait.kind = RoutineWait::Kind::Child;
                child.promise().parent = parent;
                return child;
            }
            // A failure inside the awaited routine continues in the caller.
            void await_resume() const {
                if (child && child.promise().error) {
                    std::rethrow_exception(child.promise().error);
                }
            }
        };
        return ChildAwaiter{m_handle};
    }

private:
    void Reset() {
        if (m_handle) {
            m_handle.destroy();
            m_handle = {};
        }
    }
    Handle m_handle;
};

namespace detail {
long long CurrentFrameForRoutines();

template <class Setup> struct WaitAwaiter {
    Setup setup;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        RoutineWait wait;
        setup(wait);
        wait.set_frame = CurrentFrameForRoutines();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
template <class Setup> WaitAwaiter<Setup> MakeWait(Setup setup) {
    return WaitAwaiter<Setup>{std::move(setup)};
}
} // namespace detail

// Resumes on the next frame (count 1) or the count-th next frame.
inline auto WaitFrames(int count = 1) {
    return detail::MakeWait([count](RoutineWait& w) {
        w.kind = RoutineWait::Kind::Frames;
        w.frames = count < 1 ? 1 : count;
    });
}
// Resumes once that much scaled game time has passed, counted from the next frame; a time scale
// of 0 holds it. Zero and negative durations resume on the next frame.
inline auto WaitForSeconds(double seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::ScaledSeconds;
        w.seconds = seconds;
    });
}
// Like WaitForSeconds in unscaled (real) time.
inline auto WaitForSecondsRealtime(double seconds) {
    return detail::MakeWait([seconds](RoutineWait& w) {
        w.kind = RoutineWait::Kind::RealSeconds;
        w.seconds = seconds;
    });
}
// Resumes on the first later frame on which the predicate holds.
inline auto WaitUntil(std::function<bool()> predicate) {
    return detail::MakeWait([p = std::move(predicate)](RoutineWait& w) mutable {
        w.kind = RoutineWait::Kind::Until;
        w.until = std::move(p);
    });
}
inline auto WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

} // namespace engine
