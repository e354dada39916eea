#pragma once

#include "engine/engine.h"
#include "engine/math_types.h"
#include "ui/windows_holder.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class RichText;
} // namespace engine

namespace windows {

// The shapes the code-built window templates are made of.
namespace frames {

engine::RectTransform& AddRect(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position = {});
// Stretches the rect over its parent.
void Fill(engine::RectTransform& rect);
// A child with a rect and an image.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position = {});
// A child label that lets taps through.
engine::RichText& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position = {});

// A window's root over the whole screen with its canvas group, a dimmed "Shade" under everything and the "Content"
// panel in the middle.
struct Popup {
    engine::GameObject* shade = nullptr;
    engine::GameObject* content = nullptr;
};
Popup MakePopup(engine::GameObject& root, engine::Vector2 content_size);

// Registers the builder at the window class's path, unless the class has no path or the engine has a template
// there already.
template <class T> void RegisterWindowTemplate(engine::Engine& engine, std::function<void(engine::GameObject&)> build) {
    const std::optional<std::string> path = ui::WindowsHolder::TryGetPath<T>();
    if (!path || engine.HasTemplate(*path)) {
        return;
    }
    engine.RegisterTemplate(*path, std::move(build));
}

} // namespace frames

} // namespace windows
