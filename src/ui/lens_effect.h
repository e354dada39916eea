#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/widgets/camera.h"
#include "engine/widgets/render_texture.h"
#include "ui/ui_material.h"

#include <memory>
#include <string>

namespace ui {

// A full-screen camera effect: holds its shader and makes a private material from it on first use, dropped when
// the effect is disabled. Subclasses set the material's properties and copy the camera's image through it.
class ImageEffect : public engine::Component {
public:
    std::string Shader;
    UiMaterial& Material();
    bool HasMaterial() const { return m_material != nullptr; }
    engine::Camera* GetCamera() const { return m_camera.Get(); }

protected:
    void Start() override;
    void OnDisable() override { m_material.reset(); }
    void OnDestroy() override;
    // After the camera rendered a frame.
    virtual void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination);

private:
    std::unique_ptr<UiMaterial> m_material;
    engine::Handle<engine::Camera> m_camera;
    int m_listener = 0;
};

// A circular lens at the screen position of its object, sized with its parent's scale.
class LensEffect : public ImageEffect {
public:
    float _power = 0.5f;
    float _radius = 0.037f;

protected:
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

} // namespace ui
