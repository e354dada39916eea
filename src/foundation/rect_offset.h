#pragma once

namespace foundation {

// Insets of a rectangle's four sides, in whole pixels (padding and borders of layouts).
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr bool operator==(const RectOffset&) const = default;
};

} // namespace foundation
