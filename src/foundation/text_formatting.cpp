/*
 * Turns durations, counts, prices and colours into display text. The duration methods split a time
 * into units by floor division, then write either a clock or localised parts that JoinParts cuts
 * to the group limit. Prices are formatted first and then trimmed as text, so the later steps work
 * on the printed digits and not on the float. The link and count methods build their tags through
 * GetColoredText. Nothing is stored between calls; words, owned amounts and the red colour are
 * asked for each time.
 */
#include "foundation/text_formatting.h"

#include "foundation/currencies.h"
#include "foundation/game_hooks.h"
#include "foundation/number_format.h"
#include "foundation/utf8.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fmt/format.h>
#include <vector>

namespace foundation {

namespace {

constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr std::int64_t SECONDS_PER_HOUR = 3600;
constexpr std::int64_t SECONDS_PER_DAY = 86400;
constexpr char32_t LARGEST_REFERENCE = 0xFFFF;

// Floor division: whole units in value, rounding toward negative infinity like floor(value / unit).
std::int64_t FloorDiv(std::int64_t value, std::int64_t unit) {
    std::int64_t q = value / unit;
    // Integer division truncates toward zero, so a negative value with a remainder needs one less:
    // -1 / 60 gives 0, corrected to -1, which leaves a remainder of 59.
    if (value % unit != 0 && (value < 0) != (unit < 0)) {
        --q;
    }
    return q;
}

// floor(value / unit) for floats, corrected where the rounded quotient would leave a remainder below 0 or
// of a whole unit (a day count one too high makes the hours negative).
std::int64_t FloorUnits(float value, float unit) {
    const std::int64_t q = NumberFormat::TruncateToInt64(std::floor(static_cast<double>(value / unit)));
    // The same float expression that the caller uses for its remainder, so the correction fits the
    // value that is split next.
    const float rest = value - static_cast<float>(q) * unit;
    if (rest < 0.0f) {
        return q - 1;
    }
    if (rest >= unit) {
        return q + 1;
    }
    return q;
}

// Pads to at least two characters and never cuts: 7 gives "07", 125 gives "125".
std::string FillDigits(std::int64_t value) {
    if (value == 0) {
        return "00";
    }
    std::string text = fmt::format("{}", value);
    if (text.size() < 2) {
        text.insert(0, 2 - text.size(), '0');
    }
    return text;
}

// Parts arrive largest unit first, so the limit drops the smallest ones: days, hours and minutes
// with a limit of 2 keep days and hours. A limit of 0 gives an empty text, which the callers
// replace with a single fallback part.
std::string JoinParts(const std::vector<std::string>& parts, int group_count) {
    // The sign is tested before the cast, because a negative count would become a huge unsigned
    // number.
    const std::size_t count =
        group_count < 0 ? parts.size() : std::min(parts.size(), static_cast<std::size_t>(group_count));
    std::string out;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += parts[i];
    }
    return out;
}

// Each of the three terms is enough alone. need_zero_seconds shows the seconds at any length of
// time, but gives way when the under-an-hour flag is set; that flag then shows them below one
// hour, even if they are 0 and need_seconds is false.
bool WantSeconds(bool need_seconds, bool need_zero_seconds, bool need_seconds_if_less_than_hour, bool seconds_left,
                 bool under_an_hour) {
    return (need_zero_seconds && !need_seconds_if_less_than_hour) || (need_seconds && seconds_left) ||
           (need_seconds_if_less_than_hour && under_an_hour);
}

std::string CountPart(std::string_view key, std::int64_t count) {
    return Localize(key, {fmt::format("{}", count)});
}

std::uint8_t ColorChannel(float value) {
    // clamp would pass NaN on, and converting NaN to an integer is undefined, so it is caught
    // first and becomes 0. An ordinary 0.5 scales to 127.5 and rounds to 128.
    if (std::isnan(value)) {
        return 0;
    }
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f;
    return static_cast<std::uint8_t>(NumberFormat::RoundHalfToEven(scaled));
}

// Changes only the bytes a to z, so the result does not depend on the locale and multi-byte UTF-8
// characters pass through unharmed.
std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// The amount of a price with need_fract: short amounts keep two decimals, long ones become whole.
std::string TrimFraction(const std::string& amount) {
    // Texts under four characters, such as "4.9" or the empty text of a zero price, have nothing
    // to trim.
    if (amount.size() < 4 || std::count(amount.begin(), amount.end(), '.') != 1) {
        return amount;
    }
    const auto point = amount.find('.');
    const std::string integer = amount.substr(0, point);
    const std::string fraction = amount.substr(point + 1);
    // The fraction is cut here, not rounded: "12.999" gives "12.99", and "12.5" keeps its single
    // decimal.
    if (integer.size() < 3) {
        return integer + "." + fraction.substr(0, 2);
    }
    // A three-character whole part keeps an exact 99, so "499.99" stays, while "499.95" goes on to
    // be rounded to "500".
    if (integer.size() == 3 && fraction == "99") {
        return amount;
    }
    const auto value = NumberFormat::Parse(amount);
    if (!value) {
        return amount;
    }
    return fmt::format("{}", NumberFormat::TruncateToInt64(NumberFormat::RoundHalfToEven(*value)));
}

} // namespace

