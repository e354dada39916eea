#pragma once

#include "engine/math_types.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Durations, short numbers, plural keys, rich-text colour and link tags and price texts, as the game shows
// them. Words come from the localiser (foundation::Localize); numbers follow NumberFormat's current culture.
class TextFormatting {
public:
    TextFormatting() = delete;

    // The time value that stands for "no limit".
    static constexpr std::int64_t UNLIMITED_TIME = 2147483647;
    // Below this many seconds GetSmartCharNumericTime writes a clock, from it on words.
    static constexpr std::int64_t TIME_SHOW_AS_TEXT_THRESHOLD = 360000;

    // "HH:MM:SS" from whole seconds ("∞" for UNLIMITED_TIME); hours only when non-zero or need_hours.
    static std::string GetNumericTime(std::int64_t time, bool need_hours = true, bool need_seconds = true);

    // Days, hours, minutes and seconds as localised parts ("d", "h", "m", "s" with the count as @1)
    // joined by blanks; group_count limits the number of parts (a negative count means all).
    template <std::integral T>
    static std::string GetCharNumericTime(T time, bool need_seconds = true, int group_count = -1,
                                          bool need_zero_seconds = false, bool need_seconds_if_less_than_hour = false) {
        return CharNumericTimeWhole(static_cast<std::int64_t>(time), need_seconds, group_count, need_zero_seconds,
                                    need_seconds_if_less_than_hour);
    }
    // The same with fractional seconds kept in the seconds part ("12.5").
    static std::string GetCharNumericTime(float time, bool need_seconds = true, int group_count = -1,
                                          bool need_zero_seconds = false, bool need_seconds_if_less_than_hour = false);

    // A clock below the threshold (TIME_SHOW_AS_TEXT_THRESHOLD when none), words from it on. The words take
    // need_zero_seconds as their need_seconds and never show zero seconds.
    static std::string GetSmartCharNumericTime(std::int64_t time, bool need_seconds = true, bool need_hours = true,
                                               int group_count = -1, bool need_zero_seconds = false,
                                               bool need_seconds_if_less_than_hour = false,
                                               std::optional<std::int64_t> time_show_as_text_threshold = std::nullopt);

    // Short form: "1.5K", "2M", "12.50", "12". Negative numbers are never shortened.
    static std::string ToKiloFormat(float num);
    template <std::integral T> static std::string ToKiloFormat(T num) { return ToKiloFormat(static_cast<float>(num)); }

    // The count and the plural form of key ("_one", "_four" or "_many") for it.
    static std::string CountText(std::string_view key, std::int64_t count, bool show_count = true);

    static std::string GetColoredText(std::string_view text, std::string_view hex_color);
    // The colour as RRGGBB: channels clamped to 0..1, scaled to 0..255 and rounded, a tie to the even
    // value; alpha is dropped.
    static std::string GetColoredText(std::string_view text, engine::Color color);
    // An underlined, coloured link whose identifier is index.
    static std::string GetLink(std::string_view text, int index, std::string_view hex_color);

    // The count in white, or in the template's red when the player owns less of the item than count.
    static std::string GetColoredCount(int item_id, float count, bool in_kilo_format = true);
    // The same for an item-and-count record (any type with ItemId and Count, such as the static data's
    // ItemCount, which lives in a higher layer).
    template <class ItemCountRecord>
        requires requires(const ItemCountRecord& r) {
            r.ItemId;
            r.Count;
        }
    static std::string GetColoredCount(const ItemCountRecord& item_count, bool in_kilo_format = true) {
        return GetColoredCount(static_cast<int>(item_count.ItemId), static_cast<float>(item_count.Count),
                               in_kilo_format);
    }

    // A price as "$4.99", "49kr" or "10 XYZ" for a code the currency table lacks. need_fract keeps at most
    // two decimals for small amounts and whole numbers for large ones; without it the amount is truncated.
    // A value of 0 leaves the amount out and gives the symbol alone.
    static std::string GetCurrencyText(float val, std::string_view currency, float user_currency_exchange,
                                       bool need_fract = true, bool need_currency_symbol = true);
    static float GetCurrencyExchanged(float val, float user_currency_exchange) { return val * user_currency_exchange; }
    // Every "&#<decimal>;" reference replaced by its character. A reference beyond U+FFFF or in the
    // surrogate range names no single character and stays as written.
    static std::string AsciiToUnicode(std::string_view input_string);

private:
    static std::string CharNumericTimeWhole(std::int64_t time, bool need_seconds, int group_count,
                                            bool need_zero_seconds, bool need_seconds_if_less_than_hour);
};

} // namespace foundation
