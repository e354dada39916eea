#include "engine/ui/ui_raycaster.h"

#include "engine/engine.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/sorting_layers.h"
#include "engine/ui/ui_geometry.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/graphic_raycaster.h"
#include "engine/widgets/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace engine {

namespace {

bool HasRaycaster(const Canvas& canvas) {
    const GraphicRaycaster* raycaster = canvas.GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->IsEnabled();
}

bool Inside(const RectTransform& rect, const Canvas* canvas, Vector2 point) {
    return UiGeometry::ContainsScreenPoint(rect, canvas, point);
}

// PlanePoint's bound for a ray beside the plane.
constexpr float PLANE_EPSILON = 1e-6f;

// The view rays of one or more points carried into each object's space, kept per object for one raycast: siblings
// share their parents' steps, and each object's slot holds the rays of every point, carried by one visit. Open
// addressing over object addresses; cleared by bumping a generation.
class RayMemo {
public:
    void Begin(std::span<const Vector2> points) {
        m_points = points;
        ++m_generation;
        m_used = 0;
        m_rays.clear();
    }

    // The offset in Rays() of the object's rays, one per point.
    size_t Into(const GameObject& object, const Camera* camera) {
        Slot* slot = Find(&object, camera);
        if (slot->generation == m_generation) {
            return slot->offset;
        }
        const GameObject* parent = object.Parent();
        const size_t outer = parent ? Into(*parent, camera) : SIZE_MAX;
        const size_t offset = m_rays.size();
        const Transform& transform = object.GetTransform();
        for (size_t i = 0; i < m_points.size(); ++i) {
            const UiGeometry::Ray in_parent =
                outer == SIZE_MAX ? UiGeometry::ScreenRay(camera, m_points[i]) : m_rays[outer + i];
            m_rays.push_back(UiGeometry::IntoLocal(transform, in_parent));
        }
        // The recursion may have grown the table.
        slot = Find(&object, camera);
        *slot = {&object, camera, m_generation, offset};
        ++m_used;
        return offset;
    }

    const UiGeometry::Ray* Rays(size_t offset) const { return m_rays.data() + offset; }

    // Where each point's ray meets the object's plane, into out, one per point. The object's own rays are not
    // kept, only its parents': a graphic is mostly a leaf, and a table of a few parents stays in the cache where
    // one of every graphic would not.
    void LeafPlanePoints(const GameObject& object, const Camera* camera, std::optional<Vector2>* out) {
        const GameObject* parent = object.Parent();
        const UiGeometry::Ray* outer = parent ? Rays(Into(*parent, camera)) : nullptr;
        const Transform& transform = object.GetTransform();
        // Most boxes are only moved: IntoLocal's steps for that, with its checks made once for all the points.
        if (outer && transform.LocalRotation() == Quaternion::Identity() && transform.LocalScale() == Vector3::One()) {
            const Vector3 position = transform.LocalPosition();
            for (size_t i = 0; i < m_points.size(); ++i) {
                const UiGeometry::Ray& in = outer[i];
                // A ray straight along z (a screen without a camera, or a camera looking straight at the canvas)
                // meets the plane at its origin: PlanePoint's result without its division.
                if (!in.folded && in.direction.x == 0.0f && in.direction.y == 0.0f &&
                    std::fabs(in.direction.z) > PLANE_EPSILON) {
                    out[i] = Vector2{in.origin.x - position.x, in.origin.y - position.y};
                } else {
                    out[i] = UiGeometry::PlanePoint(in.folded ? in : UiGeometry::Ray{in.origin - position, in.direction, false});
                }
            }
            return;
        }
        for (size_t i = 0; i < m_points.size(); ++i) {
            out[i] = UiGeometry::PlanePoint(
                UiGeometry::IntoLocal(transform, outer ? outer[i] : UiGeometry::ScreenRay(camera, m_points[i])));
        }
    }

private:
    struct Slot {
        const GameObject* object = nullptr;
        const Camera* camera = nullptr;
        uint64_t generation = 0;
        size_t offset = 0;
    };

    Slot* Find(const GameObject* object, const Camera* camera) {
        if ((m_used + 1) * 2 > m_slots.size()) {
            Grow();
        }
        const size_t mask = m_slots.size() - 1;
        size_t i = (reinterpret_cast<uintptr_t>(object) >> 4) & mask;
        for (;;) {
            Slot& slot = m_slots[i];
            if (slot.generation != m_generation || (slot.object == object && slot.camera == camera)) {
                return &slot;
            }
            i = (i + 1) & mask;
        }
    }

    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        m_used = 0;
        for (const Slot& slot : old) {
            if (slot.generation == m_generation) {
                *Find(slot.object, slot.camera) = slot;
                ++m_used;
            }
        }
    }

