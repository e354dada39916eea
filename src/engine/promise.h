#pragma once

#include "engine/error.h"
#include "engine/pooled_storage.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

enum class PromiseState { Pending, Resolved, Rejected };

using UnhandledRejectionHook = std::function<void(const Error&)>;

// The hook receives every rejection nobody handled: a rejected promise destroyed without a rejection handler ever
// attached to it, or a rejection (or an exception from a handler) that reached Done() with no handler of its own.
// It is process-wide and returns the hook it replaces, so a caller can put that one back. An empty hook, like
// ResetUnhandledRejectionHook(), restores the default, which writes the error to stderr.
UnhandledRejectionHook SetUnhandledRejectionHook(UnhandledRejectionHook hook);
void ResetUnhandledRejectionHook();

template <class T> class Promise;

namespace detail {

void ReportUnhandledRejection(const Error& error) noexcept;

// The error a handler's exception turns into. Only valid inside a catch block.
Error ErrorFromCurrentException();

// What a promise stores once resolved; void promises store an empty placeholder so one template serves both.
template <class T> using PromiseValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T> struct IsPromise : std::false_type {};
template <class U> struct IsPromise<Promise<U>> : std::true_type {};

// The promise a handler's result becomes: void -> Promise<void>, U -> Promise<U>, Promise<U> -> Promise<U>.
template <class R> struct PromiseOf { using Type = Promise<R>; };
template <class U> struct PromiseOf<Promise<U>> { using Type = Promise<U>; };
template <class R> using PromiseOfT = typename PromiseOf<std::remove_cvref_t<R>>::Type;

template <class T, class F> struct ResolveHandlerResult { using Type = std::invoke_result_t<F&, const T&>; };
template <class F> struct ResolveHandlerResult<void, F> { using Type = std::invoke_result_t<F&>; };

template <class T> struct AllResult { using Type = std::vector<T>; };
template <> struct AllResult<void> { using Type = void; };

// A settled promise whose continuations have not all run yet. Settles from inside a continuation do not run the
// next promise's continuations in a nested call: the core goes on a per-thread stack (linked through the cores
// themselves) that the loop of the outermost settle drains, top first. The order stays depth-first, and a chain
// of any length runs at one stack depth.
class SettledCore {
public:
    SettledCore() = default;
    SettledCore(const SettledCore&) = delete;
    SettledCore& operator=(const SettledCore&) = delete;
    virtual ~SettledCore() = default;

    virtual bool HasNext() const = 0;
    virtual bool IsLastNext() const = 0;
    // Runs the next continuation not run yet.
    virtual void RunNext() = 0;

private:
    friend void RunSettled(std::shared_ptr<SettledCore> core, bool from_continuation);
    friend std::shared_ptr<SettledCore> PopSettled();

