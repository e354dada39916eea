#pragma once

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math_types.h"
#include "ui/windows_holder.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class RichText;
} // namespace engine

namespace ui {
class ButtonText;
}

namespace ui_views {
class PlayerInfoPanel;
}

namespace windows {

// The shapes the code-built window templates are made of.
namespace frames {

engine::RectTransform& AddRect(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position = {});
// Stretches the rect over its parent.
void Fill(engine::RectTransform& rect);
// A child with a rect and an image.
engine::GameObject& Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position = {});
// A child image that lets taps through (a mark or an overlay).
engine::GameObject& Mark(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                         engine::Vector2 position = {});
// A child button "Close" that closes its window.
void CloseButton(engine::GameObject& parent, engine::Vector2 position);
// A child label that lets taps through.
engine::RichText& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position = {});

// The label or the text button at the path under the object; null when there is none.
engine::RichText* LabelAt(const engine::GameObject& object, std::string_view path);
ui::ButtonText* ButtonAt(const engine::GameObject& object, std::string_view path);
// Sets the text of the label at the path, when there is one.
void SetLabelAt(const engine::GameObject& object, std::string_view path, const std::string& text);
// A green standard text button named so under the parent.
ui::ButtonText& TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 position);
// A player's panel named so under the parent: portrait containers "Frame" and "Avatar", labels "Level" and "Nick".
ui_views::PlayerInfoPanel& PlayerPanel(engine::GameObject& parent, const std::string& name, engine::Vector2 position);

// A window's root over the whole screen with its canvas group, a dimmed "Shade" under everything and the "Content"
// panel in the middle.
struct Popup {
    engine::GameObject* shade = nullptr;
    engine::GameObject* content = nullptr;
};
Popup MakePopup(engine::GameObject& root, engine::Vector2 content_size);

// The views of type View on the live siblings of a list's pattern (the copies made beside it), in order.
template <class View> std::vector<View*> CopiesBeside(const View* pattern) {
    std::vector<View*> views;
    const engine::GameObject* parent = pattern != nullptr ? pattern->GetGameObject().Parent() : nullptr;
    for (std::size_t i = 0; parent != nullptr && i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->Child(i);
        if (child->IsAlive() && child != &pattern->GetGameObject()) {
            if (auto* view = child->template GetComponent<View>()) {
                views.push_back(view);
            }
        }
    }
    return views;
}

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
