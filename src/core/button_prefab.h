/*
 * Names the standard button kinds and gives each a printable name for messages.
 */
#pragma once

#include <array>
#include <string_view>

namespace core {

// The kinds of standard buttons.
enum class ButtonPrefab {
    GreenSquareButtonWithText = 0,
    GreenSquareButtonWithIconAndText = 1,
    RedSquareButtonWithText = 2,
    RedSquareButtonWithIconAndText = 3,
};

// Kept by hand: a new enumerator must be added here, with the array size raised, and in the switch
// below.
inline constexpr std::array<ButtonPrefab, 4> ALL_BUTTON_PREFABS = {
    ButtonPrefab::GreenSquareButtonWithText, ButtonPrefab::GreenSquareButtonWithIconAndText,
    ButtonPrefab::RedSquareButtonWithText, ButtonPrefab::RedSquareButtonWithIconAndText};

constexpr std::string_view ButtonPrefabName(ButtonPrefab kind) {
    switch (kind) {
    case ButtonPrefab::GreenSquareButtonWithText:
        return "GreenSquareButtonWithText";
    case ButtonPrefab::GreenSquareButtonWithIconAndText:
        return "GreenSquareButtonWithIconAndText";
    case ButtonPrefab::RedSquareButtonWithText:
        return "RedSquareButtonWithText";
    case ButtonPrefab::RedSquareButtonWithIconAndText:
        return "RedSquareButtonWithIconAndText";
    }
    // Reached only by a value cast from a number outside the enumerators, such as 4.
    return "Unknown";
}

} // namespace core
