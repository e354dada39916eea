/*
 * Sizes world pictures, canvas objects and a camera to the space they have, mostly by dividing an
 * area's size by a content's size. The two world scalers measure their collider without the
 * target's current scale, pass that and the camera's view to FitScales, and write the result back
 * as the local scale, so fitting again does not compound. The canvas scalers work from rect sizes
 * instead, one polled each frame and one driven by its rect's dimension event. Parts are held as
 * handles and looked up at each use, because they can be destroyed in between.
 */
#include "ui/screen_fit_scalers.h"

#include "core/game_logger.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "foundation/game_hooks.h"
#include "ui/observable_utils.h"

#include <fmt/format.h>

namespace ui {

namespace {

float Ratio(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}

engine::Camera* MainCamera() {
    // A hook that is set replaces Camera::Main() entirely, so a null from the hook is passed on as
    // no camera.
    const auto& hook = foundation::Hooks().main_camera;
    return hook ? hook() : engine::Camera::Main();
}

engine::Disposable SubscribeResize(std::function<void()> fit) {
    const auto& hook = foundation::Hooks().screen_resize;
    // Without the hook nothing will call fit; the caller still gets an empty Disposable to hold.
    if (!hook) {
        return engine::Disposable();
    }
    return hook().Subscribe([fit = std::move(fit)](const engine::Unit&) { fit(); });
}

engine::Vector2 ScreenSize() {
    engine::Engine* engine = engine::Engine::Current();
    // Zero size without an engine. ScaleToFitScreen::Fit divides by it through Ratio and gets a
    // view width of 0.
    if (engine == nullptr) {
        return {};
    }
    return {static_cast<float>(engine->Device().screen_width), static_cast<float>(engine->Device().screen_height)};
}

// The collider's world size without the target's own scale.
engine::Vector2 ContentSize(const engine::Collider2D& collider, const engine::GameObject& target) {
    // World bounds already contain the local scale that is about to be replaced, so it is divided
    // out: a collider 6 wide at local scale 2 counts as 3. A parent's scale stays in the size, as
    // it must, because the result is written as a local scale.
    const engine::Vector3 size = collider.Bounds().size;
    const engine::Vector3 scale = target.GetTransform().LocalScale();
    return {Ratio(size.x, scale.x), Ratio(size.y, scale.y)};
}

} // namespace

// For an area of 16 x 9 and content of 4 x 3 the axis scales are 4 and 3, and stretching returns
// both. The area's aspect of 1.78 is above the content's 1.33, so expanding takes 4 and gives 16 x
// 12, which covers the area, while containing takes 3 and gives 12 x 9, which stays inside it.
engine::Vector2 FitScales(float area_width, float area_height, float content_width, float content_height,
                          bool keep_aspect_ratio, bool expand_with_aspect) {
    const float by_width = Ratio(area_width, content_width);
    const float by_height = Ratio(area_height, content_height);
    if (!keep_aspect_ratio) {
        return {by_width, by_height};
    }
    const float area_aspect = Ratio(area_width, area_height);
    const float content_aspect = Ratio(content_width, content_height);
    float scale = 0.0f;
    if (expand_with_aspect) {
        scale = area_aspect >= content_aspect ? by_width : by_height;
    } else {
        scale = area_aspect < content_aspect ? by_width : by_height;
    }
    return {scale, scale};
}

// --- ScaleToFitScreen ---

void ScaleToFitScreen::SetParts(engine::Transform* target, engine::Collider2D* size_collider, engine::Camera* cam) {
    m_target = target != nullptr ? &target->Owner() : nullptr;
    m_size_collider = size_collider;
    // A null camera is allowed: Fit then asks MainCamera() on each call and so follows a change of
    // main camera.
    m_cam = cam;
}

void ScaleToFitScreen::Awake() {
    m_last_keep_aspect_ratio = KeepAspectRatio;
    m_last_expand_with_aspect = ExpandWithAspect;
    // The callbacks hold a handle instead of this, so one that runs after the component is gone
    // finds null and does nothing.
    engine::Handle<ScaleToFitScreen> self(this);
    m_init_sub = ObservableUtils::DoOnceWhenPredicateTrue(
        [] { return static_cast<bool>(foundation::Hooks().screen_resize); },
        [self] {
            ScaleToFitScreen* scaler = self.Get();
            if (scaler == nullptr) {
                return;
            }
            // The predicate has just seen the hook, so this subscription is a real one. The direct
            // Fit() after it is needed because the picture would otherwise wait for the first
            // resize.
            scaler->m_resize_sub = SubscribeResize([self] {
                if (ScaleToFitScreen* alive = self.Get()) {
                    alive->Fit();
                }
            });
            scaler->Fit();
        });
}

void ScaleToFitScreen::OnDestroy() {
    // The first may still be waiting for the hook, and the second exists only once the hook has
    // come, so both are disposed of.
    m_init_sub.Dispose();
    m_resize_sub.Dispose();
}

void ScaleToFitScreen::Fit() {
    engine::Camera* camera = m_cam ? m_cam.Get() : MainCamera();
    engine::GameObject* target = m_target.Get();
    engine::Collider2D* collider = m_size_collider.Get();
    if (camera == nullptr || target == nullptr || collider == nullptr) {
        return;
    }
    engine::Vector3 centre = camera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f});
    // The converted point has a z that depends on the camera; the picture belongs on the plane z =
    // 0.
    centre.z = 0.0f;
    target->GetTransform().SetPosition(centre);
    const engine::Vector2 content = ContentSize(*collider, *target);
    const engine::Vector2 screen = ScreenSize();
    // The orthographic size is half the view's height: size 5 on a 1920 x 1080 screen gives a view
    // 10 high and 10 / 1080 * 1920 = 17.78 wide.
    const float view_height = 2.0f * camera->OrthographicSize();
    const float view_width = Ratio(view_height, screen.y) * screen.x;
    const engine::Vector2 scale =
        FitScales(view_width, view_height, content.x, content.y, KeepAspectRatio, ExpandWithAspect);
    target->GetTransform().SetLocalScale({scale.x, scale.y, 1.0f});
}

