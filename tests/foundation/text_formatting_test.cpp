/*
 * Checks the texts TextFormatting builds for players: clock times, times in words, shortened
 * numbers, plural forms and colour tags. Words and plurals go through a localizer; the fake one
 * writes a part as key[value], which makes the chosen parts visible. Number texts follow the
 * current NumberFormat culture, and coloured counts ask the shared game hooks how much the player
 * owns. Tests therefore set these up before calling the formatter.
 */
#include "foundation/formatting_fixture.h"
#include "foundation/game_hooks.h"
#include "foundation/text_formatting.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using foundation::TextFormatting;

class TextFormattingTest : public foundation_test::FormattingTest {};

// 3725 seconds are 3600 + 2 * 60 + 5. Without seconds the minutes are cut and not rounded, so 119
// reads 01, but 1 to 59 seconds are raised to one minute. A negative time borrows from the hours:
// -5 is -1 hour + 59 minutes + 55 seconds.
TEST_F(TextFormattingTest, NumericTimeWritesAClock) {
    const struct {
        std::int64_t time;
        // Forces the hours field even at zero. Switching it off doesn't hide hours that are there.
        bool need_hours;
        bool need_seconds;
        const char* expected;
    } cases[] = {
        {3725, true, true, "01:02:05"},
        {125, false, true, "02:05"},
        {30, false, false, "01"}, // under a minute never reads as zero minutes
        {59, false, false, "01"},
        {0, false, false, "00"},
        {0, true, true, "00:00:00"},
        {360000, true, true, "100:00:00"},
        {3600, false, true, "01:00:00"}, // hours are shown whenever there are some
        {61, true, false, "00:01"},
        {30, true, false, "00:01"},
        {119, false, false, "01"},
        {-5, true, true, "-1:59:55"},
        {2147483646, true, true, "596523:14:06"},
        // A float quotient rounds this up to a whole 4661 hours and leaves -1 seconds.
        {16779599, true, true, "4660:59:59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(TextFormatting::GetNumericTime(c.time, c.need_hours, c.need_seconds), c.expected);
    }
}

TEST_F(TextFormattingTest, UnlimitedTimeIsInfinityWhateverTheFlags) {
    for (bool need_hours : {false, true}) {
        for (bool need_seconds : {false, true}) {
            EXPECT_EQ(TextFormatting::GetNumericTime(TextFormatting::UNLIMITED_TIME, need_hours, need_seconds),
                      "\u221E");
        }
    }
}

TEST_F(TextFormattingTest, CharNumericTimeJoinsLocalisedParts) {
    UseFakeLocalizer();
    const std::int64_t day_hour_minute_second = 86400 + 3600 + 60 + 1;
    const struct {
        std::int64_t time;
        bool need_seconds;
        // Limits the parts, largest first. -1 sets no limit, 0 leaves just the seconds, and a
        // limit above the number of parts changes nothing.
        int group_count;
        // Parts that are zero are normally left out; this keeps a zero seconds part, so 60 reads
        // "m[1] s[0]".
        bool need_zero_seconds;
        // Turns seconds on below an hour even when need_seconds is false. That shows seconds for
        // 59 but not for 3660.
        bool need_seconds_if_less_than_hour;
        const char* expected;
    } cases[] = {
        {0, true, -1, false, false, "s[0]"},
        {0, false, -1, false, false, "m[0]"},
        {day_hour_minute_second, true, -1, false, false, "d[1] h[1] m[1] s[1]"},
        {day_hour_minute_second, true, 2, false, false, "d[1] h[1]"},
        {day_hour_minute_second, false, -1, false, false, "d[1] h[1] m[1]"},
        {day_hour_minute_second, true, 0, false, false, "s[1]"}, // nothing joined: the seconds alone
        {day_hour_minute_second, true, 10, false, false, "d[1] h[1] m[1] s[1]"},
        {3600, false, -1, false, true, "h[1]"},
        {59, false, -1, false, true, "s[59]"},
        {60, true, -1, false, false, "m[1]"},
        {60, true, -1, true, false, "m[1] s[0]"},
        {60, false, -1, true, true, "m[1] s[0]"}, // under an hour
        {3660, false, -1, true, true, "h[1] m[1]"},
        {86400, true, -1, false, false, "d[1]"},
        {2 * 86400 + 5, true, -1, false, false, "d[2] s[5]"},
        // Just below a day boundary where a float quotient would round up to the next day.
        {24855LL * 86400 - 1, true, -1, false, false, "d[24854] h[23] m[59] s[59]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TextFormatting::GetCharNumericTime(c.time, c.need_seconds, c.group_count, c.need_zero_seconds,
                                                     c.need_seconds_if_less_than_hour),
                  c.expected);
    }
}

