#pragma once

#include <cstdint>

namespace foundation {

// A colour of four bytes, 0..255 per channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    constexpr bool operator==(const Color32&) const = default;
};

} // namespace foundation
