/*
 * Checks how prices become text: the amount is multiplied, shortened and joined to a currency
 * symbol, and symbols the font cannot draw are swapped for ones it can. The currency table stores
 * symbols as numeric character references, which AsciiToUnicode turns into characters.
 * IsNormalSymbol ties the parts together: table symbols have to pass it, and the mapper's table
 * exists for symbols that fail it. The price tests depend on the current number culture, which
 * their fixture resets.
 */
#include "foundation/currencies.h"
#include "foundation/currency_code_mapper.h"
#include "foundation/formatting_fixture.h"
#include "foundation/text_formatting.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using foundation::Currencies;
using foundation::CurrencyCodeMapper;
using foundation::TextFormatting;

// The base class sets the invariant culture before each test, so the expected decimal points do
// not depend on the machine.
class CurrencyTextTest : public foundation_test::FormattingTest {};

struct PriceCase {
    // The amount before it is multiplied by exchange: 12.5 at 2 is shown as 25.
    float val;
    const char* currency;
    float exchange;
    bool need_fract;
    bool need_symbol;
    const char* expected;
};

TEST_F(CurrencyTextTest, PricesAreCutAndLabelled) {
    // The length of the written number decides how it is shortened: 12.345 is cut to 12.34, 199.99
    // keeps both decimals, and 199.5 and 1234.56 become whole by rounding. Without need_fract the
    // fraction is dropped toward zero, so 4.99 gives 4 and -4.99 gives -4. An unknown code is
    // shown in upper case after a space.
    const PriceCase cases[] = {
        {4.99f, "USD", 1, true, true, "$4.99"},
        {49, "SEK", 1, true, true, "49kr"},
        {10, "XYZ", 1, true, true, "10 XYZ"},
        {10, "xyz", 1, true, true, "10 XYZ"},
        {0.99f, "usd", 1, true, true, "$0.99"},
        {1.5f, "EUR", 1, true, true, "\u20AC1.5"},     // under four characters: untouched
        {199.5f, "RUB", 1, true, true, "200py\u0431"}, // three integer digits: whole
        {12.5f, "USD", 2, false, true, "$25"},
        {12.345f, "USD", 1, true, true, "$12.34"}, // cut, not rounded
        {12.5f, "USD", 1, true, true, "$12.5"},
        {199.99f, "USD", 1, true, true, "$199.99"},
        {149.5f, "USD", 1, true, true, "$150"},
        {150.5f, "USD", 1, true, true, "$150"}, // a tie goes to the even whole number
        {999.5f, "USD", 1, true, true, "$1000"},
        {1234.56f, "USD", 1, true, true, "$1235"},
        {4.99f, "USD", 1, false, true, "$4"},
        {-4.99f, "USD", 1, false, true, "$-4"},
        {4.99f, "CZK", 1, true, true, "K\u010D4.99"},
        {5, "PLN", 1, true, true, "5z\u0142"},
        {2.5f, "BGN", 1, true, true, "2.5\u043B\u0432"},
        {100, "GBP", 1, true, true, "\u00A3100"},
        {4.99f, "USD", 1, true, false, "4.99"},
        {2, "USD", 1.5f, true, true, "$3"},
        // A value of 0 leaves the amount out.
        {0, "USD", 1, true, true, "$"},
        {0, "USD", 1, false, true, "$"},
        {0, "XYZ", 1, true, true, " XYZ"},
        {0, "USD", 1, true, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TextFormatting::GetCurrencyText(c.val, c.currency, c.exchange, c.need_fract, c.need_symbol),
                  c.expected);
    }
}

TEST_F(CurrencyTextTest, DecimalCommaAmountsStayAsWritten) {
    // The fixture's destructor puts the earlier culture back, so this does not leak into other
    // tests.
    foundation::NumberFormat::SetCurrentCulture(CommaCulture());
    EXPECT_EQ(TextFormatting::GetCurrencyText(4.99f, "USD", 1), "$4,99");
    // The same amount gives $12.34 under the invariant culture; with a decimal comma all three
    // decimals stay. Dropping the whole fraction, as in the next check, works under both.
    EXPECT_EQ(TextFormatting::GetCurrencyText(12.345f, "USD", 1), "$12,345");
    EXPECT_EQ(TextFormatting::GetCurrencyText(4.99f, "USD", 1, false), "$4");
}

TEST_F(CurrencyTextTest, ExchangeMultiplies) {
    EXPECT_EQ(TextFormatting::GetCurrencyExchanged(2, 1.5f), 3.0f);
}

