/*
 * Tracks the enabled canvases, resolves nested ones to their root or sorting canvas, and fits root
 * canvases to the device screen. OnEnable and OnDisable maintain the registry; ForceUpdateCanvases
 * walks it and runs UpdateRootLayout on the active roots. That layout takes its scale factor from
 * an enabled CanvasScaler, if there is one, then writes the RectTransform and the transform. The
 * registry and the epoch are shared by the whole process, so canvases are filtered by engine
 * before layout.
 */
#include "engine/widgets/canvas.h"

#include "engine/engine.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/rect_transform.h"

#include <cmath>

namespace engine {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Goes up whenever a canvas is enabled or disabled, so a caller can compare epochs to notice that
// the set may have changed.
uint64_t s_epoch = 1;

// The layout divides the screen size by the factor, so 0, negative, infinite and NaN values are
// all turned down.
bool UsableFactor(float factor) {
    return factor > 0.0f && std::isfinite(factor);
}

// Gives 0 for a parent scaled to 0, where a plain division would put infinity or NaN into the
// local scale.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

} // namespace

void Canvas::SetScaleFactor(float factor) {
    if (!UsableFactor(factor)) {
        GetEngine().LogWarning("[Canvas] scale factor " + std::to_string(factor) + " refused on \"" + Name() + "\"");
        return;
    }
    m_scale_factor = factor;
}

const std::vector<Canvas*>& Canvas::EnabledCanvases() {
    return Registry();
}

uint64_t Canvas::Epoch() {
    return s_epoch;
}

void Canvas::OnEnable() {
    auto& registry = Registry();
    // The slot is remembered so that OnDisable can remove the canvas without a search.
    m_registry_index = registry.size();
    registry.push_back(this);
    m_registered = true;
    ++s_epoch;
    if (IsRootCanvas()) {
        UpdateRootLayout();
    }
}

void Canvas::OnDisable() {
    if (m_registered) {
        auto& registry = Registry();
        // The last canvas fills the freed slot and learns its new index: removing A from [A, B, C]
        // leaves [C, B]. The registry therefore does not keep the order of enabling. If this
        // canvas is itself the last, the writes change nothing.
        Canvas* last = registry.back();
        registry[m_registry_index] = last;
        last->m_registry_index = m_registry_index;
        registry.pop_back();
        m_registered = false;
    }
    ++s_epoch;
}

Canvas* Canvas::ParentCanvas() const {
    // The search starts above this object, so a canvas is never its own parent. Disabled canvases
    // are passed over, so one nested under them can still count as a root.
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent()) {
        Canvas* canvas = o->GetComponent<Canvas>();
        if (canvas && canvas->IsEnabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* canvas = this;
    while (Canvas* parent = canvas->ParentCanvas()) {
        canvas = parent;
    }
    return *canvas;
}

const Canvas& Canvas::RootCanvas() const {
    return const_cast<Canvas*>(this)->RootCanvas();
}

const Canvas& Canvas::SortingCanvas() const {
    const Canvas* canvas = this;
    // Stops at the nearest canvas that overrides sorting, which may be this one, or else at the
    // root.
    while (!canvas->m_override_sorting) {
        const Canvas* parent = canvas->ParentCanvas();
        if (!parent) {
            break;
        }
        canvas = parent;
    }
    return *canvas;
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    if (root.m_render_mode != CanvasRenderMode::WorldSpace) {
        return nullptr;
    }
    // The root's camera is used, so one set on a nested canvas has no effect here.
    if (Camera* camera = root.WorldCamera()) {
        return camera;
    }
    return Camera::Main();
}

void Canvas::ForceUpdateCanvases(Engine& engine) {
    // Copied: laying a canvas out may add its RectTransform, which may enable nothing but is user code.
    // A buffer kept between frames (taken out while in use, should a layout run this again).
    static thread_local std::vector<Handle<Canvas>> kept;
    std::vector<Handle<Canvas>> canvases;
    // Leaves kept empty while this call runs, so a nested call fills a buffer of its own.
    canvases.swap(kept);
    canvases.clear();
    for (Canvas* canvas : Registry()) {
        if (&canvas->GetEngine() == &engine) {
            canvases.emplace_back(canvas);
        }
    }
    for (const auto& handle : canvases) {
        Canvas* canvas = handle.Get();
        // Tested at its turn because the layout of an earlier canvas may have destroyed, disabled
        // or reparented this one.
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            canvas->UpdateRootLayout();
        }
    }
    canvases.clear();
    // Keeps the larger of the two buffers, as a nested call may already have put one back.
    if (canvases.capacity() > kept.capacity()) {
        kept.swap(canvases);
    }
}

CanvasScaler* Canvas::Scaler() {
    if (CanvasScaler* kept = m_scaler.Get(); kept != nullptr) {
        return kept;
    }
    // The last search found none: only a scaler made since can be on the object now. (When the one found is gone,
    // the object may hold another, and the search runs.)
    if (m_scaler_absent && m_scalers_made == CanvasScaler::MadeCount()) {
        return nullptr;
    }
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    m_scaler = scaler;
    m_scaler_absent = scaler == nullptr;
    m_scalers_made = CanvasScaler::MadeCount();
    return scaler;
}

RectTransform& Canvas::Rect() {
    if (RectTransform* kept = m_rect.Get(); kept != nullptr) {
        return *kept;
    }
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        rect = &GetGameObject().AddComponent<RectTransform>();
    }
    m_rect = rect;
    return *rect;
}

void Canvas::UpdateRootLayout() {
    // A world-space canvas keeps the size and placement the game gave it.
    if (m_render_mode == CanvasRenderMode::WorldSpace) {
        return;
    }
    const DeviceInfo& device = GetEngine().Device();
    const Vector2 screen{static_cast<float>(device.screen_width), static_cast<float>(device.screen_height)};
    if (const CanvasScaler* scaler = Scaler(); scaler && scaler->IsEnabled()) {
        const float factor = scaler->ScaleFactorFor(screen);
        // An unusable factor from the scaler is ignored and the previous one stays.
        if (UsableFactor(factor)) {
            m_scale_factor = factor;
        }
    }
    RectTransform* rect = &Rect();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: a screen 1080 wide at factor 2 gives 540, which the scale set
    // below brings back to 1080 pixels.
    rect->SetSizeDelta(screen / m_scale_factor);

    // Written only when they differ: a write marks every box under the canvas as moved for the raycast's cache,
    // and this runs every frame.
    Transform& transform = GetTransform();
    const Vector3 position{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (!(transform.Position() == position)) {
        transform.SetPosition(position);
    }
    if (!(transform.Rotation() == Quaternion::Identity())) {
        transform.SetRotation(Quaternion::Identity());
    }
    const Transform* parent = transform.Parent();
    const Vector3 parent_scale = parent ? parent->LossyScale() : Vector3::One();
    // Cancels the parent's scale so that the canvas ends up at the scale factor itself: factor 2
    // under a parent scaled by 0.5 needs a local scale of 4.
    const Vector3 scale{SafeDivide(m_scale_factor, parent_scale.x), SafeDivide(m_scale_factor, parent_scale.y),
                        SafeDivide(m_scale_factor, parent_scale.z)};
    if (!(transform.LocalScale() == scale)) {
        transform.SetLocalScale(scale);
    }
    rect->ForceUpdate();
}

} // namespace engine
