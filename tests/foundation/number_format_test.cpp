/*
 * Checks how NumberFormat turns numbers into text and back: custom patterns, the F and N forms,
 * the shortest general form, parsing, truncation and half-to-even rounding. Formatting rounds the
 * shortest decimal text of a value rather than its binary value, so a float and the same number
 * widened to double can give different results. Separators and default decimals come from a
 * culture. Calls without a culture argument use the current one, which is shared state that
 * SetCurrentCulture replaces.
 */
#include "foundation/formatting_fixture.h"
#include "foundation/number_format.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using foundation::NumberCulture;
using foundation::NumberFormat;

class NumberFormatTest : public foundation_test::FormattingTest {};

struct PatternCase {
    double value;
    const char* pattern;
    const char* expected;
};

// A 0 prints a digit even when it isn't needed and a # doesn't, so 0.0 with "#.##" is empty. Each
// comma right after the integer digits divides by 1000: 1234567 with "0,,.0M" becomes 1.234567 and
// then 1.2M. The letter K doesn't scale by itself, so 99.999 with "0.##K" gives 100K. Quotes and
// backslashes make characters literal.
TEST_F(NumberFormatTest, CustomPatternsRoundAndPadAsWritten) {
    const PatternCase cases[] = {
        {1.5, "0.##", "1.5"},
        {2.0, "0.##", "2"},
        {0.125, "0.##", "0.13"}, // a tie rounds away from zero
        {1.005, "0.##", "1.01"}, // rounded as written, not by its binary value just below
        {-1.25, "0.#", "-1.3"},
        {-0.04, "0.#", "0"}, // no minus sign on a zero
        {99.999, "0.##K", "100K"},
        {9.96, "0.#", "10"},
        {0.5, "0", "1"},
        {2.5, "0", "3"},
        {12.3, "0.00", "12.30"},
        {5, "000", "005"},
        {0.5, ".##", ".5"},
        {0.0, "#.##", ""},
        {12500, "#,##0.##", "12,500"},
        {0, "#,##0.##", "0"},
        {-1234, "#,##0", "-1,234"},
        {999999.999, "#,##0.##", "1,000,000"},
        {1234567, "0,,.0M", "1.2M"},
        {1500, "0,K", "2K"},
        {7, "'#'0", "#7"},
        {1.5, "\\#0.0", "#1.5"},
        {3, "\"x\" 0 'y'", "x 3 y"},
        {1e20, "0", "100000000000000000000"},
        {1e-7, "0.##", "0"},
        {123.456, "F", "123.46"},
        {12.345, "F1", "12.3"},
        {0.005, "F2", "0.01"},
        {-3, "F0", "-3"},
        {1234567.891, "N", "1,234,567.89"},
        {1234.5, "N0", "1,235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " of " + std::to_string(c.value));
        EXPECT_EQ(NumberFormat::Format(c.value, c.pattern, NumberCulture::Invariant()), c.expected);
    }
}

TEST_F(NumberFormatTest, FloatsRoundTheirOwnShortestText) {
    EXPECT_EQ(NumberFormat::Format(1.005f, "F2"), "1.01");
    // The same number widened to double reads 1.00499999..., which is why floats have their own overload.
    EXPECT_EQ(NumberFormat::Format(static_cast<double>(1.005f), "F2"), "1.00");
    // Ten decimals would expose the widened value as 0.1000000015.
    EXPECT_EQ(NumberFormat::Format(0.1f, "0.##########"), "0.1");
}

TEST_F(NumberFormatTest, NotFiniteValuesAreNamed) {
    // The pattern is skipped for these values, so the K of the second pattern doesn't appear after
    // Infinity.
    EXPECT_EQ(NumberFormat::Format(std::nan(""), "0.##"), "NaN");
    EXPECT_EQ(NumberFormat::Format(std::numeric_limits<double>::infinity(), "0.#K"), "Infinity");
    EXPECT_EQ(NumberFormat::General(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST_F(NumberFormatTest, CultureSetsSeparatorsAndDefaultDecimals) {
    NumberCulture culture = CommaCulture();
    // Affects patterns that don't state their own decimals: "F" writes 1,500 for 1.5, while
    // "#,##0.##" still drops unneeded zeros.
    culture.decimal_digits = 3;
    NumberFormat::SetCurrentCulture(culture);
    EXPECT_EQ(NumberFormat::Format(1234.5, "#,##0.##"), "1.234,5");
    EXPECT_EQ(NumberFormat::Format(1.5, "F"), "1,500");
    EXPECT_EQ(NumberFormat::General(4.99f), "4,99");
    // The invariant culture stays available whatever the current one is.
    EXPECT_EQ(NumberFormat::Format(1234.5, "#,##0.##", NumberCulture::Invariant()), "1,234.5");
}

TEST_F(NumberFormatTest, BadPatternsAreRejectedWithTheirText) {
    // K is accepted after the digits in other tests, but not on its own or between two digit
    // places. A quote must be closed, a backslash needs a character to follow, and a group comma
    // can't stand after the decimal point.
    for (const char* pattern : {"0.0.0", "0;0", "'abc", "X", "#K#", "K", "0\\", "0.#,#"}) {
        SCOPED_TRACE(pattern);
        try {
            NumberFormat::Format(1.0, pattern);
            // Reached when nothing was thrown. It records the failure without leaving the loop, so
            // the remaining patterns still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(pattern), std::string::npos) << e.what();
        }
    }
}

TEST_F(NumberFormatTest, PercentMultipliesByAHundredWhereItStands) {
    EXPECT_EQ(NumberFormat::Format(0.75, "##0%"), "75%");
    EXPECT_EQ(NumberFormat::Format(0.0, "##0%"), "0%");
    EXPECT_EQ(NumberFormat::Format(0.1234, "0.#%"), "12.3%");
    // A quoted percent sign is plain text and doesn't multiply: 0.5 just rounds to 1.
    EXPECT_EQ(NumberFormat::Format(0.5, "'%'0"), "%1");
}

TEST_F(NumberFormatTest, BadCulturesAreRejected) {
    NumberCulture no_separator;
    no_separator.decimal_separator.clear();
    EXPECT_THROW(NumberFormat::SetCurrentCulture(no_separator), std::invalid_argument);
    NumberCulture too_many_digits;
    too_many_digits.decimal_digits = 16;
    EXPECT_THROW(NumberFormat::SetCurrentCulture(too_many_digits), std::invalid_argument);
    // A refused culture must leave the current one as it was. The comparison relies on the
    // invariant culture being current when the test starts.
    EXPECT_EQ(NumberFormat::CurrentCulture(), NumberCulture::Invariant());
}

// Doubles switch to an exponent from 1e15 upwards and below 0.0001, and the exponent has at least
// two digits. Negative zero loses its sign.
TEST_F(NumberFormatTest, GeneralFormIsShortestAndFixedForModerateExponents) {
    const struct {
        double value;
        // Chooses the overload. The table stores doubles, so 0.1 has to be narrowed to float first
        // to test the float's own shortest text.
        bool as_float;
        const char* expected;
    } cases[] = {
        {4.99, true, "4.99"},         {12.5, true, "12.5"},
        {149, true, "149"},           {1e7, true, "10000000"},
        {16777216, true, "16777216"}, {0.1, true, "0.1"},
        {0.1, false, "0.1"},          {1e14, false, "100000000000000"},
        {1e15, false, "1E+15"},       {1.5e15, false, "1.5E+15"},
        {0.0001, false, "0.0001"},    {0.00001, false, "1E-05"},
        {-2.5, false, "-2.5"},        {0, false, "0"},
        {-0.0, false, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string text =
            c.as_float ? NumberFormat::General(static_cast<float>(c.value)) : NumberFormat::General(c.value);
        EXPECT_EQ(text, c.expected);
    }
}

// Parsing is strict: the entire text must be a number, with no spaces, no foreign separator and no
// names such as inf. Failure yields an empty optional, so a valid 0 can't be mistaken for an
// error. Exponents are accepted because General writes them for large values.
TEST_F(NumberFormatTest, ParseReadsWhatGeneralWrites) {
    const auto invariant = NumberCulture::Invariant();
    EXPECT_EQ(NumberFormat::Parse("4.99", invariant), 4.99);
    EXPECT_EQ(NumberFormat::Parse("-12", invariant), -12.0);
    EXPECT_EQ(NumberFormat::Parse("+3", invariant), 3.0);
    EXPECT_EQ(NumberFormat::Parse("1.5E+15", invariant), 1.5e15);
    for (const char* bad : {"", "abc", "1.5x", " 1", "1,5", "-", "inf", "nan"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(NumberFormat::Parse(bad, invariant), std::nullopt);
    }
    EXPECT_EQ(NumberFormat::Parse("4,99", CommaCulture()), 4.99);
    EXPECT_EQ(NumberFormat::Parse("4.99", CommaCulture()), std::nullopt);
}

// Converting an out-of-range double or a NaN to an integer is undefined in C++, so both need
// handling before the cast. In range, the fraction is cut towards zero: -4.99 gives -4.
TEST_F(NumberFormatTest, TruncationSaturatesInsteadOfOverflowing) {
    EXPECT_EQ(NumberFormat::TruncateToInt64(-4.99), -4);
    EXPECT_EQ(NumberFormat::TruncateToInt64(4.99), 4);
    EXPECT_EQ(NumberFormat::TruncateToInt64(1e30), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(NumberFormat::TruncateToInt64(-1e30), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(NumberFormat::TruncateToInt64(std::nan("")), 0);
}

// This differs from Format, which rounds ties away from zero: 2.5 gives 2 here but 3 with the
// pattern "0". The last pair is far beyond any 64-bit integer and must come back unchanged.
TEST_F(NumberFormatTest, RoundHalfToEvenTakesTheEvenNeighbourOnTies) {
    const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2},   {-2.5, -2},
                                               {2.4, 2}, {2.6, 3}, {-2.6, -3}, {1e300, 1e300}};
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(NumberFormat::RoundHalfToEven(value), expected);
    }
}

} // namespace