    // Held while the core is on the stack.
    std::shared_ptr<SettledCore> m_hold;
    SettledCore* m_below = nullptr;
};

// Runs the core's continuations, and those of every promise they settle, before it returns; a settle from inside
// a continuation (from_continuation) only pushes the core when a loop runs already.
void RunSettled(std::shared_ptr<SettledCore> core, bool from_continuation);

// The continuations of a promise dropped while pending. They own the promises further down the chain, so freeing
// them in place would recurse once per link; they are queued per thread and freed one after another instead.
class DiscardedContinuations {
public:
    DiscardedContinuations() = default;
    DiscardedContinuations(const DiscardedContinuations&) = delete;
    DiscardedContinuations& operator=(const DiscardedContinuations&) = delete;
    virtual ~DiscardedContinuations() = default;

private:
    friend void Discard(std::unique_ptr<DiscardedContinuations> discarded);
    DiscardedContinuations* m_next = nullptr;
};

void Discard(std::unique_ptr<DiscardedContinuations> discarded);

// The shared state behind Promise handles. Continuations are owned here and own the promises they settle, never
// the other way round, so an abandoned chain frees itself.
template <class T> class PromiseCore final : public SettledCore, public std::enable_shared_from_this<PromiseCore<T>> {
public:
    using Continuation = InlineCallback<void(const PromiseCore&)>;

    PromiseCore() = default;
    PromiseCore(const PromiseCore&) = delete;
    PromiseCore& operator=(const PromiseCore&) = delete;
    ~PromiseCore() override {
        if (m_state == PromiseState::Rejected && !m_handled) {
            ReportUnhandledRejection(m_error);
        }
        if (m_next < m_continuations.size()) {
            auto discarded = std::make_unique<Discarded>();
            discarded->continuations = std::move(m_continuations);
            Discard(std::move(discarded));
        }
    }

    PromiseState State() const { return m_state; }
    const PromiseValue<T>& Value() const { return *m_value; }
    const Error& GetError() const { return m_error; }

    // Settles from a continuation unless from_continuation is false (a caller's own Resolve or Reject, whose
    // continuations have all run when it returns).
    bool Resolve(PromiseValue<T> value, bool from_continuation = true) {
        if (m_state != PromiseState::Pending) {
            return false;
        }
        m_value.emplace(std::move(value));
        m_state = PromiseState::Resolved;
        Settled(from_continuation);
        return true;
    }

    bool Reject(Error error, bool from_continuation = true) {
        if (m_state != PromiseState::Pending) {
            return false;
        }
        m_error = std::move(error);
        m_state = PromiseState::Rejected;
        Settled(from_continuation);
        return true;
    }

    // Every continuation takes the rejection over: it either handles it or hands it on to the promise it settles,
    // which then answers for it.
    void Attach(Continuation continuation) {
        m_handled = true;
        if (m_state == PromiseState::Pending) {
            m_continuations.push_back(std::move(continuation));
            return;
        }
        // The handler may drop every other handle to this promise while it reads the value.
        const std::shared_ptr<PromiseCore> self = this->shared_from_this();
        continuation(*this);
    }

    bool HasNext() const override { return m_next < m_continuations.size(); }
    bool IsLastNext() const override { return m_next + 1 == m_continuations.size(); }
    void RunNext() override {
        // Taken out, so that what it captured goes as soon as it ran.
        Continuation continuation = std::move(m_continuations[m_next++]);
        continuation(*this);
    }

private:
    struct Discarded final : DiscardedContinuations {
        FirstInPlaceList<Continuation> continuations;
        static void* operator new(std::size_t bytes) { return PoolAllocate(bytes); }
        static void operator delete(void* block, std::size_t bytes) noexcept { PoolFree(block, bytes); }
    };

    void Settled(bool from_continuation) {
        // A continuation attaching to this promise from now on runs at once instead of being queued.
        if (m_continuations.empty()) {
            return;
        }
        RunSettled(this->shared_from_this(), from_continuation);
    }

    PromiseState m_state = PromiseState::Pending;
    std::optional<PromiseValue<T>> m_value;
    Error m_error;
    bool m_handled = false;
    FirstInPlaceList<Continuation> m_continuations;
    std::size_t m_next = 0;
};

} // namespace detail

