/*
 * Finds the main camera, converts points between world, viewport and pixel space, and calls the
 * render-image listeners at the end of a frame. Conversions between world and screen go through
 * viewport space: the world side uses the transform and HalfExtentsAt, the screen side only scales
 * by the pixel size. OnEnable registers Render as a stage callback and OnDisable removes it, with
 * m_render_callback holding the id, or 0 when there is none.
 */
#include "engine/widgets/camera.h"

#include "engine/engine.h"

#include <cmath>
#include <numbers>

namespace engine {

Camera* Camera::Main() {
    Engine* engine = Engine::Current();
    if (!engine) {
        return nullptr;
    }
    for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled() && camera->GetGameObject().Tag() == MAIN_CAMERA_TAG) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::SetPixelSize(int width, int height) {
    // Both sizes must stay above 0 because Aspect and ScreenToViewportPoint divide by them.
    if (width <= 0 || height <= 0) {
        GetEngine().LogWarning("[Camera] pixel size " + std::to_string(width) + "x" + std::to_string(height) +
                               " refused on \"" + Name() + "\"");
        return;
    }
    m_pixel_width = width;
    m_pixel_height = height;
}

float Camera::Aspect() const {
    if (m_aspect) {
        return *m_aspect;
    }
    return static_cast<float>(m_pixel_width) / static_cast<float>(m_pixel_height);
}

void Camera::SetAspect(float aspect) {
    // The negated comparison catches NaN too; a refused value keeps the aspect in use.
    if (!(aspect > 0.0f) || !std::isfinite(aspect)) {
        GetEngine().LogWarning("[Camera] aspect " + std::to_string(aspect) + " refused on \"" + Name() + "\"");
        return;
    }
    m_aspect = aspect;
}

Vector2 Camera::HalfExtentsAt(float distance) const {
    // An orthographic view has the same extents at any distance. A perspective one grows with it:
    // 60 degrees at distance 10 gives 10 * tan(30°), about 5.77.
    float half_height = m_orthographic
                            ? m_orthographic_size
                            : distance * std::tan(m_field_of_view * 0.5f * std::numbers::pi_v<float> / 180.0f);
    return {half_height * Aspect(), half_height};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& transform = GetTransform();
    // Undoing the rotation puts the offset on the camera's own axes, so local.z is the distance
    // along the view direction. The transform's scale plays no part.
    Vector3 local = transform.Rotation().Inverse() * (world - transform.Position());
    Vector2 half = HalfExtentsAt(local.z);
    // With a half width of 5, a local x of 2.5 maps to 2.5 / 10 + 0.5 = 0.75. A perspective view
    // has no extent at distance 0, so the point is put at the centre rather than divided by 0.
    float x = half.x != 0.0f ? local.x / (2.0f * half.x) + 0.5f : 0.5f;
    float y = half.y != 0.0f ? local.y / (2.0f * half.y) + 0.5f : 0.5f;
    return {x, y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentsAt(viewport.z);
    // Reverses WorldToViewportPoint: 0.75 with a half width of 5 gives 0.25 * 2 * 5 = 2.5. In
    // perspective, a z of 0 turns every viewport point into the camera's position.
    Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(m_pixel_width), viewport.y * static_cast<float>(m_pixel_height),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(m_pixel_width), screen.y / static_cast<float>(m_pixel_height), screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    m_rendered_frames = 0;
    if (m_render_callback == 0) {
        m_render_callback = GetEngine().AddStageCallback(FrameStage::EndOfFrame, [this] { Render(); });
    }
}

void Camera::OnDisable() {
    if (m_render_callback != 0) {
        GetEngine().RemoveStageCallback(m_render_callback);
        m_render_callback = 0;
    }
}

void Camera::Render() {
    // Counted before the listener test, so the number goes up even when nobody listens.
    ++m_rendered_frames;
    if (m_on_render_image.ListenerCount() == 0) {
        return;
    }
    // Copied on each call so that listeners see the latest SetPixelSize.
    m_source.width = m_pixel_width;
    m_source.height = m_pixel_height;
    m_on_render_image.Invoke(m_source, m_destination);
}

} // namespace engine
