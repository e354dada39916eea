/*
 * Turns colour text into a Color32 along two paths chosen by the first character: a name looked up
 * in a fixed table, or "#" followed by hexadecimal digits. The digits are first checked and
 * converted to numbers, then combined into channels. Anything unreadable ends in an empty
 * optional, never in a partly filled colour.
 */
#include "engine/ui/html_color.h"

#include <array>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit; ParseHtmlColor relies on the
// negative value to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Changes ASCII letters only, so matching does not depend on the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Searched from the front. Some names share a value, such as "cyan" and "aqua"; "green" is the
// half-bright one and "lime" the full one.
constexpr std::array<std::pair<std::string_view, Color32>, 22> NAMES = {{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},     {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},      {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}}, {"silver", {192, 192, 192, 255}}, {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},       {"orange", {255, 165, 0, 255}},  {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},    {"green", {0, 128, 0, 255}},     {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},      {"teal", {0, 128, 128, 255}},    {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
}};

} // namespace

std::optional<Color32> ParseHtmlColor(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.front() != '#') {
        for (const auto& [name, color] : NAMES) {
            if (EqualsIgnoreCase(name, text)) {
                return color;
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = text.substr(1);
    const size_t count = digits.size();
    // This check also keeps the writes below inside the eight slots of values.
    if (count != 3 && count != 4 && count != 6 && count != 8) {
        return std::nullopt;
    }
    std::array<int, 8> values{};
    for (size_t i = 0; i < count; ++i) {
        values[i] = HexDigit(digits[i]);
        if (values[i] < 0) {
            return std::nullopt;
        }
    }
    // Alpha starts at 255 and is overwritten only by the 4 and 8 digit forms.
    std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
    const bool short_form = count <= 4;
    const size_t channel_count = short_form ? count : count / 2;
    // "#f80" gives 15 * 17 = 255, 8 * 17 = 136 and 0; "#ff8800" gives the same through pairs, 8 *
    // 16 + 8 = 136.
    for (size_t c = 0; c < channel_count; ++c) {
        // A short digit stands for itself twice: "f" is "ff".
        const int value = short_form ? values[c] * 17 : values[2 * c] * 16 + values[2 * c + 1];
        channels[c] = static_cast<std::uint8_t>(value);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
