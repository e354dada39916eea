#pragma once

#include <string_view>
#include <vector>

namespace foundation {

// The currency that each region's culture writes prices in: its local symbol (UTF-8, as stores show it)
// and its ISO code. A fixed table shipped with the game, so the result is the same on every device.
class RegionCurrencies {
public:
    RegionCurrencies() = delete;

    struct Entry {
        std::string_view region;
        std::string_view symbol;
        std::string_view iso_code;
    };

    static const std::vector<Entry>& All();
};

} // namespace foundation
