/*
 * Keeps each registration in two maps that share one object: by record type for delivery, by
 * identity for lookup and removal. Both maps must change together. Delivery walks a snapshot of a
 * type's chain and relies on the registration's active flag to notice removals made meanwhile.
 * Queued records wait until the per-frame update hands them, oldest first, to that same delivery
 * code.
 */
#include "core/event_controller.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "foundation/type_name.h"

#include <algorithm>
#include <exception>
#include <string>

namespace core {

EventController* EventController::Bus() {
    if (EventController* bus = Instance()) {
        return bus;
    }
    if (!engine::Engine::Current()) {
        return nullptr;
    }
    return &Create();
}

void EventController::RemoveAll() {
    // Asks for the existing instance rather than Bus(), so that clearing does not create a bus
    // merely to empty it.
    if (EventController* bus = Instance()) {
        bus->Clear();
    }
}

void EventController::Clear() {
    // Deactivated too, so that a delivery under way calls none of them any more.
    for (auto& [id, registration] : m_delegate_lookup) {
        registration->active = false;
    }
    m_delegates.clear();
    m_delegate_lookup.clear();
}

void EventController::Add(const ListenerId& id, std::type_index type, std::function<void(const Event&)> wrapper,
                          bool once) {
    // Identity alone decides, so the same id under another record type is ignored too.
    if (m_delegate_lookup.contains(id)) {
        return;
    }
    auto registration = std::make_shared<Registration>(Registration{id, type, std::move(wrapper), once, true});
    m_delegate_lookup.emplace(id, registration);
    m_delegates[type].push_back(std::move(registration));
}

void EventController::Remove(const ListenerId& id) {
    const auto found = m_delegate_lookup.find(id);
    if (found == m_delegate_lookup.end()) {
        return;
    }
    // Keeps the registration alive once both maps drop it; it is still needed to find and erase
    // the chain entry.
    const RegistrationPtr registration = found->second;
    registration->active = false;
    m_delegate_lookup.erase(found);
    const auto chain = m_delegates.find(registration->type);
    if (chain == m_delegates.end()) {
        return;
    }
    std::erase(chain->second, registration);
    // HasListenersFor and Deliver take a present key to mean that listeners exist, so an empty
    // chain must not stay.
    if (chain->second.empty()) {
        m_delegates.erase(chain);
    }
}

bool EventController::Has(const ListenerId& id) const {
    return m_delegate_lookup.contains(id);
}

bool EventController::HasListenersFor(std::type_index type) const {
    return m_delegates.contains(type);
}

void EventController::Deliver(const Event& record) {
    const std::type_index type = typeid(record);
    const auto chain = m_delegates.find(type);
    if (chain == m_delegates.end()) {
        if (LogNoListeners) {
            GameLogger::warning("Event: " + foundation::DemangledName(typeid(record)) + " has no listeners");
        }
        return;
    }
    // The chain as it is now: listeners added by these calls wait for the next delivery.
    const std::vector<RegistrationPtr> listeners = chain->second;
    for (const RegistrationPtr& registration : listeners) {
        // Also skips a one-delivery listener that a nested delivery of the same type has already
        // used up.
        if (!registration->active) {
            continue;
        }
        // Remove clears the active flag, so this has to follow the check above; the snapshot keeps
        // the wrapper alive for the call.
        if (registration->once) {
            Remove(registration->id);
        }
        try {
            registration->wrapper(record);
        } catch (const std::exception& e) {
            GameLogger::error("[EventController] A listener of " + foundation::DemangledName(typeid(record)) +
                              " threw: " + e.what());
        } catch (...) {
            GameLogger::error("[EventController] A listener of " + foundation::DemangledName(typeid(record)) +
                              " threw a non-standard exception");
        }
    }
}

bool EventController::Enqueue(std::unique_ptr<Event> record) {
    if (!record) {
        return false;
    }
    const Event& value = *record;
    if (!HasListenersFor(typeid(value))) {
        if (LogNoListeners) {
            GameLogger::warning("EventManager: QueueEvent failed due to no listeners for event: " +
                                foundation::DemangledName(typeid(value)));
        }
        return false;
    }
    m_event_queue.push_back(std::move(record));
    return true;
}

void EventController::Update() {
    // Real time, so that a paused or sped-up game drains at the same pace.
    const float delta = GetEngine().Time().unscaled_delta_time;
    float spent = 0.0f;
    // With a budget of 0.02 and a delta of 0.016, spent goes 0, 0.016, 0.032: two records are
    // delivered and the rest wait for a later frame.
    while (!m_event_queue.empty() && (!m_limit_queue_processing || spent <= m_queue_process_time)) {
        std::unique_ptr<Event> record = std::move(m_event_queue.front());
        // Popped before delivery, so listeners can append to the queue while the local pointer
        // keeps this record alive.
        m_event_queue.pop_front();
        Deliver(*record);
        if (m_limit_queue_processing) {
            spent += delta;
        }
    }
}

void EventController::OnApplicationQuit() {
    Clear();
    m_event_queue.clear();
}

void EventController::OnDestroy() {
    Clear();
    m_event_queue.clear();
}

} // namespace core
