#pragma once

#include "ui/window_template_source.h"

namespace engine {
class Engine;
}

namespace ui {

// Window templates registered with Engine::RegisterTemplate, instantiated by path.
class EngineWindowTemplates final : public WindowTemplateSource {
public:
    explicit EngineWindowTemplates(engine::Engine& engine) : m_engine(engine) {}

    bool Exists(std::string_view path) const override;
    engine::GameObject* Create(std::string_view path, engine::GameObject& parent) override;

private:
    engine::Engine& m_engine;
};

} // namespace ui
