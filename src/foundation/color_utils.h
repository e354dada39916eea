#pragma once

#include "engine/math_types.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite_renderer.h"
#include "engine/math_types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Single colour channels of colours and of the elements that draw them. Channels are floats 0..1 unless said; a
// channel given as none is left as it is.
class ColorUtils {
public:
    ColorUtils() = delete;

    static engine::Color Set(engine::Color c, std::optional<float> r = std::nullopt,
                             std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                             std::optional<float> a = std::nullopt);
    static engine::Color SetAlpha(engine::Color color, float alpha);
    static engine::Color Add(engine::Color c, std::optional<float> r = std::nullopt,
                             std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                             std::optional<float> a = std::nullopt);

    // Reads the element's colour, replaces the given channels, writes it back and returns the element.
    static engine::Image& SetColor(engine::Image& i, std::optional<float> r = std::nullopt,
                                   std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                                   std::optional<float> a = std::nullopt);
    static engine::RichText& SetColor(engine::RichText& i, std::optional<float> r = std::nullopt,
                                      std::optional<float> g = std::nullopt, std::optional<float> b = std::nullopt,
                                      std::optional<float> a = std::nullopt);
    static engine::SpriteRenderer& SetColor(engine::SpriteRenderer& i, std::optional<float> r = std::nullopt,
                                            std::optional<float> g = std::nullopt,
                                            std::optional<float> b = std::nullopt,
                                            std::optional<float> a = std::nullopt);

    // Channels from 0xRRGGBBAA, each the byte value 0..255 itself (not scaled to 0..1), as the colour tables are
    // written.
    static engine::Color NumberToColor(std::uint32_t number);
    // The same split in signed arithmetic: r = number >> 24 keeping the sign, g, b, a = (number >> 16, 8, 0) % 256
    // with the sign of the number. Equal to the unsigned form while the top bit is clear.
    static engine::Color NumberToColor(std::int32_t number);
    // Hexadecimal text (an optional "0x" first) read as a signed 32-bit number, then split as above. Throws
    // std::invalid_argument for text that is not hexadecimal or longer than 8 digits.
    static engine::Color HexToColor(std::string_view hex_color);

    // "RRGGBB" in upper-case hex; alpha is left out.
    static std::string ColorToHex(engine::Color32 color);
};

} // namespace foundation
