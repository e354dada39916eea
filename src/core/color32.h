#pragma once

#include "engine/math_types.h"

#include <cstdint>

namespace core {

// A colour of four bytes, as art tools write them.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr engine::Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    constexpr bool operator==(const Color32&) const = default;
};

} // namespace core
