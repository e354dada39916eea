#pragma once

#include "engine/disposable.h"
#include "engine/observable.h"
#include "engine/pooled_storage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

namespace detail {

// The process-wide count behind LiveSubscriptionCount().
inline std::atomic<std::size_t>& LiveSubscriptions() {
    static std::atomic<std::size_t> count{0};
    return count;
}

// The subscribers of one stream, shared by Subject and ReactiveProperty. Delivery walks the slots by index, so it
// allocates nothing; slots live in pooled blocks of their own so a handler stays put while it runs even if the vector
// grows, and slots disposed during a delivery are only marked and removed once no delivery is in progress.
template <class T> class ObserverList {
public:
    using Handler = InlineCallback<void(const T&)>;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;
    ~ObserverList() { LiveSubscriptions().fetch_sub(m_alive, std::memory_order_relaxed); }

    // The subscription only holds a weak reference, so disposing it after the list is gone does nothing. When
    // initial is given, the new handler gets it at once, before this returns.
    // The handler is any callable taking the value, a std::function included.
    template <class F>
    static Disposable Add(const std::shared_ptr<ObserverList>& self, F&& handler, const T* initial = nullptr) {
        if (self->m_closed) {
            return Disposable();
        }
        const std::uint64_t id = self->m_next_id++;
        std::weak_ptr<ObserverList> weak = self;
        Disposable token = Disposable::Create([weak = std::move(weak), id] {
            if (const std::shared_ptr<ObserverList> list = weak.lock()) {
                list->Remove(id);
            }
        });
        SlotPtr slot(::new (PoolAllocate(sizeof(Slot))) Slot());
        slot->handler = Handler(std::forward<F>(handler));
        slot->token = token;
        slot->id = id;
        Slot& added = *slot;
        self->m_slots.push_back(std::move(slot));
        ++self->m_alive;
        LiveSubscriptions().fetch_add(1, std::memory_order_relaxed);
        if (initial != nullptr) {
            // A copy, so that a handler changing the source while it runs does not see its argument change.
            const T value = *initial;
            const DeliveryScope scope(*self);
            if (added.handler) {
                added.handler(value);
            }
        }
        return token;
    }

    // Calls every handler subscribed before this call, in subscription order, skipping those disposed meanwhile,
    // for as long as keep_going() says. The caller keeps the list alive for the duration.
    template <class KeepGoing> void Notify(const T& value, KeepGoing keep_going) {
        if (m_closed) {
            return;
        }
        const DeliveryScope scope(*this);
        const std::size_t count = m_slots.size();
        for (std::size_t index = 0; index < count && keep_going(); ++index) {
            Slot& slot = *m_slots[index];
            if (slot.alive && slot.handler) {
                slot.handler(value);
            }
        }
    }

    // Disposes every subscription; nothing is delivered or subscribed afterwards.
    void Close() {
        if (m_closed) {
            return;
        }
        m_closed = true;
        std::vector<Disposable> tokens;
        tokens.reserve(m_alive);
        for (const SlotPtr& slot : m_slots) {
            if (slot->alive) {
                slot->alive = false;
                tokens.push_back(slot->token);
            }
        }
        LiveSubscriptions().fetch_sub(m_alive, std::memory_order_relaxed);
        m_alive = 0;
        m_has_dead = !m_slots.empty();
        if (m_depth == 0) {
            Compact();
        }
        // Marks the subscribers' handles disposed; their Remove calls find nothing left to do.
        for (const Disposable& token : tokens) {
            token.Dispose();
        }
    }

    bool HasObservers() const { return m_alive > 0; }
    bool IsClosed() const { return m_closed; }

private:
    struct Slot {
        Handler handler;
        Disposable token;
        std::uint64_t id = 0;
        bool alive = true;
    };
    struct SlotDeleter {
        void operator()(Slot* slot) const noexcept {
            slot->~Slot();
            PoolFree(slot, sizeof(Slot));
        }
    };
    using SlotPtr = std::unique_ptr<Slot, SlotDeleter>;

    class DeliveryScope {
    public:
        explicit DeliveryScope(ObserverList& list) : m_list(list) { ++m_list.m_depth; }
        DeliveryScope(const DeliveryScope&) = delete;
        DeliveryScope& operator=(const DeliveryScope&) = delete;
        ~DeliveryScope() {
            if (--m_list.m_depth == 0 && m_list.m_has_dead) {
                m_list.Compact();
            }
        }

    private:
        ObserverList& m_list;
    };

    void Remove(std::uint64_t id) {
        // Slots stay in id order: they are appended with growing ids and compaction keeps their order.
        const auto found =
            std::lower_bound(m_slots.begin(), m_slots.end(), id,
                             [](const SlotPtr& slot, std::uint64_t wanted) { return slot->id < wanted; });
        if (found == m_slots.end() || (*found)->id != id || !(*found)->alive) {
            return;
        }
        (*found)->alive = false;
        --m_alive;
        LiveSubscriptions().fetch_sub(1, std::memory_order_relaxed);
        m_has_dead = true;
        if (m_depth == 0) {
            Compact();
        }
    }

    void Compact() {
        m_has_dead = false;
        // Most compactions drop one or two slots: those are held in place, more spill into a vector.
        std::array<SlotPtr, 4> few;
        std::size_t few_count = 0;
        std::vector<SlotPtr> more;
        std::size_t kept = 0;
        for (std::size_t index = 0; index < m_slots.size(); ++index) {
            if (!m_slots[index]->alive) {
                if (few_count < few.size()) {
                    few[few_count++] = std::move(m_slots[index]);
                } else {
                    more.push_back(std::move(m_slots[index]));
                }
            } else if (index != kept++) {
                m_slots[kept - 1] = std::move(m_slots[index]);
            }
        }
        m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(kept), m_slots.end());
        // The dead handlers are destroyed only now, in list order, with the list consistent again: their captures
        // may run code that subscribes to or disposes from this list, or drops the list itself.
        for (std::size_t index = 0; index < few_count; ++index) {
            few[index].reset();
        }
        more.clear();
    }

