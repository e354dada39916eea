#pragma once

#include <string>

namespace static_data {

// One problem of the loaded data that would break the game: where it is and what is wrong.
struct StaticDataIssue {
    // Which check found it (StaticDataValidator's rule names).
    std::string Rule;
    std::string Table;
    // The record's id as the file writes it, empty for the table as a whole.
    std::string Record;
    // The field as the file writes it ("aspeed", "upgrade[0].skill.id"), empty for the record as a whole.
    std::string Field;
    std::string Message;
    // The copy of the file the table was read from ("built-in Static/grp_0/units", "downloaded units.json"), empty
    // when it is not known (a table that was not read through the parser).
    std::string File;

    // "[StaticData] units 12 aspeed in built-in Static/grp_0/units: 0 must be above 0".
    std::string ToString() const;
};

} // namespace static_data
