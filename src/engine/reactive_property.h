#pragma once

#include "engine/disposable.h"
#include "engine/observable.h"
#include "engine/subject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

namespace detail {

template <class T> struct PropertyCore {
    explicit PropertyCore(T initial) : value(std::move(initial)) {}

    T value;
    // Counts changes, so a delivery can tell that a newer value has superseded it.
    std::uint64_t version = 0;
    ObserverList<T> observers;
};

} // namespace detail

// The subscribe-only side of a ReactiveProperty, for holders that watch a value without setting it. Subscribe calls
// the handler at once with the current value and then on every change. Delivery follows Subject's rules; in
// addition, when a subscriber changes the value during a delivery, the stale delivery stops after the nested one,
// so every subscriber's last call carries the current value.
template <class T> class ReadOnlyReactiveProperty {
public:
    using Handler = std::function<void(const T&)>;

    ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
    ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

    const T& Value() const { return m_core->value; }

    // Any callable taking the value; a lambda is held without a std::function around it.
    template <class F> Disposable Subscribe(F&& handler) const { return SubscribeTo(m_core, std::forward<F>(handler)); }
    bool HasObservers() const { return m_core->observers.HasObservers(); }

    // Holds the property weakly: subscribing once it is gone gives an empty subscription.
    Observable<T> AsObservable() const {
        std::weak_ptr<detail::PropertyCore<T>> weak = m_core;
        return Observable<T>([weak = std::move(weak)](Handler handler) -> Disposable {
            if (const std::shared_ptr<detail::PropertyCore<T>> core = weak.lock()) {
                return SubscribeTo(core, std::move(handler));
            }
            return Disposable();
        });
    }

protected:
    explicit ReadOnlyReactiveProperty(T initial)
        : m_core(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {}
    ~ReadOnlyReactiveProperty() { m_core->observers.Close(); }

    void Publish(T value) {
        // A subscriber may destroy this property.
        const std::shared_ptr<detail::PropertyCore<T>> core = m_core;
        core->value = value;
        const std::uint64_t version = ++core->version;
        const detail::PropertyCore<T>& state = *core;
        core->observers.Notify(value, [&state, version] { return state.version == version; });
    }
    // Every subscriber hears this value, even after a nested change.
    void PublishToAll(T value) {
        const std::shared_ptr<detail::PropertyCore<T>> core = m_core;
        core->value = value;
        ++core->version;
        core->observers.Notify(value, [] { return true; });
    }

    std::shared_ptr<detail::PropertyCore<T>> m_core;

private:
    template <class F> static Disposable SubscribeTo(const std::shared_ptr<detail::PropertyCore<T>>& core, F&& handler) {
        const std::shared_ptr<detail::ObserverList<T>> observers(core, &core->observers);
        return detail::ObserverList<T>::Add(observers, std::forward<F>(handler), &core->value);
    }
};

// A value that tells its subscribers when it changes. Neither copyable nor movable; hand out the
// ReadOnlyReactiveProperty base or AsObservable(). Destroying or disposing it disposes every subscription.
template <class T> class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
public:
    ReactiveProperty() requires std::is_default_constructible_v<T> : ReadOnlyReactiveProperty<T>(T{}) {}
    explicit ReactiveProperty(T initial) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}
    ~ReactiveProperty() = default;

    // Notifies only when the value differs from the current one.
    void SetValue(T value) {
        if (value != this->m_core->value) {
            this->Publish(std::move(value));
        }
    }
    void SetValueAndForceNotify(T value) { this->Publish(std::move(value)); }
    // Like SetValueAndForceNotify, but a value set by a subscriber during the delivery does not cut it short: the
    // subscribers not reached yet hear the nested value first and then this one, as a Subject delivers. For events,
    // where each notification counts, not only the latest value.
    void SetValueAndNotifyAll(T value) { this->PublishToAll(std::move(value)); }

    // Drops every subscription; the value can still be read and set, but nobody is told any more.
    void Dispose() { this->m_core->observers.Close(); }

    const ReadOnlyReactiveProperty<T>& AsReadOnly() const { return *this; }
};

} // namespace engine