    std::vector<SlotPtr> m_slots;
    std::uint64_t m_next_id = 0;
    std::size_t m_alive = 0;
    int m_depth = 0;
    bool m_has_dead = false;
    bool m_closed = false;
};

} // namespace detail

// The subscriptions alive right now in every Subject, ReactiveProperty and frame-loop interval of the process, for
// leak checks that compare it before and after some work. It costs one relaxed atomic add when a subscription starts
// and one when it ends, nothing per value.
inline std::size_t LiveSubscriptionCount() {
    return detail::LiveSubscriptions().load(std::memory_order_relaxed);
}

// A stream the owner pushes values into. Subscribers are called in subscription order; a subscriber added during a
// delivery is not called for that value, one disposed during a delivery is not called after that, and OnNext from
// inside a subscriber delivers the nested value to everybody before it returns. Destroying the subject disposes
// every subscription. Neither copyable nor movable: share it through AsObservable(). Streams without data use
// Subject<Unit>.
template <class T> class Subject {
public:
    using Handler = std::function<void(const T&)>;

    Subject() : m_observers(std::make_shared<detail::ObserverList<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    ~Subject() { m_observers->Close(); }

    void OnNext(const T& value) {
        // A subscriber may destroy this subject.
        const std::shared_ptr<detail::ObserverList<T>> observers = m_observers;
        observers->Notify(value, [] { return true; });
    }
    void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }

    // Ends the stream: drops every subscription, and later subscribers get nothing.
    void OnCompleted() { m_observers->Close(); }
    // Same as OnCompleted, for owners tearing down rather than ending a stream.
    void Dispose() { m_observers->Close(); }
    bool IsCompleted() const { return m_observers->IsClosed(); }

    // Any callable taking the value; a lambda is held without a std::function around it.
    template <class F> Disposable Subscribe(F&& handler) const {
        return detail::ObserverList<T>::Add(m_observers, std::forward<F>(handler));
    }
    bool HasObservers() const { return m_observers->HasObservers(); }

    // Holds the subject weakly: subscribing once the subject is gone gives an empty subscription.
    Observable<T> AsObservable() const {
        std::weak_ptr<detail::ObserverList<T>> weak = m_observers;
        return Observable<T>([weak = std::move(weak)](Handler handler) -> Disposable {
            if (const std::shared_ptr<detail::ObserverList<T>> observers = weak.lock()) {
                return detail::ObserverList<T>::Add(observers, std::move(handler));
            }
            return Disposable();
        });
    }

private:
    std::shared_ptr<detail::ObserverList<T>> m_observers;
};

} // namespace engine
