#pragma once

#include "engine/game_object.h"
#include "engine/math_types.h"

#include <string>

namespace engine {
class Image;
class RectTransform;
class RichText;
} // namespace engine

namespace ui {
class ButtonText;
}

namespace hud::widgets {

// The pieces the code-built battle HUD is made of; sizes and positions in the canvas's pixels, from the parent's
// centre.

// The object's rect (added when missing) of that size at that place.
engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 size, engine::Vector2 position = {});
// A child with a rect.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                          engine::Vector2 position = {});
// A child picture that takes taps.
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                       engine::Vector2 position = {});
// A child label that lets taps through.
engine::RichText& Label(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                        engine::Vector2 position = {});
// A button of class T (a ui::ButtonText) on a new child: its picture, the engine button, the label "Text" and, with
// second_line, "Text2" under it.
template <class T>
T& TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
              bool second_line = false);
// The same for a button class already added: wires the picture, engine button and labels of the object.
void WireTextButton(engine::GameObject& object, ui::ButtonText& button, engine::Vector2 size, bool second_line);

template <class T>
T& TextButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
              bool second_line) {
    engine::GameObject& object = Child(parent, name, size, position);
    T& button = object.template AddComponent<T>();
    WireTextButton(object, button, size, second_line);
    return button;
}

} // namespace hud::widgets

namespace ui {
class BasicButton;
}

namespace hud::widgets {

// A plain button on a new child: its picture, the engine button and a ui::BasicButton.
ui::BasicButton& PlainButton(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                             engine::Vector2 position = {});

} // namespace hud::widgets

namespace hud::widgets {

// The object's rect (added when missing) over its whole parent.
engine::RectTransform& Fill(engine::GameObject& object);

} // namespace hud::widgets