TEST_F(TextFormattingTest, CharNumericTimeOfAFloatKeepsFractionalSeconds) {
    UseFakeLocalizer();
    EXPECT_EQ(TextFormatting::GetCharNumericTime(12.5f), "s[12.5]");
    // 3725.5 is 3600 + 2 * 60 + 5.5; the fraction stays with the seconds.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(3725.5f), "h[1] m[2] s[5.5]");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(90061.0f, true, 2), "d[1] h[1]");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(0.0f), "s[0]");
    EXPECT_EQ(TextFormatting::GetCharNumericTime(0.0f, false), "m[0]");
}

TEST_F(TextFormattingTest, CharNumericTimeWithoutALocaliserShowsTheKeys) {
    // 61 seconds have a minutes and a seconds part. Without a localizer each shows its key after
    // an @, and the value is lost.
    EXPECT_EQ(TextFormatting::GetCharNumericTime(61), "@m @s");
}

TEST_F(TextFormattingTest, SmartTimeSwitchesToWordsAtTheThreshold) {
    UseFakeLocalizer();
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(3725), "01:02:05");
    // The default threshold is 100 hours, and the threshold itself already uses words: 360000 = 4
    // * 86400 + 4 * 3600.
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(359999), "99:59:59");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(360000), "d[4] h[4]");
    // The words take need_zero_seconds as need_seconds, so plain seconds need that flag.
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(360001), "d[4] h[4]");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(360001, true, true, -1, true), "d[4] h[4] s[1]");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(360000, true, true, -1, true), "d[4] h[4]");
    // The last argument moves the threshold to 60 seconds, so 59 is still a clock and 61 is in
    // words.
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(59, true, false, -1, false, false, 60), "00:59");
    EXPECT_EQ(TextFormatting::GetSmartCharNumericTime(61, true, false, -1, false, false, 60), "m[1]");
}

