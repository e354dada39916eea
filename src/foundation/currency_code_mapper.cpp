/*
 * Replaces currency symbols that the font lacks in a price text. On first use StringBySymbol walks
 * the region table, keeps the symbols holding a code point that IsNormalSymbol refuses, and pairs
 * each with a currency code. CheckCurrencies then runs those rows over a copy of the text one
 * after another, and GetSymbol looks up a single row. IsNormalSymbol draws on the character tables
 * here, so widening one of them can also remove rows from the replacement table.
 */
#include "foundation/currency_code_mapper.h"

#include "foundation/region_currencies.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace foundation {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

bool InRanges(char32_t c, const auto& ranges) {
    return std::any_of(std::begin(ranges), std::end(ranges),
                       [c](const Range& r) { return c >= r.first && c <= r.last; });
}

// The first code point of each run of ten decimal digits in the basic multilingual plane.
constexpr char32_t DIGIT_ZEROS[] = {
    0x0030, 0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6, 0x0C66, 0x0CE6, 0x0D66,
    0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090, 0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50,
    0x1BB0, 0x1C40, 0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10,
};

// The ASCII gaps are characters classed as symbols, not punctuation, such as $ and +. The dollar
// sign is accepted through SymbolsInAtlas instead.
constexpr Range PUNCTUATION[] = {
    {0x0021, 0x0023}, {0x0025, 0x002A}, {0x002C, 0x002F}, {0x003A, 0x003B}, {0x003F, 0x0040}, {0x005B, 0x005D},
    {0x005F, 0x005F}, {0x007B, 0x007B}, {0x007D, 0x007D}, {0x00A1, 0x00A1}, {0x00A7, 0x00A7}, {0x00AB, 0x00AB},
    {0x00B6, 0x00B7}, {0x00BB, 0x00BB}, {0x00BF, 0x00BF}, {0x037E, 0x037E}, {0x0387, 0x0387}, {0x055A, 0x055F},
    {0x0589, 0x058A}, {0x05BE, 0x05BE}, {0x05C0, 0x05C0}, {0x05C3, 0x05C3}, {0x05C6, 0x05C6}, {0x05F3, 0x05F4},
    {0x0609, 0x060A}, {0x060C, 0x060D}, {0x061B, 0x061B}, {0x061E, 0x061F}, {0x066A, 0x066D}, {0x06D4, 0x06D4},
    {0x0964, 0x0965}, {0x0970, 0x0970}, {0x0DF4, 0x0DF4}, {0x0E4F, 0x0E4F}, {0x0E5A, 0x0E5B}, {0x1360, 0x1368},
    {0x17D4, 0x17D6}, {0x17D8, 0x17DA}, {0x2010, 0x2027}, {0x2030, 0x2043}, {0x2045, 0x2051}, {0x2053, 0x205E},
    {0x207D, 0x207E}, {0x208D, 0x208E}, {0x3001, 0x3003}, {0x3008, 0x3011}, {0x3014, 0x301F}, {0x3030, 0x3030},
    {0x303D, 0x303D}, {0x30A0, 0x30A0}, {0x30FB, 0x30FB}, {0xFE50, 0xFE52}, {0xFE54, 0xFE61}, {0xFE63, 0xFE63},
    {0xFE68, 0xFE68}, {0xFE6A, 0xFE6B}, {0xFF01, 0xFF03}, {0xFF05, 0xFF0A}, {0xFF0C, 0xFF0F}, {0xFF1A, 0xFF1B},
    {0xFF1F, 0xFF20}, {0xFF3B, 0xFF3D}, {0xFF3F, 0xFF3F}, {0xFF5B, 0xFF5B}, {0xFF5D, 0xFF5D}, {0xFF5F, 0xFF65},
};

// White space and the space, line and paragraph separators.
constexpr Range SPACES[] = {
    {0x0009, 0x000D}, {0x0020, 0x0020}, {0x0085, 0x0085}, {0x00A0, 0x00A0}, {0x1680, 0x1680},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000},
};