    std::vector<Slot> m_slots;
    std::vector<UiGeometry::Ray> m_rays;
    size_t m_used = 0;
    uint64_t m_generation = 0;
    std::span<const Vector2> m_points;
};

constexpr size_t SMALL_SORT = 32;

bool Masked(const GameObject& object, Vector2 point) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->IsEnabled()) {
            continue;
        }
        const RectTransform* rect = o->GetComponent<RectTransform>();
        const Canvas* canvas = UiGeometry::CanvasOf(*o);
        if (rect && !mask->ContainsScreenPoint(*rect, canvas, point)) {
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

// A canvas as the top-most query sees it: whether it takes taps and where it sorts.
struct SortedCanvasInfo {
    const Canvas* canvas = nullptr;
    bool has_raycaster = false;
    const Camera* camera = nullptr;
    int sorting_layer = 0;
    int sorting_order = 0;
};

// The entry of a graphic's canvas in infos, made by make on its first sight. Graphics come grouped by canvas more
// often than not, so the entry at last, the previous graphic's, is tried first.
template <typename Info, typename Make>
const Info& CanvasEntry(std::vector<Info>& infos, size_t& last, const Canvas* canvas, Make make) {
    if (last >= infos.size() || infos[last].canvas != canvas) {
        auto it = std::find_if(infos.begin(), infos.end(), [canvas](const Info& i) { return i.canvas == canvas; });
        if (it == infos.end()) {
            infos.push_back(make());
            it = infos.end() - 1;
        }
        last = static_cast<size_t>(it - infos.begin());
    }
    return infos[last];
}

// What one point of a top-most query holds so far.
struct TopHit {
    Graphic* graphic = nullptr;
    int sorting_layer = 0;
    int sorting_order = 0;
    std::vector<int> draw_path;
};

// Whether a graphic sorted at (layer, order) may still come in front of the hit: a tie leaves it to the draw paths.
bool MayBeInFront(const TopHit& hit, int layer, int order) {
    if (!hit.graphic) {
        return true;
    }
    if (layer != hit.sorting_layer) {
        return layer > hit.sorting_layer;
    }
    return order >= hit.sorting_order;
}

struct Candidate {
    Graphic* graphic;
    Canvas* canvas;
};

} // namespace

void UiRaycaster::RaycastAll(Engine& engine, Vector2 screen_point, std::vector<RaycastResult>& out) {
    // The results already in out are written over, so their draw paths keep their storage.
    size_t used = 0;
    static std::vector<CanvasInfo> infos;
    static std::vector<Candidate> candidates;
    static RayMemo rays;
    infos.clear();
    candidates.clear();
    rays.Begin(std::span(&screen_point, 1));
    const RectTransform::RefreshBatch batch;
    size_t last = 0;
    for (Graphic* graphic : Graphic::EnabledGraphics()) {
        if (!graphic->RaycastTarget() || &graphic->GetGameObject().GetEngine() != &engine) {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        Canvas* canvas = rect ? graphic->GetCanvas() : nullptr;
        if (!canvas) {
            continue;
        }
        const CanvasInfo& info = CanvasEntry(infos, last, canvas, [canvas] {
            return CanvasInfo{canvas, HasRaycaster(*canvas), canvas->EventCamera()};
        });
        if (!info.has_raycaster) {
            continue;
        }
        rect->ForceUpdate();
        const std::optional<Vector2> local =
            UiGeometry::PlanePoint(rays.Rays(rays.Into(rect->GetGameObject(), info.camera))[0]);
        if (local && rect->Rect().Contains(*local)) {
            candidates.push_back({graphic, canvas});
        }
    }
    for (const Candidate& candidate : candidates) {
        GameObject& object = candidate.graphic->GetGameObject();
        if (!CanvasGroup::BlocksRaycastsAt(object) || Masked(object, screen_point)) {
            continue;
        }
        if (used == out.size()) {
            out.emplace_back();
        }
        RaycastResult& result = out[used++];
        std::vector<int> path = std::move(result.draw_path);
        result = RaycastResult{};
        const Canvas& sorting = candidate.canvas->SortingCanvas();
        result.game_object = &object;
        result.graphic = candidate.graphic;
        result.canvas = candidate.canvas;
        result.sorting_layer = SortingLayers::IndexOf(sorting.SortingLayerName());
        result.sorting_order = sorting.SortingOrder();
        DrawOrder::HierarchyPath(object, path);
        result.draw_path = std::move(path);
        result.screen_position = screen_point;
    }
    out.resize(used);
    auto in_front = [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sorting_layer != b.sorting_layer) {
            return a.sorting_layer > b.sorting_layer;
        }
        if (a.sorting_order != b.sorting_order) {
            return a.sorting_order > b.sorting_order;
        }
        return std::lexicographical_compare(b.draw_path.begin(), b.draw_path.end(), a.draw_path.begin(),
                                            a.draw_path.end());
    };
    // A tap hits a handful of graphics: a stable insertion sort needs no buffer, unlike std::stable_sort.
    if (out.size() <= SMALL_SORT) {
        for (size_t i = 1; i < out.size(); ++i) {
            for (size_t j = i; j > 0 && in_front(out[j], out[j - 1]); --j) {
                std::swap(out[j], out[j - 1]);
            }
        }
    } else {
        std::stable_sort(out.begin(), out.end(), in_front);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].index = static_cast<int>(i);
    }
}

