#pragma once

#include "ui/window_template_source.h"

namespace core {
class AssetsManager;
}

namespace ui {

// Window templates through the game's assets service: what the root object plugs into the window service.
class AssetsWindowTemplates final : public WindowTemplateSource {
public:
    explicit AssetsWindowTemplates(core::AssetsManager& assets) : m_assets(assets) {}

    bool Exists(std::string_view path) const override;
    engine::GameObject* Create(std::string_view path, engine::GameObject& parent) override;

private:
    core::AssetsManager& m_assets;
};

} // namespace ui
