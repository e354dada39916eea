#pragma once

#include "engine/math_types.h"

#include <optional>
#include <string_view>

namespace engine {

// Reads an HTML colour: "#" with 3 (RGB), 4 (RGBA), 6 (RRGGBB) or 8 (RRGGBBAA) hexadecimal digits of either case,
// or one of the common colour names ("red", "cyan", "white", ...; case-insensitive). None for anything else,
// including the empty text; a colour without alpha is opaque.
std::optional<Color32> ParseHtmlColor(std::string_view text);

} // namespace engine