// --- ScaleToFitScreenAnyCam ---

void ScaleToFitScreenAnyCam::SetParts(engine::Transform* target, engine::Collider2D* size_collider) {
    m_target = target != nullptr ? &target->Owner() : nullptr;
    m_size_collider = size_collider;
}

void ScaleToFitScreenAnyCam::Start() {
    // The first fit needs no hook, but the subscription is tried only once, here, so the hook has
    // to be set by now for resizes to be followed.
    Fit();
    engine::Handle<ScaleToFitScreenAnyCam> self(this);
    m_resize_sub = SubscribeResize([self] {
        if (ScaleToFitScreenAnyCam* alive = self.Get()) {
            alive->Fit();
        }
    });
}

ScaleToFitScreenAnyCam::ResizeBounds ScaleToFitScreenAnyCam::GetResizeBounds() const {
    ResizeBounds bounds;
    engine::Camera* camera = MainCamera();
    engine::GameObject* target = m_target.Get();
    engine::Collider2D* collider = m_size_collider.Get();
    if (camera == nullptr || target == nullptr || collider == nullptr) {
        // All four sizes are still 0 here, so a caller never sees a half-filled result.
        return bounds;
    }
    const engine::Vector2 content = ContentSize(*collider, *target);
    bounds.WidthCollider = content.x;
    bounds.HeightCollider = content.y;
    const engine::Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 10.0f});
    const engine::Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 10.0f});
    // The border is added once to the whole width and height, so 0.2 leaves 0.1 on each side of a
    // centred picture: a view 10 high asks for 10.2.
    bounds.WidthWorldNeed = high.x - low.x + addBorder;
    bounds.HeightWorldNeed = high.y - low.y + addBorder;
    return bounds;
}

void ScaleToFitScreenAnyCam::Fit() {
    engine::GameObject* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    const ResizeBounds b = GetResizeBounds();
    const engine::Vector2 scale = FitScales(b.WidthWorldNeed, b.HeightWorldNeed, b.WidthCollider, b.HeightCollider,
                                            KeepAspectRatio, ExpandWithAspect);
    // camAspect is worked out from the sizes with the border, so it can differ from the camera's
    // own aspect: 17.98 / 10.2 is 1.76 where the view has 1.78.
    core::GameLogger::debug(fmt::format("ScaleToFit {0} resized, size collider: {1} {2}\n", target->Name(),
                                        b.WidthCollider, b.HeightCollider) +
                            fmt::format("sizeTargetWorld: {0} {1}\n", b.WidthWorldNeed, b.HeightWorldNeed) +
                            fmt::format("scaleFactor: {0}, camAspect: {1}", scale.x,
                                        Ratio(b.WidthWorldNeed, b.HeightWorldNeed)));
    target->GetTransform().SetLocalScale({scale.x, scale.y, 1.0f});
}

// --- FixedScreenScaler ---