std::string TextFormatting::GetNumericTime(std::int64_t time, bool need_hours, bool need_seconds) {
    if (time == UNLIMITED_TIME) {
        return "\u221E";
    }
    const std::int64_t hours = FloorDiv(time, SECONDS_PER_HOUR);
    std::int64_t minutes = FloorDiv(time - hours * SECONDS_PER_HOUR, SECONDS_PER_MINUTE);
    const std::int64_t seconds = time - hours * SECONDS_PER_HOUR - minutes * SECONDS_PER_MINUTE;
    // Without a seconds field, 1 to 59 seconds would read as zero, so they count as one minute: 45
    // gives "00:01" with hours shown. Exactly 0 stays "00:00".
    if (!need_seconds && hours == 0 && minutes == 0 && seconds > 0) {
        minutes = 1;
    }
    std::string out;
    // Hours are not carried into days: 90000 seconds give "25:00:00".
    if (hours > 0 || need_hours) {
        out = FillDigits(hours);
        out += ':';
        out += FillDigits(minutes);
    } else {
        out = FillDigits(minutes);
    }
    if (need_seconds) {
        out += ':';
        out += FillDigits(seconds);
    }
    return out;
}

std::string TextFormatting::CharNumericTimeWhole(std::int64_t time, bool need_seconds, int group_count,
                                                 bool need_zero_seconds, bool need_seconds_if_less_than_hour) {
    // Flooring the days keeps the rest within 0 to 86399 even for a negative time, so hours,
    // minutes and seconds are never negative. 93784 splits into 1 day, 2 hours, 3 minutes and 4
    // seconds.
    const std::int64_t days = FloorDiv(time, SECONDS_PER_DAY);
    const std::int64_t rest = time - days * SECONDS_PER_DAY;
    const std::int64_t hours = FloorDiv(rest, SECONDS_PER_HOUR);
    const std::int64_t minutes = FloorDiv(rest - hours * SECONDS_PER_HOUR, SECONDS_PER_MINUTE);
    const std::int64_t seconds = rest - hours * SECONDS_PER_HOUR - minutes * SECONDS_PER_MINUTE;

    std::vector<std::string> parts;
    // Units that are zero are left out, also between others: exactly one day and five minutes
    // gives only the "d" and "m" parts.
    if (days > 0) {
        parts.push_back(CountPart("d", days));
    }
    if (hours > 0) {
        parts.push_back(CountPart("h", hours));
    }
    if (minutes > 0) {
        parts.push_back(CountPart("m", minutes));
    }
    if (WantSeconds(need_seconds, need_zero_seconds, need_seconds_if_less_than_hour, seconds > 0,
                    days <= 0 && hours <= 0)) {
        parts.push_back(CountPart("s", seconds));
    }
    std::string out = JoinParts(parts, group_count);
    // Reached when no unit qualified or group_count is 0. One part is still shown, even with a
    // count of 0: time 0 gives the "s" part, or the "m" part without need_seconds.
    if (out.empty()) {
        return need_seconds ? CountPart("s", seconds) : CountPart("m", minutes);
    }
    return out;
}

