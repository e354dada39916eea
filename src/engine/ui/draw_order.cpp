/*
 * Builds the key that places a UI element in the drawing order, with layer and order from its
 * sorting canvas and the path from its own place in the hierarchy, and compares two such keys
 * field by field.
 */
#include "engine/ui/draw_order.h"

#include "engine/game_object.h"
#include "engine/ui/sorting_layers.h"
#include "engine/widgets/canvas.h"

#include <algorithm>

namespace engine {

DrawKey DrawOrder::KeyOf(const GameObject& object, const Canvas& canvas) {
    const Canvas& sorting = canvas.SortingCanvas();
    return {SortingLayers::IndexOf(sorting.SortingLayerName()), sorting.SortingOrder(), HierarchyPath(object)};
}

std::vector<int> DrawOrder::HierarchyPath(const GameObject& object) {
    std::vector<int> path;
    HierarchyPath(object, path);
    return path;
}

void DrawOrder::HierarchyPath(const GameObject& object, std::vector<int>& path) {
    path.clear();
    for (const GameObject* o = &object; o; o = o->Parent()) {
        path.push_back(o->SiblingIndex());
    }
    // The walk climbs from the object, so indices 2, 0, 1 from the root down are collected as 1,
    // 0, 2 and must be turned round to compare root first.
    std::reverse(path.begin(), path.end());
}

bool DrawOrder::DrawsBefore(const DrawKey& a, const DrawKey& b) {
    if (a.sorting_layer != b.sorting_layer) {
        return a.sorting_layer < b.sorting_layer;
    }
    if (a.sorting_order != b.sorting_order) {
        return a.sorting_order < b.sorting_order;
    }
    // A parent's path is a prefix of its children's and sorts first.
    return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
}

} // namespace engine