void FixedScreenScaler::Awake() {
    if (engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true)) {
        // The nearest canvas may be nested, so both the size and the reference resolution are
        // taken from the root.
        engine::Canvas& root = canvas->RootCanvas();
        m_canvas_rect = root.GetComponent<engine::RectTransform>();
        if (const auto* scaler = root.GetComponent<engine::CanvasScaler>()) {
            m_normal_resolution = scaler->ReferenceResolution();
        }
    }
    Compute(false);
}

void FixedScreenScaler::Compute(bool force) {
    engine::RectTransform* rect = m_canvas_rect.Get();
    if (rect == nullptr) {
        return;
    }
    const engine::Vector2 size = rect->Size();
    const engine::Vector2 d = size - m_previous_size_delta;
    // This compares a squared length, so a change below 0.00001 units counts as none and the call
    // from Update normally ends here. With force the scale is written again even if the size is
    // the same.
    if (!force && d.x * d.x + d.y * d.y < 1e-10f) {
        return;
    }
    m_previous_size_delta = size;
    // Height alone decides: a canvas 1440 high against a reference of 1080 gives 1.333. A change
    // of width passes the check above but leads to the same scale.
    m_need_scale = Ratio(size.y, m_normal_resolution.y);
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale({m_need_scale, m_need_scale, transform.LocalScale().z});
}

// --- ContentSizeScaler ---

void ContentSizeScaler::Awake() {
    m_rect = GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = m_rect.Get()) {
        engine::Handle<ContentSizeScaler> self(this);
        m_listener = rect->OnDimensionsChanged().AddListener([self] {
            if (ContentSizeScaler* scaler = self.Get()) {
                scaler->Validate();
            }
        });
    }
}

void ContentSizeScaler::OnDestroy() {
    // 0 stands for no listener, as when Awake found no rect.
    if (engine::RectTransform* rect = m_rect.Get(); rect != nullptr && m_listener != 0) {
        rect->OnDimensionsChanged().RemoveListener(m_listener);
    }
}

void ContentSizeScaler::Validate(engine::RectTransform* target) {
    // The target is kept for later size changes of the own rect; passing null stops the fitting.
    m_target = target;
    Validate();
}

void ContentSizeScaler::Validate() {
    engine::RectTransform* target = m_target.Get();
    if (target == nullptr) {
        return;
    }
    // A caller may pass a target before Awake has looked up the rect.
    if (!m_rect) {
        m_rect = GetComponent<engine::RectTransform>();
    }
    engine::RectTransform* own = m_rect.Get();
    if (own == nullptr) {
        return;
    }
    // The anchors are brought to one point before the size is read, so the target no longer
    // stretches with its parent and the ratio comes from its own size.
    target->SetAnchorMin(center);
    target->SetAnchorMax(center);
    target->SetPivot(center);
    const engine::Vector2 size = target->Size();
    // Guards the divisions by size.y and r below. The anchors and pivot have already been changed
    // by then.
    if (size.x == 0.0f || size.y == 0.0f) {
        return;
    }
    // Full height is tried first, and full width if that comes out too wide. In an own rect of 400
    // x 200, a 100 x 100 target becomes 200 x 200; a 300 x 100 target has r = 3, would need 600 x
    // 200, and becomes 400 x 133.3.
    const float r = size.x / size.y;
    engine::Vector2 fitted{own->Height() * r, own->Height()};
    if (fitted.x > own->Width()) {
        fitted = {own->Width(), own->Width() / r};
    }
    target->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, fitted.x);
    target->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, fitted.y);
}

// --- OrthographicCamScaler ---

void OrthographicCamScaler::Update() {
    engine::Camera* cam = m_cam.Get();
    engine::Camera* target = m_target_cam.Get();
    if (cam != nullptr && target != nullptr) {
        cam->SetOrthographicSize(target->OrthographicSize());
    }
}

// --- LayoutElementWithMaxValuesNew ---

int LayoutElementWithMaxValuesNew::LayoutPriority() const {
    return ignoreOnGettingPreferedSize ? -1 : engine::LayoutElement::LayoutPriority();
}

float LayoutElementWithMaxValuesNew::PreferredHeight() const {
    const float base = engine::LayoutElement::PreferredHeight();
    // A negative base, such as -1, also gives maxHeight. PreferredWidth has no such case and
    // passes a negative base through.
    if (useMaxHeight && (base > maxHeight || base < 0.0f)) {
        return maxHeight;
    }
    return base;
}

float LayoutElementWithMaxValuesNew::PreferredWidth() const {
    const float base = engine::LayoutElement::PreferredWidth();
    if (useMaxWidth && base > maxWidth) {
        return maxWidth;
    }
    return base;
}

} // namespace ui