std::string TextFormatting::GetCharNumericTime(float time, bool need_seconds, int group_count, bool need_zero_seconds,
                                               bool need_seconds_if_less_than_hour) {
    constexpr auto DAY = static_cast<float>(SECONDS_PER_DAY);
    constexpr auto HOUR = static_cast<float>(SECONDS_PER_HOUR);
    constexpr auto MINUTE = static_cast<float>(SECONDS_PER_MINUTE);
    // The same split as for whole seconds, but in floats, so the fraction survives in the last
    // remainder: 75.5 gives 1 minute and 15.5 seconds. FloorUnits keeps each remainder from
    // falling below zero.
    const std::int64_t days = FloorUnits(time, DAY);
    const float rest = time - static_cast<float>(days) * DAY;
    const std::int64_t hours = FloorUnits(rest, HOUR);
    const float below_hour = rest - static_cast<float>(hours) * HOUR;
    const std::int64_t minutes = FloorUnits(below_hour, MINUTE);
    const float seconds = below_hour - static_cast<float>(minutes) * MINUTE;
    // Shared by the normal and the fallback path, so both print the seconds with their fraction.
    auto seconds_part = [seconds] { return Localize("s", {NumberFormat::General(seconds)}); };

    std::vector<std::string> parts;
    if (days > 0) {
        parts.push_back(CountPart("d", days));
    }
    if (hours > 0) {
        parts.push_back(CountPart("h", hours));
    }
    if (minutes > 0) {
        parts.push_back(CountPart("m", minutes));
    }
    if (WantSeconds(need_seconds, need_zero_seconds, need_seconds_if_less_than_hour, seconds > 0.0f,
                    days <= 0 && hours <= 0)) {
        parts.push_back(seconds_part());
    }
    std::string out = JoinParts(parts, group_count);
    if (out.empty()) {
        return need_seconds ? seconds_part() : CountPart("m", minutes);
    }
    return out;
}

std::string TextFormatting::GetSmartCharNumericTime(std::int64_t time, bool need_seconds, bool need_hours,
                                                    int group_count, bool need_zero_seconds,
                                                    bool need_seconds_if_less_than_hour,
                                                    std::optional<std::int64_t> time_show_as_text_threshold) {
    // The default threshold of 360000 seconds is 100 hours, so "99:59:59" is the longest clock it
    // allows; the threshold itself is already written in words.
    if (time < time_show_as_text_threshold.value_or(TIME_SHOW_AS_TEXT_THRESHOLD)) {
        return GetNumericTime(time, need_hours, need_seconds);
    }
    return CharNumericTimeWhole(time, need_zero_seconds, group_count, false, need_seconds_if_less_than_hour);
}

std::string TextFormatting::ToKiloFormat(float num) {
    // Infinity and NaN have no whole part to truncate to, so they leave before the scaling.
    if (!std::isfinite(num)) {
        return NumberFormat::General(num);
    }
    const double value = num;
    // The limits are tested from the largest down and the first match wins. From 100 million, and
    // again from 100 thousand, one decimal fewer is kept: 1234567 is scaled to 1.234567 with up to
    // two decimals, 123400000 to 123.4 with up to one.
    if (num >= 100000000.0f) {
        return NumberFormat::Format(value / 1000000.0, "0.#M");
    }
    if (num >= 1000000.0f) {
        return NumberFormat::Format(value / 1000000.0, "0.##M");
    }
    if (num >= 100000.0f) {
        return NumberFormat::Format(value / 1000.0, "0.#K");
    }
    if (num >= 1000.0f) {
        return NumberFormat::Format(value / 1000.0, "0.##K");
    }
    // Looks for a remainder in the hundredths: 12.5 gives 1250 and a remainder of 50, so two
    // decimals are printed, while 12 gives 0 and is printed whole. For a negative number fmod is
    // never above 0, so -12.5 is truncated to "-12".
    if (std::fmod(num * 100.0f, 100.0f) > 0.0f) {
        return NumberFormat::Format(num, "F");
    }
    return fmt::format("{}", NumberFormat::TruncateToInt64(value));
}

std::string TextFormatting::CountText(std::string_view key, std::int64_t count, bool show_count) {
    // The remainder of a negative count is zero or negative, so such a count always takes "_many".
    const std::int64_t last_digit = count % 10;
    std::string_view suffix = "_many";
    if (last_digit == 1) {
        suffix = "_one";
    } else if (last_digit >= 2 && last_digit <= 4) {
        suffix = "_four";
    }
    const std::string count_text = fmt::format("{}", count);
    // A tens digit of 1 overrides the last digit: 11 to 14 and 111 take "_many", while 21 takes
    // "_one". The size test keeps single digits from being read out of range.
    if (count_text.size() >= 2 && count_text[count_text.size() - 2] == '1') {
        suffix = "_many";
    }
    std::string text = Localize(std::string(key) + std::string(suffix));
    return show_count ? count_text + " " + text : text;
}

