#pragma once

#include "engine/math_types.h"
#include "engine/ui/raycast_result.h"

#include <span>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Graphic;

// Why a graphic does not take a tap at a point.
enum class RaycastMiss {
    None,             // it takes the tap
    Inactive,         // destroyed, inactive or disabled
    NotRaycastTarget, // raycast_target is off
    NoRectTransform,
    NoCanvas,
    NoRaycaster,    // its canvas has no enabled GraphicRaycaster on the canvas's own object
    BlockedByGroup, // a canvas group above it has blocks-raycasts off
    Outside,        // the point is outside its box
    Masked,         // the point is outside a RectMask above it
};

// The UI raycast: which graphics lie under a screen point. A graphic takes part when it is active and
// enabled, a raycast target, has a RectTransform, is drawn by a canvas with a GraphicRaycaster, and no canvas
// group above it has blocks-raycasts off. Alpha plays no part: a graphic or a canvas group faded to 0 still
// takes taps (and so covers what lies under it) until blocks-raycasts or raycast_target is turned off.
class UiRaycaster {
public:
    // Which hits a top-most query looks at; the others are passed over as if the point went through them.
    class HitFilter {
    public:
        virtual bool Counts(const GameObject& object) const = 0;

    protected:
        ~HitFilter() = default;
    };

    // Every graphic of the engine under the point, top-most first (see RaycastResult). Clears out first.
    static void RaycastAll(Engine& engine, Vector2 screen_point, std::vector<RaycastResult>& out);
    // For each point, the top-most graphic under it that the filter counts (null: none), the first such hit of
    // RaycastAll at that point, found in one pass over the graphics for all the points: the work of carrying the
    // view rays into each object is shared between them, and a graphic is looked at no further once it cannot
    // come in front of what each point already holds. top must have one entry per point.
    static void TopHits(Engine& engine, std::span<const Vector2> points, const HitFilter& filter,
                        std::span<Graphic*> top);
    static RaycastMiss Test(const Graphic& graphic, Vector2 screen_point);
    static const char* Describe(RaycastMiss miss);
};

} // namespace engine