// A handle to the eventual result of an asynchronous operation. Copies share one state. Continuations run
// synchronously: inside the Resolve/Reject call that settles the promise, in the order they were attached, or at
// once inside Then/Catch/Done/Finally when the promise is already settled. A chain runs depth-first: the promise a
// handler's result settles runs its own continuations before the next handler of the first promise. An exception thrown by a handler rejects
// the promise that handler's call returned, with Error("Exception", what()).
template <class T> class Promise {
public:
    using ValueType = T;

    Promise() : m_core(MakeCore<Core>()) {}
    // Declared so that moves copy: a Promise handle always refers to a state.
    Promise(const Promise&) = default;
    Promise& operator=(const Promise&) = default;
    ~Promise() = default;

    static Promise Resolved(detail::PromiseValue<T> value) requires(!std::is_void_v<T>) {
        Promise promise;
        promise.Resolve(std::move(value));
        return promise;
    }
    static Promise Resolved() requires std::is_void_v<T> {
        Promise promise;
        promise.Resolve();
        return promise;
    }
    static Promise Rejected(Error error) {
        Promise promise;
        promise.Reject(std::move(error));
        return promise;
    }

    // True when this call settled the promise; settling a promise twice is ignored.
    bool Resolve(detail::PromiseValue<T> value) const requires(!std::is_void_v<T>) {
        const CorePtr core = m_core;
        return core->Resolve(std::move(value), false);
    }
    bool Resolve() const requires std::is_void_v<T> {
        const CorePtr core = m_core;
        return core->Resolve({}, false);
    }
    bool Reject(Error error) const {
        const CorePtr core = m_core;
        return core->Reject(std::move(error), false);
    }

    PromiseState State() const { return m_core->State(); }
    bool IsPending() const { return State() == PromiseState::Pending; }
    bool IsResolved() const { return State() == PromiseState::Resolved; }
    bool IsRejected() const { return State() == PromiseState::Rejected; }

    // Throws std::logic_error unless resolved.
    const detail::PromiseValue<T>& Value() const requires(!std::is_void_v<T>) {
        if (!IsResolved()) {
            throw std::logic_error("Promise::Value() on a promise that is not resolved");
        }
        return m_core->Value();
    }
    // Error::None() unless rejected. Reading it does not count as handling the rejection.
    const Error& GetError() const { return m_core->GetError(); }

    // on_resolved gets the value (nothing for void) and may return void, a value U or a Promise<U>; the result is
    // Promise<void>, Promise<U>, or a Promise<U> that follows the returned one. A rejection passes through unchanged.
    template <class OnResolved> auto Then(OnResolved on_resolved) const {
        using Next = detail::PromiseOfT<typename detail::ResolveHandlerResult<T, OnResolved>::Type>;
        auto next = MakeCore<typename Next::Core>();
        m_core->Attach([next, on_resolved = std::move(on_resolved)](const Core& source) mutable {
            if (source.State() == PromiseState::Resolved) {
                Next::SettleFrom(next, [&]() -> decltype(auto) { return CallWithValue(on_resolved, source); });
            } else {
                next->Reject(source.GetError());
            }
        });
        return Next(std::move(next));
    }

    // As Then(on_resolved), with on_rejected(const Error&) settling the result on rejection; both handlers return
    // the same type.
    template <class OnResolved, class OnRejected> auto Then(OnResolved on_resolved, OnRejected on_rejected) const {
        using Result = typename detail::ResolveHandlerResult<T, OnResolved>::Type;
        static_assert(std::is_same_v<Result, std::invoke_result_t<OnRejected&, const Error&>>,
                      "Then: the rejection handler must return the same type as the resolution handler");
        using Next = detail::PromiseOfT<Result>;
        auto next = MakeCore<typename Next::Core>();
        m_core->Attach([next, on_resolved = std::move(on_resolved),
                        on_rejected = std::move(on_rejected)](const Core& source) mutable {
            if (source.State() == PromiseState::Resolved) {
                Next::SettleFrom(next, [&]() -> decltype(auto) { return CallWithValue(on_resolved, source); });
            } else {
                Next::SettleFrom(next, [&]() -> decltype(auto) { return on_rejected(source.GetError()); });
            }
        });
        return Next(std::move(next));
    }

    // on_rejected(const Error&) returning void gives a Promise<void> that resolves once the handler ran or the
    // source resolved (dropping its value); returning T recovers with that value; returning Promise<T> (or
    // Promise<void>) follows that promise.
    template <class OnRejected> auto Catch(OnRejected on_rejected) const {
        using Result = std::invoke_result_t<OnRejected&, const Error&>;
        using Next = detail::PromiseOfT<Result>;
        using NextValue = typename Next::ValueType;
        static_assert(std::is_void_v<NextValue> || std::is_same_v<NextValue, T>,
                      "Catch: a handler that recovers must give the promise's own value type");
        auto next = MakeCore<typename Next::Core>();
        m_core->Attach([next, on_rejected = std::move(on_rejected)](const Core& source) mutable {
            if (source.State() == PromiseState::Resolved) {
                if constexpr (std::is_void_v<NextValue>) {
                    next->Resolve({});
                } else {
                    next->Resolve(source.Value());
                }
            } else {
                Next::SettleFrom(next, [&]() -> decltype(auto) { return on_rejected(source.GetError()); });
            }
        });
        return Next(std::move(next));
    }

    // Ends a chain. A rejection reaching Done without a rejection handler, and an exception thrown by either
    // handler, go to the unhandled-rejection hook. Handler results are ignored.
    void Done() const {
        m_core->Attach([](const Core& source) {
            if (source.State() == PromiseState::Rejected) {
                detail::ReportUnhandledRejection(source.GetError());
            }
        });
    }
    template <class OnResolved> void Done(OnResolved on_resolved) const {
        m_core->Attach([on_resolved = std::move(on_resolved)](const Core& source) mutable {
            if (source.State() == PromiseState::Rejected) {
                detail::ReportUnhandledRejection(source.GetError());
                return;
            }
            try {
                static_cast<void>(CallWithValue(on_resolved, source));
            } catch (...) {
                detail::ReportUnhandledRejection(detail::ErrorFromCurrentException());
            }
        });
    }
    template <class OnResolved, class OnRejected> void Done(OnResolved on_resolved, OnRejected on_rejected) const {
        m_core->Attach(
            [on_resolved = std::move(on_resolved), on_rejected = std::move(on_rejected)](const Core& source) mutable {
                try {
                    if (source.State() == PromiseState::Resolved) {
                        static_cast<void>(CallWithValue(on_resolved, source));
                    } else {
                        static_cast<void>(on_rejected(source.GetError()));
                    }
                } catch (...) {
                    detail::ReportUnhandledRejection(detail::ErrorFromCurrentException());
                }
            });
    }

    // fn() runs whether the promise resolves or rejects. The returned Promise<void> resolves after fn ran in both
    // cases, so Finally counts as handling a rejection: put a Catch before it to see the error. It rejects only when
    // fn throws.
    template <class Fn> Promise<void> Finally(Fn fn) const {
        static_assert(std::is_void_v<std::invoke_result_t<Fn&>>, "Finally: the callback returns nothing");
        auto next = MakeCore<detail::PromiseCore<void>>();
        m_core->Attach([next, fn = std::move(fn)](const Core&) mutable { Promise<void>::SettleFrom(next, fn); });
        return Promise<void>(std::move(next));
    }

    // Resolves when every input resolved, with their values in input order (at once for no inputs); rejects with
    // the first rejection, ignoring whatever settles later.
    static Promise<typename detail::AllResult<T>::Type> All(std::vector<Promise> promises) {
        using Result = typename detail::AllResult<T>::Type;
        using ResultCore = detail::PromiseCore<Result>;
        Promise<Result> all;
        if (promises.empty()) {
            all.m_core->Resolve({});
            return all;
        }
        struct Gather {
            std::shared_ptr<ResultCore> target;
            std::vector<std::optional<detail::PromiseValue<T>>> values;
            std::size_t remaining = 0;
        };
        auto gather = MakeCore<Gather>();
        gather->target = all.m_core;
        gather->remaining = promises.size();
        if constexpr (!std::is_void_v<T>) {
            gather->values.resize(promises.size());
        }
        for (std::size_t index = 0; index < promises.size(); ++index) {
            promises[index].m_core->Attach([gather, index](const Core& source) {
                if (!gather->target) {
                    return;
                }
                if (source.State() == PromiseState::Rejected) {
                    const std::shared_ptr<ResultCore> target = std::exchange(gather->target, nullptr);
                    target->Reject(source.GetError());
                    return;
                }
                if constexpr (!std::is_void_v<T>) {
                    gather->values[index].emplace(source.Value());
                }
                if (--gather->remaining > 0) {
                    return;
                }
                const std::shared_ptr<ResultCore> target = std::exchange(gather->target, nullptr);
                if constexpr (std::is_void_v<T>) {
                    target->Resolve({});
                } else {
                    Result values;
                    values.reserve(gather->values.size());
                    for (auto& value : gather->values) {
                        values.push_back(std::move(*value));
                    }
                    gather->values.clear();
                    target->Resolve(std::move(values));
                }
            });
        }
        return all;
    }

    // Settles like the first input to settle. No inputs is a caller's mistake and rejects at once.
    static Promise Race(std::vector<Promise> promises) {
        Promise winner;
        if (promises.empty()) {
            winner.Reject(Error("Promise", "Race was given no promises"));
            return winner;
        }
        auto target = MakePooled<CorePtr>(winner.m_core);
        for (const Promise& promise : promises) {
            promise.m_core->Attach([target](const Core& source) {
                if (!*target) {
                    return;
                }
                const CorePtr core = std::exchange(*target, nullptr);
                if (source.State() == PromiseState::Resolved) {
                    core->Resolve(source.Value());
                } else {
                    core->Reject(source.GetError());
                }
            });
        }
        return winner;
    }

private:
    template <class> friend class Promise;

    using Core = detail::PromiseCore<T>;
    using CorePtr = std::shared_ptr<Core>;

    explicit Promise(CorePtr core) : m_core(std::move(core)) {}

    template <class C> static std::shared_ptr<C> MakeCore() { return MakePooled<C>(); }

    template <class F> static decltype(auto) CallWithValue(F& fn, const Core& source) {
        if constexpr (std::is_void_v<T>) {
            return fn();
        } else {
            return fn(source.Value());
        }
    }

    // Runs produce() and settles target from what it gives: nothing, a value, or a promise to follow.
    template <class Produce> static void SettleFrom(const CorePtr& target, Produce&& produce) {
        using Result = std::invoke_result_t<Produce&>;
        if constexpr (std::is_void_v<Result>) {
            try {
                produce();
            } catch (...) {
                target->Reject(detail::ErrorFromCurrentException());
                return;
            }
            target->Resolve({});
        } else if constexpr (detail::IsPromise<std::remove_cvref_t<Result>>::value) {
            std::optional<Promise> followed;
            try {
                followed.emplace(produce());
            } catch (...) {
                target->Reject(detail::ErrorFromCurrentException());
                return;
            }
            Follow(*followed, target);
        } else {
            std::optional<T> value;
            try {
                value.emplace(produce());
            } catch (...) {
                target->Reject(detail::ErrorFromCurrentException());
                return;
            }
            target->Resolve(std::move(*value));
        }
    }

    static void Follow(const Promise& source, const CorePtr& target) {
        if (source.m_core == target) {
            target->Reject(Error("Promise", "a promise cannot wait for itself"));
            return;
        }
        source.m_core->Attach([target](const Core& settled) {
            if (settled.State() == PromiseState::Resolved) {
                target->Resolve(settled.Value());
            } else {
                target->Reject(settled.GetError());
            }
        });
    }

    CorePtr m_core;
};

} // namespace engine
