#pragma once

#include "engine/math_types.h"
#include "engine/observable.h"
#include "engine/promise.h"
#include "foundation/font_material.h"
#include "foundation/look_material.h"
#include "foundation/sprite_mask_interaction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class Canvas;
class Component;
class GameObject;
class RectTransform;
class RichText;
class SpriteRenderer;
} // namespace engine

namespace foundation {

class TextGradientEffect;

// Services of higher layers that the shared helpers call. The root object installs them at
// start-up; until then (and in tests that leave them empty) each helper falls back to a
// neutral answer documented where it is used.
struct GameHooks {
    // The current language's text for a key with "@1".."@n" parameters.
    std::function<std::string(std::string_view key, const std::vector<std::string>& parameters)> localize;
    // Whether the current language has a text for the key; false when empty.
    std::function<bool(std::string_view key)> has_localize;
    // How much of an item the player owns; empty, or no answer, while there is no player data (counts
    // then show as affordable).
    std::function<std::optional<std::int64_t>(int item_id)> user_item_amount;
    // The template colour of counts the player cannot afford; pure red when empty.
    std::function<engine::Color()> text_red_color;
    // The screen's width and height in pixels; 0 x 0 when empty.
    std::function<engine::Vector2()> screen_size;
    // The game's main camera; engine::Camera::Main() when empty.
    std::function<engine::Camera*()> main_camera;

    // Puts the material on a sprite renderer, image or UI skeleton. Nothing draws here, so the drawing side keeps
    // it; the look helpers log an error and change nothing when it is empty.
    std::function<void(engine::Component& element, LookMaterial material)> set_look_material;
    // Sets how a world sprite meets sprite masks; the helper logs an error when it is empty.
    std::function<void(engine::SpriteRenderer& sprite, SpriteMaskInteraction interaction)> set_mask_interaction;
    // Rebuilds the layout of a rectangle and its children at once; nothing to rebuild when empty.
    std::function<void(engine::RectTransform& rect)> rebuild_layout;

    // Instantiates the shared floating-text template under the parent, sets its fade-in flag and then its text (an
    // empty text keeps the template's own), and returns the new object (null when it could not be made).
    std::function<engine::GameObject*(engine::GameObject& parent, const std::string& text, bool fade_in)>
        make_floating_text;
    // The topmost layer of the heads-up display; null while there is none.
    std::function<engine::GameObject*()> hud_top_layer;
    // The root object's main canvas; null while there is none.
    std::function<engine::Canvas*()> main_canvas;
    // Raised one frame after the screen's size or orientation changed; never raises while empty.
    std::function<engine::Observable<engine::Unit>()> screen_resize;
    // Plays the standard button click of the sound service; silent while empty.
    std::function<void()> play_button_click;

    // Loads a font material by asset path through the assets service, which keeps it cached. Resolves null when the
    // asset did not load.
    std::function<engine::Promise<std::shared_ptr<const FontMaterial>>(const std::string& path)> load_font_material;
    // Makes the material the text's shared font material.
    std::function<void(engine::RichText& text, const std::shared_ptr<const FontMaterial>& material)> set_font_material;
    // Adds the interface framework's text-colouring component to the text's object and returns it (null when it
    // could not be added).
    std::function<TextGradientEffect*(engine::RichText& text)> add_text_gradient;
};

GameHooks& Hooks();

// The localised text, or "@" + key when no localiser is installed.
std::string Localize(std::string_view key, const std::vector<std::string>& parameters = {});

} // namespace foundation