std::string TextFormatting::GetColoredText(std::string_view text, std::string_view hex_color) {
    // The tag supplies the '#', so hex_color must come without it.
    return fmt::format("<color=#{}>{}</color>", hex_color, text);
}

std::string TextFormatting::GetColoredText(std::string_view text, engine::Color color) {
    const std::string hex =
        fmt::format("{:02X}{:02X}{:02X}", ColorChannel(color.r), ColorChannel(color.g), ColorChannel(color.b));
    return GetColoredText(text, hex);
}

std::string TextFormatting::GetLink(std::string_view text, int index, std::string_view hex_color) {
    // The colour is used twice, as an attribute of the U tag and in the colour tag around the
    // whole link.
    return GetColoredText(fmt::format("<U color=#{0}><link={1}>{2}</link></U>", hex_color, index, text), hex_color);
}

std::string TextFormatting::GetColoredCount(int item_id, float count, bool in_kilo_format) {
    const std::string text = in_kilo_format ? ToKiloFormat(count) : NumberFormat::General(count);
    engine::Color color = engine::Color::White();
    const auto& hooks = Hooks();
    if (hooks.user_item_amount) {
        const auto owned = hooks.user_item_amount(item_id);
        // Compared as doubles, because a float holds every whole number only up to 16777216.
        // Owning exactly the count stays white, as does an amount that is unknown.
        if (owned && static_cast<double>(count) > static_cast<double>(*owned)) {
            color = hooks.text_red_color ? hooks.text_red_color() : engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
        }
    }
    return GetColoredText(text, color);
}

std::string TextFormatting::GetCurrencyText(float val, std::string_view currency, float user_currency_exchange,
                                            bool need_fract, bool need_currency_symbol) {
    // A zero value becomes an empty text, which passes through the trimming untouched.
    std::string amount = val == 0.0f ? std::string() : NumberFormat::General(val * user_currency_exchange);
    if (need_fract) {
        amount = TrimFraction(amount);
    } else if (!amount.empty()) {
        // Truncates the number as printed: "4.99" gives "4". A text that does not parse is kept as
        // it is.
        if (const auto value = NumberFormat::Parse(amount)) {
            amount = fmt::format("{}", NumberFormat::TruncateToInt64(*value));
        }
    }
    std::string out = amount;
    if (need_currency_symbol) {
        // The upper-case code serves both the table lookup and the text printed when no row is
        // found.
        const std::string code = ToUpperAscii(currency);
        if (const auto* row = Currencies::Find(code)) {
            out = row->symbol_first ? std::string(row->symbol) + amount : amount + std::string(row->symbol);
        } else {
            out = amount + " " + code;
        }
    }
    // Runs on the finished text, so a numeric reference inside a currency symbol becomes its
    // character too.
    return AsciiToUnicode(out);
}

std::string TextFormatting::AsciiToUnicode(std::string_view input_string) {
    std::string out;
    out.reserve(input_string.size());
    const std::size_t n = input_string.size();
    std::size_t i = 0;
    while (i < n) {
        if (input_string[i] == '&' && i + 1 < n && input_string[i + 1] == '#') {
            std::size_t end = i + 2;
            char32_t code = 0;
            bool too_large = false;
            while (end < n && input_string[end] >= '0' && input_string[end] <= '9') {
                code = code * 10 + static_cast<char32_t>(input_string[end] - '0');
                too_large = too_large || code > LARGEST_REFERENCE;
                // Resetting code keeps a long run of digits from overflowing, while too_large
                // remembers the verdict. The scan still goes on to the end of the digits.
                if (too_large) {
                    code = 0;
                }
                ++end;
            }
            // A reference needs at least one digit and the closing semicolon: "&#36;" gives "$",
            // while "&#;" and "&#36" stay as text.
            const bool complete = end > i + 2 && end < n && input_string[end] == ';';
            if (complete && !too_large && !(code >= 0xD800 && code <= 0xDFFF)) {
                Utf8::Append(out, code);
                i = end + 1;
                continue;
            }
        }
        // After a failed match only the '&' is copied and the scan resumes right behind it, so a
        // valid reference inside a broken one is still found: "&#&#36;" gives "&#$".
        out += input_string[i++];
    }
    return out;
}

} // namespace foundation
