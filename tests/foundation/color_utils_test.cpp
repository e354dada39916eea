/*
 * Checks channel edits on plain colours and on live components, then the conversions between
 * colours, numbers and hex text. An optional channel left empty keeps its present value. The Color
 * type carries two scales here: component colours run from 0 to 1, while the number and hex
 * conversions return whole byte values such as 255.
 */
#include "engine/engine.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/sprite_renderer.h"
#include "foundation/color_utils.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using engine::Color;
using engine::Color32;
using foundation::ColorUtils;

TEST(ColorUtilsTest, ChannelsReplacedOrAddedOneByOne) {
    const Color c{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorUtils::Set(c, std::nullopt, 0.9f), (Color{0.1f, 0.9f, 0.3f, 0.4f}));
    EXPECT_EQ(ColorUtils::Set(c), c);
    EXPECT_EQ(ColorUtils::SetAlpha(c, 1.0f), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    const Color added = ColorUtils::Add(c, 0.5f, std::nullopt, std::nullopt, -0.4f);
    EXPECT_FLOAT_EQ(added.r, 0.6f);
    EXPECT_FLOAT_EQ(added.g, 0.2f);
    EXPECT_FLOAT_EQ(added.a, 0.0f);
}

TEST(ColorUtilsTest, SetColorChangesTheElementsOwnColour) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("view");
    auto& image = object.AddComponent<engine::Image>();
    auto& text = object.AddComponent<engine::RichText>();
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    image.SetColor({0.5f, 0.5f, 0.5f, 0.5f});
    // Comparing addresses proves that the very element passed in is returned, so calls can be
    // chained.
    EXPECT_EQ(&ColorUtils::SetColor(image, std::nullopt, std::nullopt, std::nullopt, 1.0f), &image);
    EXPECT_EQ(image.Color(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(&ColorUtils::SetColor(text, 0.0f), &text);
    // Green, blue and alpha come from the white the text started with.
    EXPECT_EQ(text.Color(), (Color{0.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(&ColorUtils::SetColor(sprite, std::nullopt, 0.25f), &sprite);
    EXPECT_EQ(sprite.Color(), (Color{1.0f, 0.25f, 1.0f, 1.0f}));
}

TEST(ColorUtilsTest, NumbersSplitIntoByteValuedChannels) {
    // Red is the highest byte and alpha the lowest. For signed numbers the sign follows the whole
    // number, not the single byte: 0xFF8000FF is negative and its last byte gives -1, just as
    // -8388353 % 256 does, while 0x000000ff is positive and gives 255. Hex text follows the signed
    // reading.
    const struct {
        const char* name;
        Color color;
        Color expected;
    } cases[] = {
        {"unsigned", ColorUtils::NumberToColor(std::uint32_t{0xFF8000FFu}), {255, 128, 0, 255}},
        {"signed, top bit clear", ColorUtils::NumberToColor(std::int32_t{0x11223344}), {0x11, 0x22, 0x33, 0x44}},
        {"signed, top bit set",
         ColorUtils::NumberToColor(static_cast<std::int32_t>(0xFF8000FFu)),
         {-1, -128, 0, -1}},
        {"hex", ColorUtils::HexToColor("11223344"), {0x11, 0x22, 0x33, 0x44}},
        {"hex with prefix", ColorUtils::HexToColor("0x000000ff"), {0, 0, 0, 255}},
        {"hex past the sign bit", ColorUtils::HexToColor("FF8000FF"), {-1, -128, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.color, c.expected);
    }
    // Refused are text with a non-hex letter, nine digits (more than 32 bits hold) and empty text.
    EXPECT_THROW(ColorUtils::HexToColor("red"), std::invalid_argument);
    EXPECT_THROW(ColorUtils::HexToColor("123456789"), std::invalid_argument);
    EXPECT_THROW(ColorUtils::HexToColor(""), std::invalid_argument);
}

TEST(ColorUtilsTest, ColorToHexLeavesAlphaOut) {
    EXPECT_EQ(ColorUtils::ColorToHex(engine::Color32{255, 128, 0, 10}), "FF8000");
    // Each channel takes two upper-case digits, so 10 becomes 0A and 171 becomes AB.
    EXPECT_EQ(ColorUtils::ColorToHex(engine::Color32{0, 10, 171, 255}), "000AAB");
}

} // namespace
