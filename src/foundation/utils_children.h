#pragma once

#include "engine/game_object.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Listing, finding and removing the objects of a tree. Lists include inactive objects and skip ones already
// destroyed.
namespace foundation::Utils {

// Appends every descendant of transform (not transform itself) depth first, each child before its own children, in
// sibling order, and returns result.
std::vector<engine::GameObject*>& GetAllObjectsInTransformList(engine::GameObject& transform,
                                                               std::vector<engine::GameObject*>& result);
std::vector<engine::GameObject*> GetAllObjectsInTransformList(engine::GameObject& transform);

using ObjectsByName = std::map<std::string, engine::GameObject*, std::less<>>;

// Walks transform and its descendants depth first (transform first) and adds each object whose name starts with
// prefix (every object when prefix is none) under its name. Throws std::invalid_argument, naming it, for a name
// that is already in the map.
ObjectsByName& GetAllObjectsInTransform(engine::GameObject& transform, std::optional<std::string_view> prefix,
                                        ObjectsByName& content_dictionary);
ObjectsByName GetAllObjectsInTransform(engine::GameObject& transform,
                                       std::optional<std::string_view> prefix = std::string_view("_"));

// The first T on obj or its descendants, inactive ones included, whose object is named name; null when none.
template <class T> T* GetChildComponentByName(const engine::GameObject& obj, std::string_view name) {
    for (T* component : obj.GetComponentsInChildren<T>(true)) {
        if (component->GetGameObject().Name() == name) {
            return component;
        }
    }
    return nullptr;
}

// Takes every child out of the parent at once and destroys it, so the child count is 0 when this returns (the
// memory goes at the end of the frame).
void RemoveAllChilds(engine::GameObject& parent);
void RemoveAllChilds(engine::Transform& parent);
// Destroys every direct child that is not in exclusions; the children stay in place until the end of the frame.
void ClearChildren(engine::GameObject& transform, const std::vector<engine::GameObject*>& exclusions);

} // namespace foundation::Utils
