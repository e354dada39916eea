#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace foundation {

// Cleans price texts that a store formatted: currency symbols the game's font cannot draw become their
// three-letter codes ("₩1,200" -> "KRW1,200"), so a price never shows as missing glyphs.
class CurrencyCodeMapper {
public:
    CurrencyCodeMapper() = delete;

    // The characters the font atlas holds beyond letters, digits and punctuation.
    static const std::array<char32_t, 19>& SymbolsInAtlas();
    // Symbol -> replacement, in the order CheckCurrencies applies them (built on first use from the
    // region table, then the fixed hryvnia rows).
    static const std::vector<std::pair<std::string, std::string>>& StringBySymbol();

    // Every symbol of StringBySymbol found in the text replaced, in the table's order; no text stays none.
    static std::optional<std::string> CheckCurrencies(const std::optional<std::string>& input_string);
    // The replacement of a symbol. Throws std::out_of_range for a symbol the table lacks.
    static const std::string& GetSymbol(std::string_view code);
    // Latin A-Z and a-z, Cyrillic U+0410..U+044F, decimal digits, punctuation, white space and separators
    // of the scripts the region table uses, and SymbolsInAtlas.
    static bool IsNormalSymbol(char32_t c);
};

} // namespace foundation
