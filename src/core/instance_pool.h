#pragma once

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/object_pool.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace core {

// A pool of instances of one template (a registered template path), made under one parent. Returned
// instances are deactivated and rented again first in, first out; an instance is made only when
// none is waiting. The pool never destroys instances on its own: they go with their parent.
//
// T is the pooled component type; its object is what gets activated and deactivated.
template <class T> class InstancePool : private engine::ObjectPool<T> {
    using Base = engine::ObjectPool<T>;

public:
    InstancePool() = default;
    InstancePool(std::string template_path, engine::GameObject* parent) { Init(std::move(template_path), parent); }

    void Init(std::string template_path, engine::GameObject* parent) {
        m_template = std::move(template_path);
        m_parent = engine::Handle<engine::GameObject>(parent);
        m_has_parent = parent != nullptr;
    }

    // The waiting instance returned longest ago, or a new one; activated. Null when a new one is
    // needed and the template is missing, lacks a T, or the pool's parent is gone.
    T* Rent() {
        if (T* waiting = Base::RentWaiting()) {
            return waiting;
        }
        m_made = CreateInstanceOrNull();
        if (!m_made) {
            return nullptr;
        }
        T& rented = Base::Rent();
        m_made = nullptr;
        return &rented;
    }

    void Return(T& instance) { Base::Return(instance); }

    // Waiting instances still alive.
    size_t Count() const { return Base::Count(); }
    const std::string& Template() const { return m_template; }
    engine::GameObject* Parent() const { return m_parent.Get(); }

protected:
    // Instantiates the template under the parent; null without one.
    virtual T* CreateInstanceOrNull() {
        engine::Engine* engine = engine::Engine::Current();
        if (m_template.empty() || !engine) {
            return nullptr;
        }
        engine::GameObject* parent = m_parent.Get();
        if (m_has_parent && !parent) {
            GameLogger::warning("[InstancePool] The parent of " + m_template + " is gone; nothing is made");
            return nullptr;
        }
        engine::GameObject* object = engine->Instantiate(m_template, parent);
        if (!object) {
            return nullptr;
        }
        if (T* component = object->GetComponent<T>()) {
            return component;
        }
        GameLogger::error("[InstancePool] Template " + m_template + " lacks the pooled component");
        engine->Destroy(*object);
        return nullptr;
    }

private:
    // Reached only from Rent with an instance already made, so it never fails.
    T& CreateInstance() final {
        T* made = std::exchange(m_made, nullptr);
        if (!made) {
            throw std::logic_error("InstancePool: an instance was asked for outside Rent");
        }
        return *made;
    }

    std::string m_template;
    engine::Handle<engine::GameObject> m_parent;
    bool m_has_parent = false;
    T* m_made = nullptr;
};

} // namespace core
