/*
 * Checks how a rich text label turns markup into characters, and what it derives from them:
 * character count, plain text and an estimated size. The tests share one label, set its string and
 * read the results straight back, without advancing frames. Recognised tags vanish, except sprites
 * and line breaks, which count as one character each; anything that does not parse as a tag is
 * shown as written.
 */
#include "engine/widgets/rich_text.h"
#include "engine/widgets/widget_test.h"

#include <string>

namespace {

using engine::RichText;

class RichTextTest : public widget_test::WidgetTest {
protected:
    RichText& text = Make("label").AddComponent<RichText>();
};

TEST_F(RichTextTest, CharacterCountSkipsTagsAndCountsCodePoints) {
    struct Case {
        const char* text;
        int count;
    };
    // As an example, the sprite row has 6 characters before the tag, 1 for the sprite and 4 after
    // it, so 11. Some literals are split because a hex escape swallows any hex digits that follow,
    // such as the letters a and e.
    const Case cases[] = {
        {"hello", 5},
        {"", 0},
        {"<b>bold</b>", 4},
        {"<B>caps</B>", 4},
        {"<color=#FF0000>red</color>", 3},
        {"<#ff0000>red", 3},
        {"<size=40>big</size> <i>x</i>", 5},
        {"<alpha=#80><u>half</u>", 4},
        {"coins <sprite=3> x10", 11},
        {"<sprite name=\"gem\">", 1},
        {"line<br>two", 8},
        {"</color>", 0},
        // Not tags: shown as written.
        {"a < b and c > d", 15},
        {"<3 you", 6},
        {"<unknown>x", 10},
        {"<color=red", 10},
        {"<#12>x", 6},
        {"a</b c>", 7},
        {"<noparse><b></noparse>", 3},
        // UTF-8: two-, three- and four-byte characters count once each.
        {"\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", 3},
        {"<b>Gr\xC3\xB6\xC3\x9F"
         "e</b>",
         5},
        // Malformed bytes count one each rather than swallowing what follows.
        {"\xFF\xFE"
         "a",
         3},
        {"\xE2\x82", 2},
        {"\xC3"
         "a",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        EXPECT_EQ(text.CharacterCount(), c.count);
    }
}

TEST_F(RichTextTest, PlainTextKeepsSpritesAndLineBreaksAsCharacters) {
    text.SetText("<b>Hi</b><br>you <sprite=1>");
    // The trailing bytes are U+FFFC, the object replacement character, which stands in for the
    // sprite.
    EXPECT_EQ(text.PlainText(), "Hi\nyou \xEF\xBF\xBC");
    // Switching markup off changes how the stored string is read without setting it again, so its
    // 27 characters now all count.
    text.SetRichTextEnabled(false);
    EXPECT_EQ(text.PlainText(), "<b>Hi</b><br>you <sprite=1>");
    EXPECT_EQ(text.CharacterCount(), 27);
}

TEST_F(RichTextTest, PreferredSizeEstimatesFromCharactersAndLines) {
    text.SetFontSize(20);
    struct Case {
        const char* text;
        float width;
        float height;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"abc", 30, 24},
        {"ab\ncdef", 40, 48},
        {"<size=80>ab</size><br>c", 20, 48},
        {"\xE2\x82\xAC\xE2\x82\xAC", 20, 24},
        {"end\n", 30, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        EXPECT_FLOAT_EQ(text.PreferredWidth(), c.width);
        EXPECT_FLOAT_EQ(text.PreferredHeight(), c.height);
    }
}

TEST_F(RichTextTest, SettingsKeepSaneValues) {
    EXPECT_EQ(text.MaxVisibleCharacters(), RichText::DEFAULT_MAX_VISIBLE_CHARACTERS);
    text.SetMaxVisibleCharacters(-3);
    EXPECT_EQ(text.MaxVisibleCharacters(), 0);
    text.SetFontSize(24);
    // Sizes of zero or below are refused with a warning each and the old size stays, whereas the
    // negative character limit above becomes 0 silently.
    text.SetFontSize(0);
    text.SetFontSize(-1);
    EXPECT_FLOAT_EQ(text.FontSize(), 24);
    EXPECT_EQ(warnings.size(), 2u);
    text.ForceMeshUpdate();
    text.ForceMeshUpdate();
    EXPECT_EQ(text.MeshUpdateCount(), 2);
}

TEST_F(RichTextTest, PlainTextTypeIsTheSameElement) {
    auto& legacy = Make("legacy").AddComponent<engine::Text>();
    legacy.SetText("<b>7</b>");
    EXPECT_EQ(legacy.CharacterCount(), 1);
    EXPECT_EQ(legacy.GetGameObject().GetComponent<RichText>(), &legacy);
}

} // namespace
