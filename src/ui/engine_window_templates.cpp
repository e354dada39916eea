/*
 * Looks windows up in the engine's templates; Create returns null for an unregistered path,
 * otherwise a new object under the parent.
 */
#include "ui/engine_window_templates.h"

#include "engine/engine.h"

namespace ui {

bool EngineWindowTemplates::Exists(std::string_view path) const {
    return m_engine.HasTemplate(path);
}

engine::GameObject* EngineWindowTemplates::Create(std::string_view path, engine::GameObject& parent) {
    if (!m_engine.HasTemplate(path)) {
        return nullptr;
    }
    return m_engine.Instantiate(path, &parent);
}

} // namespace ui
