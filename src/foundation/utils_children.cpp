/*
 * Lists, indexes and removes the objects of a tree. Both listing forms share AppendDescendants and
 * both map forms share AddByName; the overloads differ in whether they fill the caller's container
 * or a new one. A caller's container is not cleared first, so results of several trees can be
 * gathered in it. RemoveAllChilds detaches children as it destroys them, while ClearChildren only
 * destroys them.
 */
#include "foundation/utils_children.h"

#include "engine/engine.h"
#include "foundation/util.h"

#include <algorithm>
#include <stdexcept>

namespace foundation::Utils {

namespace {

void AppendDescendants(const engine::GameObject& obj, std::vector<engine::GameObject*>& result) {
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        engine::GameObject* child = obj.Child(i);
        if (child->IsAlive()) {
            result.push_back(child);
            AppendDescendants(*child, result);
        }
    }
}

void AddByName(engine::GameObject& obj, const std::optional<std::string_view>& prefix, ObjectsByName& map,
               const engine::GameObject& root) {
    const std::string& name = obj.Name();
    if (!prefix || name.starts_with(*prefix)) {
        // emplace leaves an existing entry alone and reports false. Objects added before the throw
        // stay in the caller's map.
        if (!map.emplace(name, &obj).second) {
            throw std::invalid_argument("[Utils] GetAllObjectsInTransform: two objects named \"" + name + "\" in \"" +
                                        root.Name() + "\"");
        }
    }
    // Children are visited even when obj itself failed the prefix test, so with "_" an "_icon"
    // below "panel" is still found.
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        engine::GameObject* child = obj.Child(i);
        if (child->IsAlive()) {
            AddByName(*child, prefix, map, root);
        }
    }
}

} // namespace

std::vector<engine::GameObject*>& GetAllObjectsInTransformList(engine::GameObject& transform,
                                                               std::vector<engine::GameObject*>& result) {
    AppendDescendants(transform, result);
    return result;
}

std::vector<engine::GameObject*> GetAllObjectsInTransformList(engine::GameObject& transform) {
    std::vector<engine::GameObject*> result;
    AppendDescendants(transform, result);
    return result;
}

ObjectsByName& GetAllObjectsInTransform(engine::GameObject& transform, std::optional<std::string_view> prefix,
                                        ObjectsByName& content_dictionary) {
    AddByName(transform, prefix, content_dictionary, transform);
    return content_dictionary;
}

ObjectsByName GetAllObjectsInTransform(engine::GameObject& transform, std::optional<std::string_view> prefix) {
    ObjectsByName map;
    AddByName(transform, prefix, map, transform);
    return map;
}

void RemoveAllChilds(engine::GameObject& parent) {
    engine::Engine& engine = parent.GetEngine();
    while (parent.ChildCount() > 0) {
        engine::GameObject& child = *parent.Child(0);
        // Destroyed before it leaves, so that leaving an inactive parent does not enable it on the way out.
        engine.Destroy(child);
        // Leaving the parent is what shrinks ChildCount and ends the loop. If the child cannot
        // leave, it would stay at index 0 and the loop would repeat forever, hence the return.
        if (!child.SetParent(nullptr, false)) {
            engine.LogError("[Utils] RemoveAllChilds: \"" + child.Name() + "\" could not leave \"" + parent.Name() +
                            "\"");
            return;
        }
    }
}

void RemoveAllChilds(engine::Transform& parent) {
    RemoveAllChilds(parent.Owner());
}

void ClearChildren(engine::GameObject& transform, const std::vector<engine::GameObject*>& exclusions) {
    engine::Engine& engine = transform.GetEngine();
    // Children already destroyed are not in this list, so they are not destroyed a second time.
    for (engine::GameObject* child : Util::GetChildren(transform)) {
        if (std::find(exclusions.begin(), exclusions.end(), child) == exclusions.end()) {
            engine.Destroy(*child);
        }
    }
}

} // namespace foundation::Utils
