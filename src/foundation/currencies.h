#pragma once

#include <string_view>
#include <vector>

namespace foundation {

// The currency symbols the game writes itself around prices it computes. Characters outside plain ASCII
// stand as numeric references ("&#8364;") so the table stays within what the font atlas can be checked
// against; TextFormatting::AsciiToUnicode turns them into characters.
class Currencies {
public:
    Currencies() = delete;

    struct Row {
        std::string_view code;
        std::string_view symbol;
        bool symbol_first = false;
    };

    // Upper-case code -> symbol, in the table's fixed order.
    static const std::vector<Row>& Info();
    // The row of an upper-case code, or null when the table lacks it.
    static const Row* Find(std::string_view code);
};

} // namespace foundation
