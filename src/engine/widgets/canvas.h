#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/camera.h"

#include <string>

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree: how it is placed and in which order it is drawn.
class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return m_render_mode; }
    void SetRenderMode(CanvasRenderMode mode) { m_render_mode = mode; }
    // The camera of a camera-space or world-space canvas; reads null once that camera is gone.
    Camera* WorldCamera() const { return m_world_camera.Get(); }
    void SetWorldCamera(Camera* camera) { m_world_camera = camera; }
    const std::string& SortingLayerName() const { return m_sorting_layer_name; }
    void SetSortingLayerName(std::string name) { m_sorting_layer_name = std::move(name); }
    int SortingOrder() const { return m_sorting_order; }
    void SetSortingOrder(int order) { m_sorting_order = order; }
    bool OverrideSorting() const { return m_override_sorting; }
    void SetOverrideSorting(bool override_sorting) { m_override_sorting = override_sorting; }
    float ScaleFactor() const { return m_scale_factor; }
    // A factor that is not positive is refused with a warning.
    void SetScaleFactor(float factor);

private:
    CanvasRenderMode m_render_mode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_world_camera;
    std::string m_sorting_layer_name = "Default";
    int m_sorting_order = 0;
    bool m_override_sorting = false;
    float m_scale_factor = 1.0f;
};

} // namespace engine
