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

bool UnderMask(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (mask && mask->IsEnabled()) {
            return true;
        }
    }
    return false;
}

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

// A canvas as a raycast sees it: whether it takes taps, its event camera and where it sorts. Read afresh on every
// raycast (a handful per screen), since its camera and sorting have no change stamp.
struct CanvasInfo {
    const Canvas* canvas = nullptr;
    bool has_raycaster = false;
    const Camera* camera = nullptr;
    int sorting_layer = 0;
    int sorting_order = 0;
};

CanvasInfo ReadCanvas(const Canvas& canvas, bool has_raycaster) {
    const Canvas& sorting = canvas.SortingCanvas();
    return CanvasInfo{&canvas, has_raycaster, canvas.EventCamera(), SortingLayers::IndexOf(sorting.SortingLayerName()),
                      sorting.SortingOrder()};
}

// Every raycast target of one engine with its canvas and, where its chain of transforms up to the scene root only
// moves and scales by positive factors, its box on a screen-space canvas in screen pixels: a raycast in which
// nothing moved tests one small array instead of walking the hierarchy. It is current while the transforms, the
// boxes, the canvases and the list of graphics are as they were (their change stamps); any change rebuilds it all.
class TargetCache {
public:
    struct Entry {
        Graphic* graphic;
        Canvas* canvas;
        // Screen-space box; valid when boxed.
        Rect box;
        // Index of its canvas in the cache's list of canvases.
        uint32_t canvas_slot;
        bool boxed;
        // A canvas group above it has blocks-raycasts off.
        bool blocked;
        // An enabled RectMask lies on it or above it: the point is tested against it.
        bool under_mask;
    };

    // Brings the cache up to date for the engine and reads its canvases afresh.
    void Refresh(Engine& engine) {
        const Stamp now = Current(engine);
        const bool rebuilt = !(now == m_stamp);
        if (rebuilt) {
            Rebuild(engine);
            // Taken before the boxes were brought up to date: should that have moved anything, the next raycast
            // rebuilds again rather than trust what it read half-way.
            m_stamp = now;
        }
        bool canvases_changed = rebuilt;
        for (size_t i = 0; i < m_canvas_objects.size(); ++i) {
            const CanvasInfo info = ReadCanvas(*m_canvas_objects[i], m_canvas_raycasters[i]);
            CanvasInfo& kept = m_canvases[i];
            canvases_changed = canvases_changed || info.has_raycaster != kept.has_raycaster || info.camera != kept.camera;
            kept = info;
        }
        if (canvases_changed) {
            CollectBoxes();
        }
    }

    const std::vector<Entry>& Entries() const { return m_entries; }
    const CanvasInfo& CanvasOf(const Entry& entry) const { return m_canvases[entry.canvas_slot]; }

    // Whether every target a raycast tests is tested by its screen box alone (on a canvas seen without a camera, and
    // boxed: the hierarchy keeps it axis-aligned). Then Boxes() holds those boxes in the order of Entries(), and
    // BoxEntries() the index of each one's entry; targets a canvas group blocks are left out. Otherwise the entries
    // are walked one by one.
    bool BoxesOnly() const { return m_boxes_only; }
    const std::vector<Rect>& Boxes() const { return m_boxes; }
    const std::vector<uint32_t>& BoxEntries() const { return m_box_entries; }

private:
    struct Stamp {
        const Engine* engine = nullptr;
        unsigned long long transforms = 0;
        uint64_t boxes = 0;
        uint64_t canvases = 0;
        uint64_t graphics = 0;
        uint64_t groups = 0;
        uint64_t masks = 0;
        uint64_t raycasters = 0;
        bool operator==(const Stamp&) const = default;
    };

    static Stamp Current(Engine& engine) {
        return {&engine, Transform::ChangeCount(), RectTransform::LayoutStamp(), Canvas::Epoch(),
                Graphic::RaycastVersion(), CanvasGroup::RaycastVersion(), RectMask::Version(),
                GraphicRaycaster::Version()};
    }

