/*
 * Holds a fixed table of currency codes with their symbols and looks rows up by code. The table is
 * built at the first call of Info and lives until the program ends, so the reference from Info and
 * the pointers from Find stay valid without being owned by the caller.
 */
#include "foundation/currencies.h"

#include <algorithm>

namespace foundation {

const std::vector<Currencies::Row>& Currencies::Info() {
    // Symbols are not unique, so a row can be identified only by its code: the bare dollar sign
    // stands for USD, ARS and CLP, and "kr" for SEK, ISK and NOK. The RUB symbol is Latin p and y
    // followed by one Cyrillic letter, so it does not equal the same word typed wholly in
    // Cyrillic.
    static const std::vector<Row> rows = {
        {"USD", "&#36;", true},      {"SGD", "S&#36;", true},   {"RON", "LEU", false},
        {"EUR", "&#8364;", true},    {"TRY", "TL", false},      {"SEK", "kr", false},
        {"ZAR", "R", true},          {"BHD", "BHD", false},     {"CHF", "Fr.", false},
        {"NIO", "C&#36;", true},     {"JPY", "&#165;", true},   {"ISK", "kr", false},
        {"TWD", "NT&#36;", true},    {"NZD", "NZ&#36;", true},  {"CZK", "K&#269;", true},
        {"AUD", "A&#36;", true},     {"THB", "THB", false},     {"BOB", "Bs.", true},
        {"BRL", "R&#36;", true},     {"MXN", "MX&#36;", true},  {"ILS", "ILS", false},
        {"JOD", "JOD", false},       {"HNL", "L", true},        {"MOP", "MOP&#36;", true},
        {"COP", "COL&#36;", true},   {"UYU", "&#36;U", true},   {"CRC", "CRC", false},
        {"DKK", "kr.", false},       {"QAR", "QAR", false},     {"PYG", "PYG", false},
        {"EGP", "E&#163;", true},    {"CAD", "CA&#36;", true},  {"LVL", "Ls", true},
        {"INR", "&#8377;", true},    {"LTL", "Lt", false},      {"KRW", "KRW", false},
        {"GTQ", "Q", true},          {"AED", "AED", false},     {"VEF", "Bs.F.", true},
        {"SAR", "SAR", false},       {"NOK", "kr", false},      {"UAH", "&#8372;", true},
        {"DOP", "RD&#36;", true},    {"CNY", "&#165;", true},   {"BGN", "&#1083;&#1074;", false},
        {"ARS", "&#36;", true},      {"PLN", "z&#322;", false}, {"GBP", "&#163;", true},
        {"PEN", "S/", true},         {"PHP", "PHP", false},     {"VND", "VND", false},
        {"RUB", "py&#1073;", false}, {"RSD", "RSD", false},     {"HUF", "Ft", false},
        {"MYR", "RM", true},         {"CLP", "&#36;", true},    {"HRK", "kn", false},
        {"IDR", "Rp", true},         {"HKD", "HK&#36;", true},
    };
    return rows;
}

const Currencies::Row* Currencies::Find(std::string_view code) {
    const auto& rows = Info();
    // Exact, case-sensitive comparison: "usd" finds nothing.
    const auto it = std::find_if(rows.begin(), rows.end(), [code](const Row& row) { return row.code == code; });
    return it == rows.end() ? nullptr : &*it;
}

} // namespace foundation