// Each listed zero covers itself and the nine code points after it: 0x0660 admits 0x0660 to
// 0x0669.
bool IsDecimalDigit(char32_t c) {
    return std::any_of(std::begin(DIGIT_ZEROS), std::end(DIGIT_ZEROS),
                       [c](char32_t zero) { return c >= zero && c <= zero + 9; });
}

bool AllNormal(std::string_view symbol) {
    const std::u32string code_points = Utf8::Decode(symbol);
    return std::all_of(code_points.begin(), code_points.end(), CurrencyCodeMapper::IsNormalSymbol);
}

// An existing row keeps its place and only its replacement changes, since the order of rows is the
// order of application.
void SetRow(std::vector<std::pair<std::string, std::string>>& rows, std::string symbol, std::string replacement) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == symbol; });
    if (it == rows.end()) {
        rows.emplace_back(std::move(symbol), std::move(replacement));
    } else {
        it->second = std::move(replacement);
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty from would match at every position and the loop would never end.
    if (from.empty()) {
        return;
    }
    // The search resumes after the inserted text, so a replacement that contains from is not
    // expanded again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

// The count 19 is also part of the header's return type; raising it without adding a code point
// would fill the rest with U+0000.
const std::array<char32_t, 19>& CurrencyCodeMapper::SymbolsInAtlas() {
    static constexpr std::array<char32_t, 19> symbols = {
        0x0024, 0x20AC, 0x004B, 0x010D, 0xFFE5, 0x007A, 0x0142, 0x20BD, 0x004C, 0x0065,
        0x006B, 0x00EB, 0x20B4, 0x20B9, 0x0073, 0x006F, 0x006D, 0x00A5, 0x00A3,
    };
    return symbols;
}

const std::vector<std::pair<std::string, std::string>>& CurrencyCodeMapper::StringBySymbol() {
    static const std::vector<std::pair<std::string, std::string>> rows = [] {
        std::vector<std::pair<std::string, std::string>> built;
        for (const auto& entry : RegionCurrencies::All()) {
            // Symbols the font can draw get no row and stay in the text as they are. The hryvnia
            // abbreviation consists of Cyrillic letters that pass this test, which is why it is
            // set by hand after the loop.
            if (AllNormal(entry.symbol)) {
                continue;
            }
            // When regions share a symbol, the first one in the region table decides the code.
            const bool known =
                std::any_of(built.begin(), built.end(), [&](const auto& row) { return row.first == entry.symbol; });
            if (!known) {
                built.emplace_back(std::string(entry.symbol), std::string(entry.iso_code));
            }
        }
        // The Ukrainian abbreviation reads as the hryvnia sign, which the atlas holds.
        SetRow(built, "\u0433\u0440\u043D", "\u20B4");
        SetRow(built, "\u0433\u0440\u043D.", "\u20B4");
        return built;
    }();
    return rows;
}

std::optional<std::string> CurrencyCodeMapper::CheckCurrencies(const std::optional<std::string>& input_string) {
    if (!input_string) {
        return std::nullopt;
    }
    std::string text = *input_string;
    // Each row works on the result of the rows before it, so where one symbol contains another
    // their order matters.
    for (const auto& [symbol, replacement] : StringBySymbol()) {
        ReplaceAll(text, symbol, replacement);
    }
    return text;
}

const std::string& CurrencyCodeMapper::GetSymbol(std::string_view code) {
    const auto& rows = StringBySymbol();
    // Matches the symbol column: the won sign is a key, "KRW" is not.
    const auto it = std::find_if(rows.begin(), rows.end(), [code](const auto& row) { return row.first == code; });
    if (it == rows.end()) {
        throw std::out_of_range(fmt::format("no replacement for the currency symbol \"{}\"", code));
    }
    return it->second;
}

// Accented Latin letters lie outside the ranges; U+010D, U+0142 and U+00EB pass only because the
// atlas lists them.
bool CurrencyCodeMapper::IsNormalSymbol(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x0410 && c <= 0x044F)) {
        return true;
    }
    if (IsDecimalDigit(c) || InRanges(c, PUNCTUATION) || InRanges(c, SPACES)) {
        return true;
    }
    const auto& atlas = SymbolsInAtlas();
    return std::find(atlas.begin(), atlas.end(), c) != atlas.end();
}

} // namespace foundation