    void Rebuild(Engine& engine) {
        m_entries.clear();
        m_canvas_objects.clear();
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
            // Graphics come grouped by canvas more often than not: the previous graphic's canvas is tried first.
            if (last >= m_canvas_objects.size() || m_canvas_objects[last] != canvas) {
                auto it = std::find(m_canvas_objects.begin(), m_canvas_objects.end(), canvas);
                if (it == m_canvas_objects.end()) {
                    m_canvas_objects.push_back(canvas);
                    it = m_canvas_objects.end() - 1;
                }
                last = static_cast<size_t>(it - m_canvas_objects.begin());
            }
            rect->ForceUpdate();
            Entry entry{graphic, canvas, Rect{}, static_cast<uint32_t>(last), false, false, false};
            entry.boxed = ScreenBox(*rect, entry.box);
            const GameObject& object = graphic->GetGameObject();
            entry.blocked = !CanvasGroup::BlocksRaycastsAt(object);
            entry.under_mask = UnderMask(object);
            m_entries.push_back(entry);
        }
        m_canvases.resize(m_canvas_objects.size());
        m_canvas_raycasters.clear();
        for (const Canvas* canvas : m_canvas_objects) {
            m_canvas_raycasters.push_back(HasRaycaster(*canvas));
        }
    }

    // The box in screen space when every transform from the box up only moves and scales by positive factors (a
    // screen-space ray then meets the box's plane where its x and y land); false otherwise.
    static bool ScreenBox(const RectTransform& rect, Rect& out) {
        Vector2 scale = Vector2::One();
        Vector2 offset{};
        float depth = 1.0f;
        for (const GameObject* o = &rect.GetGameObject(); o; o = o->Parent()) {
            const Transform& transform = o->GetTransform();
            const Vector3 s = transform.LocalScale();
            if (!(transform.LocalRotation() == Quaternion::Identity()) || !(s.x > 0.0f) || !(s.y > 0.0f) ||
                s.z == 0.0f || !std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) {
                return false;
            }
            const Vector3 p = transform.LocalPosition();
            scale = {scale.x * s.x, scale.y * s.y};
            offset = {p.x + s.x * offset.x, p.y + s.y * offset.y};
            depth *= s.z;
        }
        // The screen ray's direction in the box's space is 1/depth along z; beside the plane it would miss.
        if (!(std::fabs(depth) < 1.0f / PLANE_EPSILON)) {
            return false;
        }
        const Rect local = rect.Rect();
        const Vector2 lo{offset.x + scale.x * local.XMin(), offset.y + scale.y * local.YMin()};
        const Vector2 hi{offset.x + scale.x * local.XMax(), offset.y + scale.y * local.YMax()};
        out = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        return std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.width) && std::isfinite(out.height);
    }

    // The boxes of BoxesOnly, brought up to date after a rebuild or when a canvas's raycaster or camera changed.
    void CollectBoxes() {
        m_boxes.clear();
        m_box_entries.clear();
        m_boxes_only = true;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const Entry& entry = m_entries[i];
            const CanvasInfo& info = m_canvases[entry.canvas_slot];
            if (!info.has_raycaster || entry.blocked) {
                continue;
            }
            if (!entry.boxed || info.camera) {
                m_boxes_only = false;
                break;
            }
            m_boxes.push_back(entry.box);
            m_box_entries.push_back(static_cast<uint32_t>(i));
        }
    }

    Stamp m_stamp;
    std::vector<Rect> m_boxes;
    std::vector<uint32_t> m_box_entries;
    bool m_boxes_only = false;
    std::vector<Entry> m_entries;
    std::vector<Canvas*> m_canvas_objects;
    std::vector<CanvasInfo> m_canvases;
    std::vector<bool> m_canvas_raycasters;
};

TargetCache& Targets() {
    static TargetCache cache;
    return cache;
}

// Every raycast target of the refreshed cache whose canvas takes taps, with the canvas as the raycast sees it, in
// the order of Graphic::EnabledGraphics (the order ties keep).
template <typename Visit>
void ForEachTarget(const TargetCache& cache, Visit visit) {
    for (const TargetCache::Entry& entry : cache.Entries()) {
        const CanvasInfo& info = cache.CanvasOf(entry);
        if (info.has_raycaster) {
            visit(entry, info);
        }
    }
}

// Whether the screen point lands in the graphic's box: the cached screen box where there is one and the canvas is
// seen without a camera, else the view ray carried down the hierarchy.
bool Hits(const TargetCache::Entry& entry, const CanvasInfo& info, RayMemo& rays, Vector2 point) {
    if (entry.boxed && !info.camera) {
        return entry.box.Contains(point);
    }
    const RectTransform& rect = *entry.graphic->GetRectTransform();
    rect.ForceUpdate();
    const std::optional<Vector2> local =
        UiGeometry::PlanePoint(rays.Rays(rays.Into(rect.GetGameObject(), info.camera))[0]);
    return local && rect.Rect().Contains(*local);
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
    int sorting_layer;
    int sorting_order;
    bool under_mask;
};

} // namespace

