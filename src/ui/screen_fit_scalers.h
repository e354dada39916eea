#pragma once

#include "engine/component.h"
#include "engine/disposable.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/ui/layout_element.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/collider_2d.h"
#include "engine/widgets/rect_transform.h"

#include <string>

namespace ui {

// The three fit rules: cover (keep aspect, expand), contain (keep aspect), stretch. A divisor of 0 gives a scale of
// 0 on that axis, and an aspect ratio of 0.
engine::Vector2 FitScales(float area_width, float area_height, float content_width, float content_height,
                          bool keep_aspect_ratio, bool expand_with_aspect);

// Fits a world picture to the camera's view, centred, once the root exists and again on every screen resize.
class ScaleToFitScreen : public engine::Component {
public:
    bool KeepAspectRatio = true;
    bool ExpandWithAspect = true;
    void SetParts(engine::Transform* target, engine::Collider2D* size_collider, engine::Camera* cam);
    void Fit();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::GameObject> m_target;
    engine::Handle<engine::Collider2D> m_size_collider;
    engine::Handle<engine::Camera> m_cam;
    bool m_last_keep_aspect_ratio = true;
    bool m_last_expand_with_aspect = true;
    engine::Disposable m_init_sub;
    engine::Disposable m_resize_sub;
};

// Fits a world picture to the main camera's view with a border, without moving it.
class ScaleToFitScreenAnyCam : public engine::Component {
public:
    struct ResizeBounds {
        float WidthCollider = 0.0f;
        float HeightCollider = 0.0f;
        float WidthWorldNeed = 0.0f;
        float HeightWorldNeed = 0.0f;
    };

    bool KeepAspectRatio = true;
    bool ExpandWithAspect = true;
    float addBorder = 0.2f;
    void SetParts(engine::Transform* target, engine::Collider2D* size_collider);
    ResizeBounds GetResizeBounds() const;
    void Fit();

protected:
    void Start() override;
    void OnDestroy() override { m_resize_sub.Dispose(); }

private:
    engine::Handle<engine::GameObject> m_target;
    engine::Handle<engine::Collider2D> m_size_collider;
    engine::Disposable m_resize_sub;
};

// Scales its object with the root canvas's height against the scaler's reference height.
class FixedScreenScaler : public engine::Component {
public:
    float NeedScale() const { return m_need_scale; }
    void Compute(bool force = false);

protected:
    void Awake() override;
    void Update() override { Compute(false); }

private:
    engine::Handle<engine::RectTransform> m_canvas_rect;
    engine::Vector2 m_normal_resolution;
    float m_need_scale = 1.0f;
    engine::Vector2 m_previous_size_delta;
};

// Fits a target inside its own rect, keeping the target's proportions, whenever its own rect changes size.
class ContentSizeScaler : public engine::Component {
public:
    engine::Vector2 center{0.5f, 0.5f};
    void Validate(engine::RectTransform* target);
    void Validate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::RectTransform> m_target;
    engine::Handle<engine::RectTransform> m_rect;
    int m_listener = 0;
};

// Copies another camera's zoom every frame.
class OrthographicCamScaler : public engine::Component {
public:
    void SetTargetCam(engine::Camera* target) { m_target_cam = target; }

protected:
    void Start() override { m_cam = GetComponent<engine::Camera>(); }
    void Update() override;

private:
    engine::Handle<engine::Camera> m_cam;
    engine::Handle<engine::Camera> m_target_cam;
};

// A layout element whose preferred size is capped; it can keep out of preferred-size questions (priority -1).
class LayoutElementWithMaxValuesNew : public engine::LayoutElement {
public:
    float maxHeight = 0.0f;
    float maxWidth = 0.0f;
    bool useMaxWidth = false;
    bool useMaxHeight = false;
    bool ignoreOnGettingPreferedSize = false;

    int LayoutPriority() const override;
    float PreferredHeight() const override;
    float PreferredWidth() const override;
};

} // namespace ui
