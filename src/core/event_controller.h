#pragma once

#include "core/event.h"
#include "core/event_delegate.h"
#include "foundation/singleton.h"

#include <concepts>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace core {

// The in-process publish/subscribe bus for application-wide notifications (the records of GameEvents). Listeners
// register for one exact record type; a listener registered for a base type receives nothing for derived records.
//
// Delivery calls the type's listeners in registration order, synchronously. Listeners added during a delivery are
// first called by the next one; a listener removed during a delivery is not called any more, even in that
// delivery, because its owner may already be gone. A one-delivery listener is unregistered just before it is
// called, so it runs once even when it throws or publishes the same type again, and it can register itself anew
// for the next record. A listener that throws does not stop the delivery: the others are still called and the
// error is logged.
//
// The queue is drained each frame in Update: everything (the records listeners queue meanwhile included) when
// the limit is off; with the limit on, records until the frame's real time added per record exceeds the budget,
// so at least one record per frame.
//
// One bus lives for the whole run (a Singleton). The static operations act on it, creating it on first use while
// an engine is current; without an engine they do nothing. Main thread only.
class EventController : public foundation::Singleton<EventController> {
public:
    // Publishing or queueing a record that has no listener logs a warning while this is on.
    static inline bool LogNoListeners = false;

    // A listener already registered (for any type) stays registered unchanged.
    template <class T> static void AddListener(const EventDelegate<T>& listener) { Register(listener, false); }
    // As AddListener, for one delivery; an already registered listener does not become a one-delivery one.
    template <class T> static void AddListenerOnce(const EventDelegate<T>& listener) { Register(listener, true); }
    template <class T> static void RemoveListener(const EventDelegate<T>& listener) {
        if (EventController* bus = Bus()) {
            bus->Remove(listener.Id());
        }
    }
    // True when the listener is registered, for any type.
    template <class T> static bool HasListener(const EventDelegate<T>& listener) {
        EventController* bus = Bus();
        return bus && bus->Has(listener.Id());
    }
    // Delivers the record at once to the listeners of its runtime type.
    template <class T> static void TriggerEvent(const T& record) {
        if (EventController* bus = Bus()) {
            bus->Deliver(record);
        }
    }
    // Forgets every listener; the queue is kept.
    static void RemoveAll();

    // Appends the record to the queue when its runtime type has a listener; otherwise false.
    template <class T>
    requires std::derived_from<T, Event>
    bool QueueEvent(T record) { return Enqueue(std::make_unique<T>(std::move(record))); }
    // For a record held through its base: queued under its runtime type.
    bool QueueEvent(std::unique_ptr<Event> record) { return Enqueue(std::move(record)); }
    std::size_t QueuedCount() const { return m_event_queue.size(); }

    bool LimitQueueProcesing() const { return m_limit_queue_processing; }
    void SetLimitQueueProcesing(bool limit) { m_limit_queue_processing = limit; }
    // Seconds per frame.
    float QueueProcessTime() const { return m_queue_process_time; }
    void SetQueueProcessTime(float seconds) { m_queue_process_time = seconds; }

protected:
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    struct Registration {
        ListenerId id;
        std::type_index type;
        std::function<void(const Event&)> wrapper;
        bool once = false;
        bool active = true;
    };
    using RegistrationPtr = std::shared_ptr<Registration>;

    static EventController* Bus();

    template <class T> static void Register(const EventDelegate<T>& listener, bool once) {
        EventController* bus = Bus();
        if (!bus) {
            return;
        }
        typename EventDelegate<T>::Callback callback = listener.GetCallback();
        bus->Add(
            listener.Id(), typeid(T),
            [callback = std::move(callback)](const Event& record) { callback(dynamic_cast<const T&>(record)); }, once);
    }

    bool Enqueue(std::unique_ptr<Event> record);
    void Add(const ListenerId& id, std::type_index type, std::function<void(const Event&)> wrapper, bool once);
    void Remove(const ListenerId& id);
    bool Has(const ListenerId& id) const;
    void Deliver(const Event& record);
    bool HasListenersFor(std::type_index type) const;
    void Clear();

    std::map<std::type_index, std::vector<RegistrationPtr>> m_delegates;
    std::map<ListenerId, RegistrationPtr> m_delegate_lookup;
    std::deque<std::unique_ptr<Event>> m_event_queue;
    bool m_limit_queue_processing = false;
    float m_queue_process_time = 0.0f;
};

} // namespace core