void UiRaycaster::RaycastAll(Engine& engine, Vector2 screen_point, std::vector<RaycastResult>& out) {
    // The results already in out are written over, so their draw paths keep their storage.
    size_t used = 0;
    static std::vector<Candidate> candidates;
    static RayMemo rays;
    candidates.clear();
    rays.Begin(std::span(&screen_point, 1));
    const RectTransform::RefreshBatch batch;
    TargetCache& cache = Targets();
    cache.Refresh(engine);
    const auto add = [&](const TargetCache::Entry& entry, const CanvasInfo& info) {
        candidates.push_back({entry.graphic, entry.canvas, info.sorting_layer, info.sorting_order, entry.under_mask});
    };
    if (cache.BoxesOnly()) {
        // The common screen: one pass over the boxes, as tight as a bare loop.
        const std::vector<Rect>& boxes = cache.Boxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].Contains(screen_point)) {
                const TargetCache::Entry& entry = cache.Entries()[cache.BoxEntries()[i]];
                add(entry, cache.CanvasOf(entry));
            }
        }
    } else {
        ForEachTarget(cache, [&](const TargetCache::Entry& entry, const CanvasInfo& info) {
            if (!entry.blocked && Hits(entry, info, rays, screen_point)) {
                add(entry, info);
            }
        });
    }
    for (const Candidate& candidate : candidates) {
        GameObject& object = candidate.graphic->GetGameObject();
        if (candidate.under_mask && Masked(object, screen_point)) {
            continue;
        }
        if (used == out.size()) {
            out.emplace_back();
        }
        RaycastResult& result = out[used];
        std::vector<int> path = std::move(result.draw_path);
        result = RaycastResult{};
        result.game_object = &object;
        result.graphic = candidate.graphic;
        result.canvas = candidate.canvas;
        result.sorting_layer = candidate.sorting_layer;
        result.sorting_order = candidate.sorting_order;
        DrawOrder::HierarchyPath(object, path);
        result.draw_path = std::move(path);
        result.screen_position = screen_point;
        // The order found, so that the sort keeps it among equals.
        result.index = static_cast<int>(used);
        ++used;
    }
    out.resize(used);
    // A total order (equals keep the order found), so an unstable sort gives the stable result with no buffer.
    std::sort(out.begin(), out.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sorting_layer != b.sorting_layer) {
            return a.sorting_layer > b.sorting_layer;
        }
        if (a.sorting_order != b.sorting_order) {
            return a.sorting_order > b.sorting_order;
        }
        if (a.draw_path != b.draw_path) {
            return std::lexicographical_compare(b.draw_path.begin(), b.draw_path.end(), a.draw_path.begin(),
                                                a.draw_path.end());
        }
        return a.index < b.index;
    });
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].index = static_cast<int>(i);
    }
}

void UiRaycaster::TopHits(Engine& engine, std::span<const Vector2> points, const HitFilter& filter,
                          std::span<Graphic*> top) {
    static std::vector<TopHit> hits;
    static std::vector<int> path;
    static RayMemo rays;
    static std::vector<std::optional<Vector2>> local;
    if (hits.size() < points.size()) {
        hits.resize(points.size());
        local.resize(points.size());
    }
    for (size_t i = 0; i < points.size(); ++i) {
        hits[i].graphic = nullptr;
    }
    rays.Begin(points);
    const RectTransform::RefreshBatch batch;
    TargetCache& cache = Targets();
    cache.Refresh(engine);
    ForEachTarget(cache, [&](const TargetCache::Entry& entry, const CanvasInfo& info) {
        if (entry.blocked) {
            return;
        }
        bool wanted = false;
        for (size_t i = 0; i < points.size() && !wanted; ++i) {
            wanted = MayBeInFront(hits[i], info.sorting_layer, info.sorting_order);
        }
        if (!wanted) {
            return;
        }
        Graphic* graphic = entry.graphic;
        GameObject& object = graphic->GetGameObject();
        const bool boxed = entry.boxed && !info.camera;
        engine::Rect box = entry.box;
        if (!boxed) {
            const RectTransform& rect = *graphic->GetRectTransform();
            rect.ForceUpdate();
            rays.LeafPlanePoints(object, info.camera, local.data());
            box = rect.Rect();
        }
        // Checked once per graphic, on its first hit: -1 not yet, 0 passed over, 1 counts.
        int counts = -1;
        bool have_path = false;
        for (size_t i = 0; i < points.size(); ++i) {
            TopHit& hit = hits[i];
            if (!MayBeInFront(hit, info.sorting_layer, info.sorting_order)) {
                continue;
            }
            if (boxed) {
                if (!box.Contains(points[i])) {
                    continue;
                }
            } else if (const std::optional<Vector2>& at = local[i]; !at || !box.Contains(*at)) {
                continue;
            }
            if (counts < 0) {
                counts = filter.Counts(object) ? 1 : 0;
            }
            if (counts == 0 || (entry.under_mask && Masked(object, points[i]))) {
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
    });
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
