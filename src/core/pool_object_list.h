#pragma once

#include "core/instance_pool.h"
#include "engine/game_object.h"
#include "engine/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace core {

// One InstancePool per key, made on the first Rent of the key with the template the getter gives
// for it (asked once per key). Every rented instance is put under the list's parent again, since a
// renter may have moved it elsewhere.
template <class T, class TKey> class PoolObjectList {
public:
    // The template path of a key; empty when the key has none.
    using TemplateGetter = std::function<std::string(const TKey&)>;

    PoolObjectList(engine::GameObject& parent, TemplateGetter template_getter)
        : m_parent(&parent), m_template_getter(std::move(template_getter)) {}

    // Null when the key's template is missing (asked only the first time: the pool stays).
    T* Rent(const TKey& key) {
        auto it = m_pools.find(key);
        if (it == m_pools.end()) {
            it = m_pools.emplace(key, std::make_unique<InstancePool<T>>()).first;
            it->second->Init(m_template_getter ? m_template_getter(key) : std::string(), m_parent.Get());
        }
        T* instance = it->second->Rent();
        engine::GameObject* parent = m_parent.Get();
        if (instance && parent) {
            instance->GetGameObject().SetParent(parent);
        }
        return instance;
    }

    // Ignored for a key that never had a pool: the item stays as it is.
    void Return(const TKey& key, T& item) {
        auto it = m_pools.find(key);
        if (it != m_pools.end()) {
            it->second->Return(item);
        }
    }

    bool HasPool(const TKey& key) const { return m_pools.find(key) != m_pools.end(); }
    const InstancePool<T>* Pool(const TKey& key) const {
        auto it = m_pools.find(key);
        return it == m_pools.end() ? nullptr : it->second.get();
    }

private:
    std::map<TKey, std::unique_ptr<InstancePool<T>>> m_pools;
    engine::Handle<engine::GameObject> m_parent;
    TemplateGetter m_template_getter;
};

} // namespace core