TEST(CurrenciesTest, TableHoldsItsRowsInOrder) {
    // The whole sequence is compared, so a row added to or moved in the table needs the same
    // change here.
    const std::vector<std::string> expected = {
        "USD", "SGD", "RON", "EUR", "TRY", "SEK", "ZAR", "BHD", "CHF", "NIO", "JPY", "ISK", "TWD", "NZD", "CZK",
        "AUD", "THB", "BOB", "BRL", "MXN", "ILS", "JOD", "HNL", "MOP", "COP", "UYU", "CRC", "DKK", "QAR", "PYG",
        "EGP", "CAD", "LVL", "INR", "LTL", "KRW", "GTQ", "AED", "VEF", "SAR", "NOK", "UAH", "DOP", "CNY", "BGN",
        "ARS", "PLN", "GBP", "PEN", "PHP", "VND", "RUB", "RSD", "HUF", "MYR", "CLP", "HRK", "IDR", "HKD",
    };
    std::vector<std::string> codes;
    for (const auto& row : Currencies::Info()) {
        codes.emplace_back(row.code);
    }
    EXPECT_EQ(codes, expected);
}

TEST(CurrenciesTest, KnownRowsCarryTheirSymbols) {
    const struct {
        const char* code;
        // Kept in the reference form of the table, so &#36; stands for the dollar sign; first
        // tells whether the symbol goes before the amount.
        const char* symbol;
        bool first;
    } rows[] = {
        {"USD", "&#36;", true},   {"EUR", "&#8364;", true},  {"GBP", "&#163;", true},     {"JPY", "&#165;", true},
        {"INR", "&#8377;", true}, {"UAH", "&#8372;", true},  {"CZK", "K&#269;", true},    {"RON", "LEU", false},
        {"SEK", "kr", false},     {"PLN", "z&#322;", false}, {"RUB", "py&#1073;", false}, {"AED", "AED", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        const auto* row = Currencies::Find(r.code);
        // Stops the test on a missing row, because the next lines dereference the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->symbol, r.symbol);
        EXPECT_EQ(row->symbol_first, r.first);
    }
    // The lookup is case-sensitive. GetCurrencyText still accepts "usd", as the price cases show,
    // so the change to upper case happens outside Find.
    EXPECT_EQ(Currencies::Find("usd"), nullptr);
}

TEST(CurrenciesTest, EverySymbolDrawsWithTheFontAtlas) {
    for (const auto& row : Currencies::Info()) {
        SCOPED_TRACE(std::string(row.code));
        const std::string symbol = TextFormatting::AsciiToUnicode(row.symbol);
        // A reference left unconverted would otherwise slip through in part, since its digits and
        // letters are themselves drawable.
        EXPECT_EQ(symbol.find("&#"), std::string::npos);
        for (char32_t c : foundation::Utf8::Decode(symbol)) {
            EXPECT_TRUE(CurrencyCodeMapper::IsNormalSymbol(c)) << static_cast<unsigned>(c);
        }
    }
}

TEST(AsciiToUnicodeTest, ReplacesCompleteReferencesOnly) {
    // A complete reference is "&#", decimal digits and ";", and anything else is copied unchanged.
    // Leading zeros are allowed, and in "&&#36;" just the second ampersand belongs to the
    // reference. Of the numbers refused at the end, 128512 is 0x1F600 and needs more than 16 bits,
    // 55357 is the surrogate 0xD83D, and the last does not even fit 64 bits.
    const std::pair<const char*, const char*> cases[] = {
        {"&#36;", "$"},
        {"&#36U", "&#36U"}, // no closing ";"
        {"a&#8364;b&#163;c", "a\u20ACb\u00A3c"},
        {"&#1073;&#1073;", "\u0431\u0431"},
        {"&#0036;", "$"},
        {"&#;", "&#;"},
        {"&#x24;", "&#x24;"},
        {"&&#36;", "&$"},
        {"&#36", "&#36"},
        {"&#", "&#"},
        {"plain text", "plain text"},
        {"", ""},
        // Beyond one 16-bit character or a lone surrogate: no single character to put there.
        {"&#128512;", "&#128512;"},
        {"&#55357;", "&#55357;"},
        {"&#99999999999999999999;", "&#99999999999999999999;"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(TextFormatting::AsciiToUnicode(input), expected);
    }
}

TEST(CurrencyCodeMapperTest, NormalSymbolsAreWhatTheFontDraws) {
    // Being a letter is not enough. The accented 0x010D and 0x0142, which the CZK and PLN symbols
    // need, pass, while 0x00E4 fails; the Arabic digit 0x0663 passes, while the Arabic letter
    // 0x0627 fails. The won 0x20A9 and shekel 0x20AA signs fail, which is why the mapper has rows
    // for them.
    const std::pair<char32_t, bool> cases[] = {
        {U'A', true},   {U'z', true},    {0x0410, true},  {0x044F, true},  {0x0451, false}, // ё is outside
        {U'5', true},   {0x0663, true},  {U'.', true},    {U',', true},    {U' ', true},     {0x00A0, true},
        {0x060C, true}, {U'$', true},    {0x20AC, true},  {0x20BD, true},  {0x20B4, true},   {0x00A3, true},
        {0xFFE5, true}, {0x010D, true},  {0x0142, true},  {0x20A9, false}, {0x20AA, false},  {U'+', false},
        {U'^', false},  {0x00E4, false}, {0x0627, false}, {0x200F, false}, {0x1F600, false},
    };
    for (const auto& [c, normal] : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(CurrencyCodeMapper::IsNormalSymbol(c), normal);
    }
    const auto& atlas = CurrencyCodeMapper::SymbolsInAtlas();
    EXPECT_EQ(atlas.front(), U'$');
    EXPECT_EQ(atlas.back(), char32_t{0x00A3});
}

TEST(CurrencyCodeMapperTest, TableMapsOnlySymbolsTheFontCannotDraw) {
    const auto& rows = CurrencyCodeMapper::StringBySymbol();
    // The loop bound and the index rows.size() - 2 below both rely on there being two rows.
    ASSERT_GE(rows.size(), 2u);
    std::set<std::string> keys;
    // Leaves out the last two rows: their keys are plain Cyrillic letters the font can draw, so
    // the first check would fail for them. Adding 2 to i, instead of subtracting it from the
    // unsigned size, cannot wrap around.
    for (std::size_t i = 0; i + 2 < rows.size(); ++i) {
        const auto code_points = foundation::Utf8::Decode(rows[i].first);
        // One undrawable character is enough to justify a row. An empty key would fail here too,
        // because all_of is true for an empty range.
        EXPECT_FALSE(std::all_of(code_points.begin(), code_points.end(), CurrencyCodeMapper::IsNormalSymbol))
            << rows[i].first;
        EXPECT_EQ(rows[i].second.size(), 3u) << rows[i].first;
        // insert reports false for a key already in the set, which catches duplicates.
        EXPECT_TRUE(keys.insert(rows[i].first).second) << rows[i].first << " twice";
    }
    // The hryvnia abbreviations come last, the shorter first.
    EXPECT_EQ(rows[rows.size() - 2], (std::pair<std::string, std::string>{"\u0433\u0440\u043D", "\u20B4"}));
    EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"\u0433\u0440\u043D.", "\u20B4"}));
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("\u20A9"), "KRW");
    EXPECT_EQ(CurrencyCodeMapper::GetSymbol("\u20AA"), "ILS");
}

