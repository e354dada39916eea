#include "engine/ui/ui_raycaster.h"

#include "engine/engine.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>

namespace engine {

namespace {

bool HasRaycaster(const Canvas& canvas) {
    const GraphicRaycaster* raycaster = canvas.GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->IsEnabled();
}

bool Inside(const RectTransform& rect, const Camera* camera, Vector2 point) {
    const std::optional<Vector2> local = UiGeometry::ScreenToLocalPointThrough(rect, camera, point);
    return local && rect.Rect().Contains(*local);
}

bool Masked(const GameObject& object, Vector2 point) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->IsEnabled()) {
            continue;
        }
        const RectTransform* rect = o->GetComponent<RectTransform>();
        const Canvas* canvas = UiGeometry::CanvasOf(*o);
        if (rect && !Inside(*rect, canvas ? canvas->EventCamera() : nullptr, point)) {
            return true;
        }
    }
    return false;
}

struct CanvasInfo {
    const Canvas* canvas = nullptr;
    bool has_raycaster = false;
    const Camera* camera = nullptr;
};

struct Candidate {
    Graphic* graphic;
    Canvas* canvas;
};

} // namespace

void UiRaycaster::RaycastAll(Engine& engine, Vector2 screen_point, std::vector<RaycastResult>& out) {
    out.clear();
    static std::vector<CanvasInfo> infos;
    static std::vector<Candidate> candidates;
    infos.clear();
    candidates.clear();
    // Graphics come grouped by canvas more often than not, so the last canvas looked at is tried first.
    size_t last = 0;
    for (Graphic* graphic : Graphic::EnabledGraphics()) {
        if (!graphic->RaycastTarget() || &graphic->GetEngine() != &engine) {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        Canvas* canvas = rect ? graphic->GetCanvas() : nullptr;
        if (!canvas) {
            continue;
        }
        if (last >= infos.size() || infos[last].canvas != canvas) {
            auto it =
                std::find_if(infos.begin(), infos.end(), [canvas](const CanvasInfo& i) { return i.canvas == canvas; });
            if (it == infos.end()) {
                infos.push_back({canvas, HasRaycaster(*canvas), canvas->EventCamera()});
                it = infos.end() - 1;
            }
            last = static_cast<size_t>(it - infos.begin());
        }
        if (infos[last].has_raycaster && Inside(*rect, infos[last].camera, screen_point)) {
            candidates.push_back({graphic, canvas});
        }
    }
    for (const Candidate& candidate : candidates) {
        GameObject& object = candidate.graphic->GetGameObject();
        if (!CanvasGroup::BlocksRaycastsAt(object) || Masked(object, screen_point)) {
            continue;
        }
        DrawKey key = DrawOrder::KeyOf(object, *candidate.canvas);
        RaycastResult result;
        result.game_object = &object;
        result.graphic = candidate.graphic;
        result.canvas = candidate.canvas;
        result.sorting_layer = key.sorting_layer;
        result.sorting_order = key.sorting_order;
        result.draw_path = std::move(key.path);
        result.screen_position = screen_point;
        out.push_back(std::move(result));
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sorting_layer != b.sorting_layer) {
            return a.sorting_layer > b.sorting_layer;
        }
        if (a.sorting_order != b.sorting_order) {
            return a.sorting_order > b.sorting_order;
        }
        return std::lexicographical_compare(b.draw_path.begin(), b.draw_path.end(), a.draw_path.begin(),
                                            a.draw_path.end());
    });
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].index = static_cast<int>(i);
    }
}

RaycastMiss UiRaycaster::Test(const Graphic& graphic, Vector2 screen_point) {
    if (!graphic.IsAlive() || !graphic.IsActiveAndEnabled()) {
        return RaycastMiss::Inactive;
    }
    if (!graphic.RaycastTarget()) {
        return RaycastMiss::NotRaycastTarget;
    }
    const RectTransform* rect = graphic.GetRectTransform();
    if (!rect) {
        return RaycastMiss::NoRectTransform;
    }
    const Canvas* canvas = graphic.GetCanvas();
    if (!canvas) {
        return RaycastMiss::NoCanvas;
    }
    if (!HasRaycaster(*canvas)) {
        return RaycastMiss::NoRaycaster;
    }
    if (!CanvasGroup::BlocksRaycastsAt(graphic.GetGameObject())) {
        return RaycastMiss::BlockedByGroup;
    }
    if (!Inside(*rect, canvas->EventCamera(), screen_point)) {
        return RaycastMiss::Outside;
    }
    if (Masked(graphic.GetGameObject(), screen_point)) {
        return RaycastMiss::Masked;
    }
    return RaycastMiss::None;
}

const char* UiRaycaster::Describe(RaycastMiss miss) {
    switch (miss) {
    case RaycastMiss::None:
        return "takes the tap";
    case RaycastMiss::Inactive:
        return "is inactive or disabled";
    case RaycastMiss::NotRaycastTarget:
        return "is not a raycast target";
    case RaycastMiss::NoRectTransform:
        return "has no RectTransform";
    case RaycastMiss::NoCanvas:
        return "is under no enabled canvas";
    case RaycastMiss::NoRaycaster:
        return "is drawn by a canvas without an enabled GraphicRaycaster";
    case RaycastMiss::BlockedByGroup:
        return "is under a canvas group with blocks-raycasts off";
    case RaycastMiss::Outside:
        return "does not contain the point";
    case RaycastMiss::Masked:
        return "is clipped away by a RectMask at the point";
    }
    return "?";
}

} // namespace engine
