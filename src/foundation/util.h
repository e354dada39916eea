#pragma once

#include <cstdint>
#include <string>

namespace foundation {

class Util {
public:
    Util() = delete;

    // Thousands grouped by commas whatever the device's culture: 12500 -> "12,500".
    static std::string FormatLikeMoney(std::int32_t amount);
};

} // namespace foundation