void UiRaycaster::TopHits(Engine& engine, std::span<const Vector2> points, const HitFilter& filter,
                          std::span<Graphic*> top) {
    static std::vector<SortedCanvasInfo> infos;
    static std::vector<TopHit> hits;
    static std::vector<int> path;
    static RayMemo rays;
    static std::vector<std::optional<Vector2>> local;
    infos.clear();
    if (hits.size() < points.size()) {
        hits.resize(points.size());
        local.resize(points.size());
    }
    for (size_t i = 0; i < points.size(); ++i) {
        hits[i].graphic = nullptr;
    }
    rays.Begin(points);
    const RectTransform::RefreshBatch batch;
    size_t last = 0;
    for (Graphic* graphic : Graphic::EnabledGraphics()) {
        if (!graphic->RaycastTarget() || &graphic->GetGameObject().GetEngine() != &engine) {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        Canvas* canvas = rect ? graphic->GetCanvas() : nullptr;
        if (!canvas) {
            continue;
        }
        const SortedCanvasInfo& info = CanvasEntry(infos, last, canvas, [canvas] {
            const Canvas& sorting = canvas->SortingCanvas();
            return SortedCanvasInfo{canvas, HasRaycaster(*canvas), canvas->EventCamera(),
                                    SortingLayers::IndexOf(sorting.SortingLayerName()), sorting.SortingOrder()};
        });
        if (!info.has_raycaster) {
            continue;
        }
        bool wanted = false;
        for (size_t i = 0; i < points.size() && !wanted; ++i) {
            wanted = MayBeInFront(hits[i], info.sorting_layer, info.sorting_order);
        }
        if (!wanted) {
            continue;
        }
        rect->ForceUpdate();
        GameObject& object = graphic->GetGameObject();
        rays.LeafPlanePoints(object, info.camera, local.data());
        const engine::Rect box = rect->Rect();
        // Checked once per graphic, on its first hit: -1 not yet, 0 passed over, 1 counts.
        int counts = -1;
        bool have_path = false;
        for (size_t i = 0; i < points.size(); ++i) {
            TopHit& hit = hits[i];
            if (!MayBeInFront(hit, info.sorting_layer, info.sorting_order)) {
                continue;
            }
            const std::optional<Vector2>& at = local[i];
            if (!at || !box.Contains(*at)) {
                continue;
            }
            if (counts < 0) {
                counts = filter.Counts(object) && CanvasGroup::BlocksRaycastsAt(object) ? 1 : 0;
            }
            if (counts == 0 || Masked(object, points[i])) {
                continue;
            }
            const bool tie =
                hit.graphic && info.sorting_layer == hit.sorting_layer && info.sorting_order == hit.sorting_order;
            if (tie || !have_path) {
                if (!have_path) {
                    DrawOrder::HierarchyPath(object, path);
                    have_path = true;
                }
                // Later in drawing order comes in front; an equal path keeps the earlier graphic, as a stable sort.
                if (tie && !std::lexicographical_compare(hit.draw_path.begin(), hit.draw_path.end(), path.begin(),
                                                         path.end())) {
                    continue;
                }
            }
            hit.graphic = graphic;
            hit.sorting_layer = info.sorting_layer;
            hit.sorting_order = info.sorting_order;
            hit.draw_path.assign(path.begin(), path.end());
        }
    }
    for (size_t i = 0; i < points.size() && i < top.size(); ++i) {
        top[i] = hits[i].graphic;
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
    if (!Inside(*rect, canvas, screen_point)) {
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
