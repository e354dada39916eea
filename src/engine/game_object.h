#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Engine;

// A node of the scene tree: a name, a layer, an active flag, ordered children and components.
// Created by Engine::CreateObject or Engine::Instantiate; owned by its parent (or the scene).
class GameObject : public Object {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject() override;

    Engine& GetEngine() const { return m_engine; }
    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    bool ActiveSelf() const { return m_active_self; }
    bool ActiveInHierarchy() const { return m_active_in_hierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return m_parent; }
    // Moves the object under another parent (null: the scene root). Keeps the world position
    // unless world_position_stays is false. Refuses (with a logged error) to make an object its own
    // ancestor and to move one under a destroyed object. A destroyed object may still leave its parent.
    bool SetParent(GameObject* parent, bool world_position_stays = true);
    // Children in order, including ones destroyed this frame (they leave at the end of it).
    size_t ChildCount() const { return m_children.size(); }
    GameObject* Child(size_t index) const { return m_children[index].get(); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    // A descendant by name or "a/b/c" path relative to this object, inactive ones included.
    GameObject* Find(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;
    GameObject& Root();

    bool IsDontDestroyOnLoad() const { return m_dont_destroy_on_load; }

    // On a destroyed object the component is refused with a logged error: it is destroyed at once (no callback
    // runs, handles read null) and freed with the object.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component));
        return ref;
    }

    template <class T> T* GetComponent() const {
        for (const auto& c : m_components) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components) {
            if (c->IsAlive()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    out.push_back(t);
                }
            }
        }
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object first, then its descendants depth-first in child order.
    template <class T> T* GetComponentInChildren(bool include_inactive = false) const {
        if (!IsAlive() || (!include_inactive && !m_active_in_hierarchy)) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (T* t = child->GetComponentInChildren<T>(include_inactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool include_inactive = false) const {
        if (!IsAlive() || (!include_inactive && !m_active_in_hierarchy)) {
            return;
        }
        GetComponents(out);
        for (const auto& child : m_children) {
            child->GetComponentsInChildren(out, include_inactive);
        }
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, include_inactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T> T* GetComponentInParent(bool include_inactive = false) const {
        for (const GameObject* o = this; o; o = o->m_parent) {
            if (o->IsAlive() && (include_inactive || o->m_active_in_hierarchy)) {
                if (T* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    size_t ComponentCount() const { return m_components.size(); }

private:
    friend class Engine;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    Engine& m_engine;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_active_self = true;
    bool m_active_in_hierarchy = true;
    bool m_dont_destroy_on_load = false;
    bool m_destroy_queued = false;
    GameObject* m_parent = nullptr;
    Transform m_transform{*this};
    std::vector<std::unique_ptr<GameObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T> T* Component::GetComponent() const {
    return m_game_object->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool include_inactive) const {
    return m_game_object->GetComponentInChildren<T>(include_inactive);
}
template <class T> T* Component::GetComponentInParent(bool include_inactive) const {
    return m_game_object->GetComponentInParent<T>(include_inactive);
}

} // namespace engine
