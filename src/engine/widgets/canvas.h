#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/camera.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class CanvasScaler;
class RectTransform;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Engine;

// The root of a UI tree: how it is placed and in which order it is drawn.
//
// A root canvas (no enabled canvas above it) in a screen-space mode lays its tree out in screen pixels: its
// RectTransform covers the screen (engine.Device() size divided by the scale factor), its pivot sits at the
// screen's centre and its scale is the scale factor, so world x/y under it are pixels from the lower-left
// corner. The camera-space mode is laid out the same way (nothing is rendered, so the camera only matters to a
// world-space canvas, whose points reach the screen through its world camera, or the main camera). A
// CanvasScaler on a root canvas sets its scale factor. ForceUpdateCanvases applies all that; the event system
// runs it every frame before it reads the pointer, and enabling a root canvas runs it for that canvas.
//
// Sorting: a root canvas and a nested one with override sorting use their own sorting layer and order; any
// other nested canvas draws with the canvas above it.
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

    // The nearest enabled canvas above this one, or null for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    // The canvas whose sorting layer and order this one draws with.
    const Canvas& SortingCanvas() const;
    // The camera that maps this canvas's world points to the screen: null for the screen-space modes (world
    // x/y are pixels), else the world camera or the main camera.
    Camera* EventCamera() const;

    // Applies the scalers and the screen size to every enabled root canvas of the engine.
    static void ForceUpdateCanvases(Engine& engine);
    // Every enabled canvas on an active object, of every engine.
    static const std::vector<Canvas*>& EnabledCanvases();
    // Changes whenever a canvas is enabled or disabled.
    static uint64_t Epoch();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateRootLayout();
    // The scaler and rect of this canvas's object, found once and looked up again only when gone: the root layout
    // runs on every frame and every pointer event.
    CanvasScaler* Scaler();
    RectTransform& Rect();

    CanvasRenderMode m_render_mode = CanvasRenderMode::ScreenSpaceOverlay;
    Handle<Camera> m_world_camera;
    Handle<CanvasScaler> m_scaler;
    // Whether the last search found no scaler, and when it ran (CanvasScaler::MadeCount).
    uint64_t m_scalers_made = 0;
    bool m_scaler_absent = false;
    Handle<RectTransform> m_rect;
    std::string m_sorting_layer_name = "Default";
    int m_sorting_order = 0;
    bool m_override_sorting = false;
    float m_scale_factor = 1.0f;
    size_t m_registry_index = 0;
    bool m_registered = false;
};

} // namespace engine
