#pragma once

#include "engine/math_types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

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
};

GameHooks& Hooks();

// The localised text, or "@" + key when no localiser is installed.
std::string Localize(std::string_view key, const std::vector<std::string>& parameters = {});

} // namespace foundation
