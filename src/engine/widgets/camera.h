#pragma once

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/widgets/callback_list.h"
#include "engine/widgets/render_texture.h"

#include <optional>

namespace engine {

// A view of the world: where it looks from (its transform) and how world points map to the
// screen. It looks along its local +z. Screen points are in pixels from the lower-left corner of
// its pixel area, with z the distance in front of the camera; viewport points are the same in
// 0..1.
class Camera : public Component {
public:
    static constexpr int DEFAULT_PIXEL_WIDTH = 1080;
    static constexpr int DEFAULT_PIXEL_HEIGHT = 1920;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    // The first active and enabled camera whose object is tagged "MainCamera" in the current
    // engine; null when there is none.
    static Camera* Main();

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    // Half the height of the view in world units.
    float OrthographicSize() const { return m_orthographic_size; }
    void SetOrthographicSize(float size) { m_orthographic_size = size; }
    // Vertical, in degrees, for a perspective camera.
    float FieldOfView() const { return m_field_of_view; }
    void SetFieldOfView(float degrees) { m_field_of_view = degrees; }
    float NearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float FarClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    engine::Color BackgroundColor() const { return m_background; }
    void SetBackgroundColor(engine::Color color) { m_background = color; }

    int PixelWidth() const { return m_pixel_width; }
    int PixelHeight() const { return m_pixel_height; }
    // Sizes that are not positive are refused with a warning.
    void SetPixelSize(int width, int height);
    // Width over height: the one set, or else that of the pixel area.
    float Aspect() const;
    void SetAspect(float aspect);
    void ResetAspect() { m_aspect.reset(); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // After each frame (the end-of-frame stage) while the camera is enabled on an active object: the image it
    // rendered and the one to show, for full-screen effects that copy one into the other.
    CallbackList<RenderTexture&, RenderTexture&>& OnRenderImage() { return m_on_render_image; }
    // How many frames it has rendered since it was enabled.
    int RenderedFrames() const { return m_rendered_frames; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Render();
    // Half the view's width and height at that distance in front of the camera.
    Vector2 HalfExtentsAt(float distance) const;

    bool m_orthographic = true;
    float m_orthographic_size = 5.0f;
    float m_field_of_view = 60.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    engine::Color m_background = engine::Color::Black();
    int m_pixel_width = DEFAULT_PIXEL_WIDTH;
    int m_pixel_height = DEFAULT_PIXEL_HEIGHT;
    std::optional<float> m_aspect;
    CallbackList<RenderTexture&, RenderTexture&> m_on_render_image;
    RenderTexture m_source;
    RenderTexture m_destination;
    int m_render_callback = 0;
    int m_rendered_frames = 0;
};

} // namespace engine