// Below 1000 a whole number stays plain and a fraction gets two decimals. Thousands and millions
// show up to two decimals while the scaled value is under 100, and one from there on. The unit is
// chosen before rounding, so 999999 becomes 1000K and not 1M. Negative numbers are not shortened
// and lose their decimals.
TEST_F(TextFormattingTest, KiloFormatShortensByRange) {
    const struct {
        float num;
        const char* expected;
    } cases[] = {
        {999, "999"},
        {1000, "1K"},
        {99999, "100K"}, // 99.999 rounds up at two decimals
        {1500, "1.5K"},
        {1234, "1.23K"},
        {1235, "1.24K"},
        {100000, "100K"},
        {123456, "123.5K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2000000, "2M"},
        {12345678, "12.35M"},
        {100000000, "100M"},
        {123456789.0f, "123.5M"},
        {12.5f, "12.50"},
        {12, "12"},
        {0, "0"},
        {0.5f, "0.50"},
        {0.001f, "0.00"},
        {999.999f, "1000.00"},
        {-1500, "-1500"},
        {-12.5f, "-12"},
        {std::nanf(""), "NaN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(TextFormatting::ToKiloFormat(c.num), c.expected);
    }
}

TEST_F(TextFormattingTest, KiloFormatOfWholeNumbersGoesThroughFloat) {
    EXPECT_EQ(TextFormatting::ToKiloFormat(1500), "1.5K");
    EXPECT_EQ(TextFormatting::ToKiloFormat(std::int64_t{2000000}), "2M");
    EXPECT_EQ(TextFormatting::ToKiloFormat(-7), "-7");
}

TEST_F(TextFormattingTest, KiloFormatFollowsTheCurrentCulture) {
    // The decimal separator comes from the current culture, not from the pattern.
    foundation::NumberFormat::SetCurrentCulture(CommaCulture());
    EXPECT_EQ(TextFormatting::ToKiloFormat(1500), "1,5K");
    EXPECT_EQ(TextFormatting::ToKiloFormat(12.5f), "12,50");
}

// The last digit decides: 1 takes _one, 2 to 4 take _four, the rest _many. Endings 11 to 14 are an
// exception and take _many, so 1004 is _four but 1013 is _many. The negative counts take _many
// whatever their digits, so -21 differs from 21.
TEST_F(TextFormattingTest, CountTextPicksThePluralForm) {
    UseFakeLocalizer();
    const struct {
        std::int64_t count;
        const char* suffix;
    } cases[] = {
        {1, "_one"},    {3, "_four"},    {5, "_many"},    {11, "_many"}, {21, "_one"},  {22, "_four"},  {112, "_many"},
        {0, "_many"},   {2, "_four"},    {4, "_four"},    {12, "_many"}, {14, "_many"}, {19, "_many"},  {101, "_one"},
        {111, "_many"}, {1004, "_four"}, {1013, "_many"}, {-1, "_many"}, {-2, "_many"}, {-11, "_many"}, {-21, "_many"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(TextFormatting::CountText("coin", c.count), std::to_string(c.count) + " coin" + c.suffix);
        // Passing false drops the number but still uses it to pick the form.
        EXPECT_EQ(TextFormatting::CountText("coin", c.count, false), std::string("coin") + c.suffix);
    }
}

TEST_F(TextFormattingTest, CountTextWithoutALocaliserShowsTheMissingKey) {
    EXPECT_EQ(TextFormatting::CountText("coin", 21), "21 @coin_one");
}

TEST_F(TextFormattingTest, ColourTagsWrapTheText) {
    EXPECT_EQ(TextFormatting::GetColoredText("x", "FF8000"), "<color=#FF8000>x</color>");
    EXPECT_EQ(TextFormatting::GetLink("Rules", 3, "FFE400"),
              "<color=#FFE400><U color=#FFE400><link=3>Rules</link></U></color>");
}

// Each channel is limited to 0 to 1, multiplied by 255 and written as two hex digits: 0.2 gives
// 51, which is 33, and 0.8 gives 204, which is CC. A NaN channel becomes 00.
TEST_F(TextFormattingTest, ColourChannelsRoundToNearestTiesToEven) {
    const struct {
        engine::Color color;
        const char* hex;
    } cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "FF8000"},                                                 // 127.5 -> 128
        {{0.0f, 0.0f, 0.0f, 0.0f}, "000000"},                                                 // alpha is dropped
        {{1.0f, 1.0f, 1.0f, 1.0f}, "FFFFFF"},          {{2.0f, -1.0f, 0.5f, 1.0f}, "FF0080"}, // clamped
        {{std::nanf(""), 0.2f, 0.8f, 1.0f}, "0033CC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(TextFormatting::GetColoredText("t", c.color), std::string("<color=#") + c.hex + ">t</color>");
    }
    // Channels whose scaled value is exactly k + 0.5 go to the even neighbour.
    const std::pair<int, const char*> ties[] = {{0, "00"}, {1, "02"}, {2, "02"}, {126, "7E"}, {127, "80"}};
    for (const auto& [k, hex] : ties) {
        SCOPED_TRACE(k);
        const float channel = (static_cast<float>(k) + 0.5f) / 255.0f;
        // Dividing and multiplying by 255 can lose the last bit. If the product weren't exactly k
        // + 0.5, the case would no longer test a tie.
        ASSERT_EQ(channel * 255.0f, static_cast<float>(k) + 0.5f);
        EXPECT_EQ(TextFormatting::GetColoredText("t", engine::Color{channel, 0.0f, 0.0f, 1.0f}),
                  std::string("<color=#") + hex + "0000>t</color>");
    }
}

TEST_F(TextFormattingTest, ColoredCountIsRedOnlyWhenThePlayerOwnsLess) {
    // No amount is known before the hook is set, so the count is white whatever its size.
    EXPECT_EQ(TextFormatting::GetColoredCount(7, 1500), "<color=#FFFFFF>1.5K</color>");

    auto& hooks = foundation::Hooks();
    hooks.user_item_amount = [](int item_id) -> std::optional<std::int64_t> {
        if (item_id == 7) {
            return 100;
        }
        // An empty result means the amount is unknown, which is treated as enough and not as zero.
        // Item 8 below stays white even for a billion.
        return std::nullopt;
    };
    EXPECT_EQ(TextFormatting::GetColoredCount(7, 150), "<color=#FF0000>150</color>");
    // Owning exactly the required amount is enough.
    EXPECT_EQ(TextFormatting::GetColoredCount(7, 100), "<color=#FFFFFF>100</color>");
    // Passing false writes the number without the K form. The half counts too: 100 owned is less
    // than 100.5.
    EXPECT_EQ(TextFormatting::GetColoredCount(7, 100.5f, false), "<color=#FF0000>100.5</color>");
    EXPECT_EQ(TextFormatting::GetColoredCount(8, 1e9f), "<color=#FFFFFF>1000M</color>");

    // Replaces the default red: 0.8 and 0.2 become CC and 33.
    hooks.text_red_color = [] { return engine::Color{0.8f, 0.2f, 0.2f, 1.0f}; };
    EXPECT_EQ(TextFormatting::GetColoredCount(7, 1500, false), "<color=#CC3333>1500</color>");
}

} // namespace

namespace {

// A plain local struct with no base class, so GetColoredCount can accept it just through a
// template.
struct CountRecord {
    int ItemId = 0;
    long long Count = 0;
};

// Compares two calls with each other and not with fixed text, so the result doesn't depend on
// which hooks are set. 12500 is exact as a float, so the conversion adds no difference.
TEST(TextFormattingRecordTest, ColoredCountOfARecordMatchesTheIdForm) {
    CountRecord record{7, 12500};
    EXPECT_EQ(foundation::TextFormatting::GetColoredCount(record),
              foundation::TextFormatting::GetColoredCount(7, 12500.0f));
    EXPECT_EQ(foundation::TextFormatting::GetColoredCount(record, false),
              foundation::TextFormatting::GetColoredCount(7, 12500.0f, false));
}

} // namespace
