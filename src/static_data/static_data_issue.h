#pragma once

#include <string>

namespace static_data {

// One problem of the loaded data that would break the game: where it is and what is wrong.
struct StaticDataIssue {
    // Which check found it (StaticDataValidator's rule names).
    std::string Rule;
    std::string Table;
    std::string Record;
    std::string Field;
    std::string Message;

    // "[StaticData] units 12 aspeed: attack speed 0 must be above 0".
    std::string ToString() const;
};

} // namespace static_data