TEST(CurrencyCodeMapperTest, CheckCurrenciesSwapsUndrawableSymbols) {
    // Every occurrence is replaced, so two won signs give KRWKRW, and the text around a symbol
    // stays as it was, spaces included. The dirham key takes its invisible right-to-left mark
    // 0x200F along, so none is left in the result.
    const std::pair<const char*, const char*> cases[] = {
        {"\u20A91,200", "KRW1,200"},
        {"1 234,56 \u20AA", "1 234,56 ILS"},
        {"\u0E3F35.00", "THB35.00"},
        {"\u062F.\u0625.\u200F 3.69", "AED 3.69"},
        {"120 \u0433\u0440\u043D", "120 \u20B4"},
        {"120 \u0433\u0440\u043D.", "120 \u20B4."}, // the shorter key is replaced first
        {"$4.99", "$4.99"},
        {"\u20AC1,99", "\u20AC1,99"},
        {"99 \u20BD", "99 \u20BD"},
        {"49 kr", "49 kr"},
        {"\u20A9\u20A9", "KRWKRW"},
        {"", ""},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::string(input)), std::optional<std::string>(expected));
    }
    // No text stays no text, whereas the empty string above comes back as an empty string.
    EXPECT_EQ(CurrencyCodeMapper::CheckCurrencies(std::nullopt), std::nullopt);
}

TEST(CurrencyCodeMapperTest, UnknownSymbolIsAnError) {
    // GetSymbol throws for a symbol without a row, even a drawable one such as the dollar;
    // CheckCurrencies passes the same symbol through unchanged.
    EXPECT_THROW(CurrencyCodeMapper::GetSymbol("$"), std::out_of_range);
    EXPECT_THROW(CurrencyCodeMapper::GetSymbol(""), std::out_of_range);
}

} // namespace
