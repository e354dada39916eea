/*
 * Draws a camera's finished image through a shader material and, for the lens, sets that material
 * up anew on each render. Start hooks the effect to the camera on its own object, the listener
 * calls the virtual OnRenderImage, and that blits source to destination with the material's name.
 * The material is made on demand and dropped on disable, so property values do not outlive a
 * disable.
 */
#include "ui/lens_effect.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_scaler.h"
#include "engine/widgets/rect_transform.h"
#include "foundation/game_hooks.h"

namespace ui {

UiMaterial& ImageEffect::Material() {
    // Shader is read only here, so a new name takes effect after the current material is dropped.
    if (!m_material) {
        m_material = std::make_unique<UiMaterial>(Shader);
    }
    return *m_material;
}

void ImageEffect::Start() {
    m_camera = GetComponent<engine::Camera>();
    if (engine::Camera* camera = m_camera.Get()) {
        engine::Handle<ImageEffect> self(this);
        m_listener = camera->OnRenderImage().AddListener(
            [self](engine::RenderTexture& source, engine::RenderTexture& destination) {
                // The handle keeps the listener from touching a destroyed effect. The enabled
                // check matters too: without it Material() would build again what OnDisable
                // dropped.
                if (ImageEffect* effect = self.Get(); effect != nullptr && effect->IsActiveAndEnabled()) {
                    effect->OnRenderImage(source, destination);
                }
            });
    }
}

void ImageEffect::OnDestroy() {
    // Zero means that no listener was added.
    if (engine::Camera* camera = m_camera.Get(); camera != nullptr && m_listener != 0) {
        camera->OnRenderImage().RemoveListener(m_listener);
    }
}

void ImageEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    destination.Blit(source, Material().Name());
}

void LensEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    const auto& main_camera = foundation::Hooks().main_camera;
    engine::Camera* camera = main_camera ? main_camera() : engine::Camera::Main();
    UiMaterial& material = Material();
    if (camera != nullptr) {
        const engine::Vector3 viewport = camera->WorldToViewportPoint(GetTransform().Position());
        material.SetFloat("_LensX", viewport.x);
        material.SetFloat("_LensY", viewport.y);
    }
    material.SetFloat("_Power", _power);
    const auto& main_canvas = foundation::Hooks().main_canvas;
    engine::Canvas* canvas = main_canvas ? main_canvas() : nullptr;
    const auto* canvas_rect = canvas != nullptr ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    const auto* scaler = canvas != nullptr ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    const engine::GameObject* parent = GetGameObject().Parent();
    // Dividing by the canvas scale offsets a canvas wider than its reference: width 2160 over 1080
    // gives 2, so a parent scale of 1 and _radius 0.037 send 0.0185. When one of the parts is
    // missing, _Radius is not written.
    if (canvas_rect != nullptr && scaler != nullptr && parent != nullptr && scaler->ReferenceResolution().x != 0.0f) {
        const float canvas_scale = canvas_rect->Width() / scaler->ReferenceResolution().x;
        const float parent_scale = parent->GetTransform().LocalScale().x;
        material.SetFloat("_Radius", canvas_scale != 0.0f ? parent_scale / canvas_scale * _radius : 0.0f);
    }
    const engine::DeviceInfo& device = GetEngine().Device();
    material.SetFloat("_Aspect", device.screen_height != 0 ? static_cast<float>(device.screen_width) /
                                                                 static_cast<float>(device.screen_height)
                                                           : 0.0f);
    destination.Blit(source, material.Name());
}

} // namespace ui
