/*
 * Maintains the scene tree's links, sibling order and cached active flags. Each object is owned by
 * a unique_ptr in its parent's child list or in the engine's root list, while m_parent is a plain
 * back pointer, so a move has to update both sides. Changes to activity or parent first refresh
 * the cached flags down the subtree and then hand it to the engine to sync. Destroyed objects stay
 * in these lists until the engine frees them, which is why many methods check for them.
 */
#include "engine/game_object.h"

#include "engine/engine.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : m_engine(engine), m_name(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    m_children.clear();
    // Left to the members' own destruction, the order would be reversed, components before
    // children.
    m_components.clear();
}

void GameObject::SetActive(bool active) {
    if (m_active_self == active || !IsAlive()) {
        return;
    }
    m_active_self = active;
    RefreshActiveInHierarchy();
    m_engine.SyncSubtree(*this);
}

// Goes from parent to child because each child reads its parent's cached flag, which must already
// be current. An object with its own flag set still ends up inactive below an inactive parent.
void GameObject::RefreshActiveInHierarchy() {
    m_active_in_hierarchy = m_active_self && (m_parent == nullptr || m_parent->m_active_in_hierarchy);
    for (auto& child : m_children) {
        child->RefreshActiveInHierarchy();
    }
}

// The walk starts at the parent, so an object is not its own child; SetParent tests that case
// separately.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = m_parent; o; o = o->m_parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->m_parent) {
        o = o->m_parent;
    }
    return *o;
}

bool GameObject::SetParent(GameObject* parent, bool world_position_stays) {
    if (parent != nullptr && (!parent->IsAlive() || parent->m_destroy_queued)) {
        // It would be freed with that object at the end of the frame while it still lives.
        m_engine.LogError("[Engine] SetParent refused: \"" + m_name + "\" cannot move under \"" + parent->m_name +
                          "\", which is destroyed");
        return false;
    }
    // Already being there counts as success and leaves the sibling order alone.
    if (parent == m_parent) {
        return true;
    }
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        m_engine.LogError("[Engine] SetParent refused: \"" + m_name + "\" cannot become a child of itself");
        return false;
    }
    // The world pose has to be read while the old parent is still linked, since it depends on the
    // ancestors.
    Vector3 world_position = m_transform.Position();
    Quaternion world_rotation = m_transform.Rotation();
    Vector3 world_scale = m_transform.LossyScale();

    auto& siblings = m_engine.SiblingsOf(*this);
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    // Holds the ownership during the move; erasing the list entry without this would delete the
    // object.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);

    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(std::move(self));
        // Moving back to the root later does not set this flag again.
        m_dont_destroy_on_load = false;
    } else {
        m_engine.m_roots.push_back(std::move(self));
    }

    if (world_position_stays) {
        m_transform.SetPosition(world_position);
        m_transform.SetRotation(world_rotation);
        // World scale 6 under a parent scale of 2 becomes local scale 3. An axis on which the
        // parent's scale is 0 gets 0 instead of a division by zero.
        Vector3 parent_scale = parent ? parent->GetTransform().LossyScale() : Vector3::One();
        auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        m_transform.SetLocalScale({divide(world_scale.x, parent_scale.x), divide(world_scale.y, parent_scale.y),
                                   divide(world_scale.z, parent_scale.z)});
    }
    m_transform.NoteReparented();
    RefreshActiveInHierarchy();
    m_engine.SyncSubtree(*this);
    return true;
}

int GameObject::SiblingIndex() const {
    const auto& siblings = m_engine.SiblingsOf(const_cast<GameObject&>(*this));
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = m_engine.SiblingsOf(*this);
    int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    int last = static_cast<int>(siblings.size()) - 1;
    // Out-of-range indices are pulled in, which is how SetAsLastSibling can pass the largest int.
    int target = std::clamp(index, 0, last);
    if (target == current) {
        return;
    }
    std::unique_ptr<GameObject> self = std::move(siblings[static_cast<size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The target counts positions after the removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    siblings.insert(siblings.begin() + target, std::move(self));
}

// Follows the first living child that matches each segment and does not go back to try a later
// sibling of the same name. For "a/b" it steps to a, then looks for b among a's children. An empty
// path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : node->m_children) {
            if (child->IsAlive() && child->m_name == segment) {
                next = child.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref.m_game_object = this;
    if (m_components.empty()) {
        // Objects mostly carry a few components: one allocation for them instead of one per doubling.
        m_components.reserve(4);
    }
    // Even a refused component is stored, so the reference returned by AddComponent stays valid
    // until this object is freed.
    m_components.push_back(std::move(component));
    if (!IsAlive() || m_destroy_queued) {
        // The object goes at the end of the frame; the caller gets a component that is destroyed already, which
        // no callback reaches and every handle reads as null.
        m_engine.LogError("[Engine] AddComponent refused: \"" + m_name + "\" is destroyed");
        ref.Invalidate();
        return;
    }
    // Registration comes last, when the component already has its owner and can be found through
    // it.
    m_engine.RegisterComponent(ref);
}

} // namespace engine
