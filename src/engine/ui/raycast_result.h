#pragma once

#include "engine/game_object.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"

#include <vector>

namespace engine {

// One UI element under a screen point. Results come top-most first: by sorting layer (higher first), then
// sorting order (higher first), then hierarchy drawing order (later first: children over their parents,
// later siblings over earlier ones, later roots over earlier roots).
struct RaycastResult {
    Handle<engine::GameObject> game_object;
    Handle<engine::Graphic> graphic;
    // The canvas that draws the graphic (its nearest enabled canvas).
    Handle<engine::Canvas> canvas;
    // Index of the drawing canvas's sorting layer in SortingLayers, and its sorting order.
    int sorting_layer = 0;
    int sorting_order = 0;
    // The object's place in the hierarchy: its root's index, then the sibling index at each level down.
    std::vector<int> draw_path;
    Vector2 screen_position;
    // Place in the sorted list, 0 for the top-most.
    int index = 0;

    engine::GameObject* Object() const { return game_object.Get(); }
    bool IsValid() const { return game_object.Get() != nullptr; }
};

} // namespace engine
