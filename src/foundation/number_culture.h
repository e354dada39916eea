#pragma once

#include <string>

namespace foundation {

// How numbers are written for one culture: the separators and the decimals of the "F" and "N" patterns.
struct NumberCulture {
    std::string decimal_separator = ".";
    std::string group_separator = ",";
    int decimal_digits = 2;

    // Writes numbers the same on every device: "." for decimals, "," between thousands.
    static NumberCulture Invariant() { return {}; }

    bool operator==(const NumberCulture&) const = default;
};

} // namespace foundation
