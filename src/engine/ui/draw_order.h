#pragma once

#include <vector>

namespace engine {

class Canvas;
class GameObject;

// Where a UI element comes in the drawing order: elements draw by sorting layer, then sorting order (of the
// canvas they draw with, Canvas::SortingCanvas), then hierarchy order (depth-first: a parent before its
// children, earlier siblings and roots before later ones).
struct DrawKey {
    int sorting_layer = 0;
    int sorting_order = 0;
    std::vector<int> path;
};

class DrawOrder {
public:
    // The key of an object drawn by that canvas (its nearest enabled canvas).
    static DrawKey KeyOf(const GameObject& object, const Canvas& canvas);
    // The root's index among the scene roots, then the sibling index at each level down to the object.
    static std::vector<int> HierarchyPath(const GameObject& object);
    // The same into path, reusing its storage.
    static void HierarchyPath(const GameObject& object, std::vector<int>& path);
    // Whether a draws before (under) b.
    static bool DrawsBefore(const DrawKey& a, const DrawKey& b);
};

} // namespace engine
