#pragma once

#include "engine/component.h"
#include "ui/ui_material.h"

#include <memory>

namespace ui {

// Gives the image on its object a material instance of its own, copied from the shared one, so that animating it
// (a flash) touches this image only. Clones once, when it wakes or on the first Init.
class UiMaterialCloner : public engine::Component {
public:
    // The shared material the clone is copied from; none gives a new empty material.
    void SetSourceMaterial(std::shared_ptr<const UiMaterial> source) { m_source = std::move(source); }
    void Init();
    bool CloneDone() const { return m_clone_done; }
    // The image's own material; null before Init.
    UiMaterial* Material() const { return m_material.get(); }

protected:
    void Awake() override { Init(); }

private:
    std::shared_ptr<const UiMaterial> m_source;
    std::unique_ptr<UiMaterial> m_material;
    bool m_clone_done = false;
};

} // namespace ui
