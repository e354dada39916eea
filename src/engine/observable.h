#pragma once

#include "engine/disposable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// The value of streams that only say "it happened".
struct Unit {
    constexpr bool operator==(const Unit&) const = default;
};

// A stream of values anyone can subscribe to, described by the function that subscribes a handler to its source.
// Sources (Subject, ReactiveProperty, frame-loop streams) hand one out; the operators below build new ones on top.
// Operators allocate when a handler subscribes, never per value.
template <class T> class Observable {
public:
    using Handler = std::function<void(const T&)>;
    using SubscribeFunction = std::function<Disposable(Handler)>;

    // Never delivers anything.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe)
        : m_subscribe(subscribe ? std::make_shared<const SubscribeFunction>(std::move(subscribe)) : nullptr) {}

    Disposable Subscribe(Handler on_next) const {
        if (!m_subscribe) {
            return Disposable();
        }
        return (*m_subscribe)(std::move(on_next));
    }

    // Drops the first count values.
    Observable Skip(std::size_t count) const {
        return Observable([source = m_subscribe, count](Handler on_next) -> Disposable {
            if (!source) {
                return Disposable();
            }
            auto skipped = std::make_shared<std::size_t>(0);
            return (*source)([skipped, count, on_next = std::move(on_next)](const T& value) {
                if (*skipped < count) {
                    ++*skipped;
                    return;
                }
                on_next(value);
            });
        });
    }

    // Delivers the first count values, then disposes its subscription to the source.
    Observable Take(std::size_t count) const {
        return Observable([source = m_subscribe, count](Handler on_next) -> Disposable {
            if (!source || count == 0) {
                return Disposable();
            }
            struct TakeState {
                Handler on_next;
                std::size_t remaining = 0;
                bool done = false;
                Disposable upstream;
            };
            auto state = std::make_shared<TakeState>();
            state->on_next = std::move(on_next);
            state->remaining = count;
            Disposable upstream = (*source)([state](const T& value) {
                // A local copy: disposing the upstream may destroy this handler while it runs.
                const std::shared_ptr<TakeState> self = state;
                if (self->done) {
                    return;
                }
                if (--self->remaining == 0) {
                    self->done = true;
                    self->upstream.Dispose();
                }
                self->on_next(value);
            });
            state->upstream = upstream;
            // A source that delivers during Subscribe (a ReactiveProperty) can finish us before we hold its handle.
            if (state->done) {
                upstream.Dispose();
            }
            return Disposable::Create([state] {
                state->done = true;
                state->upstream.Dispose();
            });
        });
    }

    Observable First() const { return Take(1); }

    template <class Predicate> Observable Where(Predicate predicate) const {
        return Observable([source = m_subscribe, predicate = std::move(predicate)](Handler on_next) -> Disposable {
            if (!source) {
                return Disposable();
            }
            return (*source)([predicate, on_next = std::move(on_next)](const T& value) mutable {
                if (predicate(value)) {
                    on_next(value);
                }
            });
        });
    }

    template <class Selector> auto Select(Selector selector) const {
        using Result = std::remove_cvref_t<std::invoke_result_t<Selector&, const T&>>;
        using ResultHandler = typename Observable<Result>::Handler;
        return Observable<Result>(
            [source = m_subscribe, selector = std::move(selector)](ResultHandler on_next) -> Disposable {
                if (!source) {
                    return Disposable();
                }
                return (*source)(
                    [selector, on_next = std::move(on_next)](const T& value) mutable { on_next(selector(value)); });
            });
    }

private:
    std::shared_ptr<const SubscribeFunction> m_subscribe;
};

} // namespace engine
