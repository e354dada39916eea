#pragma once

#include "engine/disposable.h"
#include "engine/reactive_property.h"

#include <functional>
#include <tuple>
#include <utility>

namespace foundation {

// The subscribe-only side of a ReactiveEvent: a holder can listen without being able to notify.
template <class... Args> class IReadOnlyReactiveEvent {
public:
    using Action = std::function<void(Args...)>;
    virtual ~IReadOnlyReactiveEvent() = default;
    // Calls the action at once with the current arguments, then on every Notify.
    virtual engine::Disposable Subscribe(Action action) = 0;
    // Calls the action on every later Notify.
    virtual engine::Disposable SubscribeWithSkip(Action action) = 0;
    // Calls the action on the next Notify only.
    virtual engine::Disposable SubscribeOnceWithSkip(Action action) = 0;
    virtual void Dispose() = 0;
};

namespace detail {

template <class... Args> struct EventEntry;
template <class T1, class T2> struct EventEntry<T1, T2> {
    T1 arg1{};
    T2 arg2{};
    auto Tie() const { return std::tie(arg1, arg2); }
};
template <class T1, class T2, class T3> struct EventEntry<T1, T2, T3> {
    T1 arg1{};
    T2 arg2{};
    T3 arg3{};
    auto Tie() const { return std::tie(arg1, arg2, arg3); }
};
template <class T1, class T2, class T3, class T4> struct EventEntry<T1, T2, T3, T4> {
    T1 arg1{};
    T2 arg2{};
    T3 arg3{};
    T4 arg4{};
    auto Tie() const { return std::tie(arg1, arg2, arg3, arg4); }
};

// What the event's property stores, and how a stored value reaches an action.
template <class... Args> struct EventStorage {
    using Value = EventEntry<Args...>;
    static Value Make(Args... args) { return Value{std::move(args)...}; }
    template <class Action> static void Call(const Action& action, const Value& v) { std::apply(action, v.Tie()); }
};
template <> struct EventStorage<> {
    using Value = int;
    static Value Make() { return 0; }
    template <class Action> static void Call(const Action& action, const Value&) { action(); }
};
template <class T> struct EventStorage<T> {
    using Value = T;
    static Value Make(T value) { return value; }
    template <class Action> static void Call(const Action& action, const Value& v) { action(v); }
};

} // namespace detail

// The game's own event with zero to four arguments, on an observable property that keeps the last
// arguments. Every Notify reaches every live subscriber, even with the same arguments as before.
// ReactiveEvent<> is the plain event.
template <class... Args> class ReactiveEvent : public IReadOnlyReactiveEvent<Args...> {
    static_assert(sizeof...(Args) <= 4, "ReactiveEvent carries at most four arguments");
    using Storage = detail::EventStorage<Args...>;

public:
    using Action = typename IReadOnlyReactiveEvent<Args...>::Action;
    // The record of the two- to four-argument events: arg1..arg4 in order.
    using Entry = typename Storage::Value;

    ReactiveEvent() : m_property(Entry{}) {}
    template <class... Init>
    requires(sizeof...(Init) == sizeof...(Args) && sizeof...(Args) > 0) explicit ReactiveEvent(Init&&... init)
        : m_property(Storage::Make(std::forward<Init>(init)...)) {}

    engine::Disposable Subscribe(Action action) override { return m_property.Subscribe(Wrap(std::move(action))); }
    engine::Disposable SubscribeWithSkip(Action action) override {
        return m_property.AsObservable().Skip(1).Subscribe(Wrap(std::move(action)));
    }
    engine::Disposable SubscribeOnceWithSkip(Action action) override {
        return m_property.AsObservable().Skip(1).First().Subscribe(Wrap(std::move(action)));
    }
    // Subscribes to the whole record (two- to four-argument events); called at once like Subscribe.
    engine::Disposable Subscripe(std::function<void(const Entry&)> entry) requires(sizeof...(Args) >= 2) {
        if (!entry) {
            return engine::Disposable();
        }
        return m_property.Subscribe(std::move(entry));
    }

    // Every live subscriber hears every notification: a Notify from inside a subscriber reaches everybody first,
    // then the outer one goes on to those it has not reached yet.
    void Notify(Args... args) { m_property.SetValueAndNotifyAll(Storage::Make(std::move(args)...)); }
    void Dispose() override { m_property.Dispose(); }

    const Entry& Current() const { return m_property.Value(); }

private:
    // The one-argument event needs an action; the others ignore a missing one.
    static std::function<void(const Entry&)> Wrap(Action action) {
        return [action = std::move(action)](const Entry& value) {
            if (action) {
                Storage::Call(action, value);
            }
        };
    }

    engine::ReactiveProperty<Entry> m_property;
};

} // namespace foundation
