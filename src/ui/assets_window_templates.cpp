/*
 * Checks whether a window template can be loaded and creates objects from templates under a given
 * parent, both synchronously through the assets manager.
 */
#include "ui/assets_window_templates.h"

#include "core/asset_template.h"
#include "core/assets_manager.h"

#include <string>

namespace ui {

bool AssetsWindowTemplates::Exists(std::string_view path) const {
    return m_assets.Loader().LoadSync<core::AssetTemplate>(path) != nullptr;
}

engine::GameObject* AssetsWindowTemplates::Create(std::string_view path, engine::GameObject& parent) {
    return m_assets.CreateSync<engine::GameObject>(std::string(path), &parent);
}

} // namespace ui
