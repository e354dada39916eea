/*
 * Works on colours channel by channel and converts them from packed numbers and to hex text. The
 * SetColor overloads share one template that reads an element's colour, passes it through Set and
 * writes it back. HexToColor parses text to 32 bits and hands them to the signed NumberToColor, so
 * its results follow that overload and not the unsigned one.
 */
#include "foundation/color_utils.h"

#include <charconv>
#include <fmt/format.h>
#include <stdexcept>

namespace foundation {

namespace {

template <class Element>
Element& SetElementColor(Element& element, std::optional<float> r, std::optional<float> g, std::optional<float> b,
                         std::optional<float> a) {
    element.SetColor(ColorUtils::Set(element.Color(), r, g, b, a));
    return element;
}

} // namespace

engine::Color ColorUtils::Set(engine::Color c, std::optional<float> r, std::optional<float> g, std::optional<float> b,
                              std::optional<float> a) {
    return {r.value_or(c.r), g.value_or(c.g), b.value_or(c.b), a.value_or(c.a)};
}

engine::Color ColorUtils::SetAlpha(engine::Color color, float alpha) {
    color.a = alpha;
    return color;
}

engine::Color ColorUtils::Add(engine::Color c, std::optional<float> r, std::optional<float> g, std::optional<float> b,
                              std::optional<float> a) {
    // Sums are not clamped: 0.8 + 0.5 gives 1.3.
    return {c.r + r.value_or(0.0f), c.g + g.value_or(0.0f), c.b + b.value_or(0.0f), c.a + a.value_or(0.0f)};
}

engine::Image& ColorUtils::SetColor(engine::Image& i, std::optional<float> r, std::optional<float> g,
                                    std::optional<float> b, std::optional<float> a) {
    return SetElementColor(i, r, g, b, a);
}

engine::RichText& ColorUtils::SetColor(engine::RichText& i, std::optional<float> r, std::optional<float> g,
                                       std::optional<float> b, std::optional<float> a) {
    return SetElementColor(i, r, g, b, a);
}

engine::SpriteRenderer& ColorUtils::SetColor(engine::SpriteRenderer& i, std::optional<float> r, std::optional<float> g,
                                             std::optional<float> b, std::optional<float> a) {
    return SetElementColor(i, r, g, b, a);
}

engine::Color ColorUtils::NumberToColor(std::uint32_t number) {
    return {static_cast<float>((number >> 24) & 0xFFu), static_cast<float>((number >> 16) & 0xFFu),
            static_cast<float>((number >> 8) & 0xFFu), static_cast<float>(number & 0xFFu)};
}

engine::Color ColorUtils::NumberToColor(std::int32_t number) {
    // With the top bit set, results go negative: the bits 0xFF8000FF give r = -1, g = -128, b = 0,
    // a = -1, where the unsigned overload gives 255, 128, 0, 255.
    return {static_cast<float>(number >> 24), static_cast<float>((number >> 16) % 256),
            static_cast<float>((number >> 8) % 256), static_cast<float>(number % 256)};
}

engine::Color ColorUtils::HexToColor(std::string_view hex_color) {
    std::string_view digits = hex_color;
    // A bare "0x" keeps its prefix; from_chars then stops at the x and the text is rejected below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits.remove_prefix(2);
    }
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    // A value above 32 bits sets error, while a stray character, as in "12G4", leaves end short of
    // the text's end.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw std::invalid_argument(fmt::format("\"{}\" is not a 32-bit hexadecimal colour", hex_color));
    }
    return NumberToColor(static_cast<std::int32_t>(number));
}

std::string ColorUtils::ColorToHex(engine::Color32 color) {
    // Two digits per channel, zero-padded: 255, 128, 5 gives "FF8005".
    return fmt::format("{:02X}{:02X}{:02X}", color.r, color.g, color.b);
}

} // namespace foundation
