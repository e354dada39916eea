/*
 * Checks the HTML colour parser against a table of accepted and refused texts.
 */
#include "engine/ui/html_color.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlColorTest, ReadsTheHashFormsAndTheNamesAndRefusesEverythingElse) {
    struct Case {
        const char* text;
        std::optional<engine::Color32> color;
    };
    // A short form doubles each digit, so the 8 of #F80 is read as 0x88, 136, while the 80 of
    // #ff880080 is 0x80, 128. Forms without alpha digits get 255. Letter case is ignored, and a
    // refused text gives an empty optional, not a default colour.
    const Case cases[] = {
        {"#fff", engine::Color32{255, 255, 255, 255}},
        {"#F80", engine::Color32{255, 136, 0, 255}},
        {"#f808", engine::Color32{255, 136, 0, 136}},
        {"#ff8800", engine::Color32{255, 136, 0, 255}},
        {"#ff880080", engine::Color32{255, 136, 0, 128}},
        {"#12aBcD", engine::Color32{0x12, 0xab, 0xcd, 255}},
        {"red", engine::Color32{255, 0, 0, 255}},
        {"Cyan", engine::Color32{0, 255, 255, 255}},
        {"#ggg", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"#fffff", std::nullopt},
        {"#fffffffff", std::nullopt},
        {"fff", std::nullopt},
        {"reddish", std::nullopt},
        {"#ff 800", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ParseHtmlColor(c.text), c.color);
    }
}

} // namespace
