#pragma once

#include <string_view>

namespace engine {
class GameObject;
}

namespace ui {

// Where window templates come from: the engine's registered templates by default (EngineWindowTemplates), or the
// assets service once the root object has one.
class WindowTemplateSource {
public:
    virtual ~WindowTemplateSource() = default;
    virtual bool Exists(std::string_view path) const = 0;
    // A new instance under the parent, or null when there is no template at the path.
    virtual engine::GameObject* Create(std::string_view path, engine::GameObject& parent) = 0;
};

} // namespace ui
