#pragma once

#include "engine/game_object.h"
#include "engine/object.h"

#include <deque>
#include <functional>

namespace engine {

// A pool of component instances: Rent takes a waiting one (or makes one), Return puts it back.
// By default a rented instance's object is activated and a returned one deactivated.
template <class T> class ObjectPool {
public:
    virtual ~ObjectPool() = default;

    T& Rent() {
        if (T* waiting = RentWaiting()) {
            return *waiting;
        }
        T& created = CreateInstance();
        OnBeforeRent(created);
        return created;
    }

    // The waiting instance returned longest ago, made ready as Rent does, or null when none is waiting. Instances
    // destroyed while waiting are dropped on the way, so a rent costs no walk over the queue.
    T* RentWaiting() {
        while (!m_waiting.empty()) {
            Handle<T> handle = m_waiting.front();
            m_waiting.pop_front();
            if (T* instance = handle.Get()) {
                OnBeforeRent(*instance);
                return instance;
            }
        }
        return nullptr;
    }

    void Return(T& instance) {
        OnBeforeReturn(instance);
        m_waiting.emplace_back(&instance);
    }

    // Destroys the waiting instances.
    void Clear() {
        while (!m_waiting.empty()) {
            Handle<T> handle = m_waiting.front();
            m_waiting.pop_front();
            if (T* instance = handle.Get()) {
                OnClear(*instance);
            }
        }
    }

    // Waiting instances still alive.
    size_t Count() const {
        size_t n = 0;
        for (const auto& h : m_waiting) {
            n += h ? 1 : 0;
        }
        return n;
    }

    // Makes instances until count are waiting.
    void Preload(size_t count) {
        for (size_t waiting = Count(); waiting < count; ++waiting) {
            T& created = CreateInstance();
            OnBeforeReturn(created);
            m_waiting.emplace_back(&created);
        }
    }

protected:
    virtual T& CreateInstance() = 0;
    virtual void OnBeforeRent(T& instance) { instance.GetGameObject().SetActive(true); }
    virtual void OnBeforeReturn(T& instance) { instance.GetGameObject().SetActive(false); }
    virtual void OnClear(T& instance) { instance.GetEngine().Destroy(instance.GetGameObject()); }

private:
    std::deque<Handle<T>> m_waiting;
};

} // namespace engine
