/*
 * Checks a component that shows a translated text on a text element. The first enable translates
 * the key, unless a text was set before; later enables leave the text alone, and an explicit
 * Localize translates again. The fake localiser wraps the key in angle brackets and appends the
 * parameters, so the expected strings show exactly what was asked for.
 */
#include "engine/widgets/rich_text.h"
#include "foundation/display_fixture.h"
#include "foundation/label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using foundation::Label;

class LabelTest : public foundation_test::DisplayTest {
protected:
    LabelTest() : object(Make("title")), text(object.AddComponent<engine::RichText>()) {
        // The base class puts the earlier hooks back after each test.
        foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>& parameters) {
            std::string shown = "<" + std::string(key) + ">";
            for (const std::string& parameter : parameters) {
                shown += " " + parameter;
            }
            return shown;
        };
    }

    // A label added to the object while it is inactive, so that the test decides when it is first enabled.
    Label& AddLabel(const std::string& key, const std::string& suffix) {
        object.SetActive(false);
        auto& label = object.AddComponent<Label>();
        label.SetTranslationKey(key);
        label.SetSuffix(suffix);
        return label;
    }

    // Has to be declared before text, whose initialiser adds a component to this object.
    engine::GameObject& object;
    engine::RichText& text;
};

TEST_F(LabelTest, FirstEnableShowsTheKeysTextWithTheSuffix) {
    Label& label = AddLabel("shop_title", ":");
    EXPECT_FALSE(label.IsLocalized());
    EXPECT_EQ(text.Text(), "");

    object.SetActive(true);

    EXPECT_TRUE(label.IsLocalized());
    EXPECT_EQ(text.Text(), "<shop_title>:");
    EXPECT_EQ(label.Text(), "<shop_title>:");
}

TEST_F(LabelTest, TextSetBeforeTheFirstEnableIsNotOverwritten) {
    Label& label = AddLabel("shop_title", "!");
    // SetText appends the suffix as well and counts as the label's text, so no enable replaces it
    // with the key's.
    label.SetText("Sale");
    EXPECT_EQ(text.Text(), "Sale!");

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);

    EXPECT_EQ(text.Text(), "Sale!");
}

TEST_F(LabelTest, LocalizeTakesParametersAndLaterEnablesKeepTheText) {
    Label& label = AddLabel("wave", "");
    object.SetActive(true);
    label.Localize({"7", "10"});
    EXPECT_EQ(label.Text(), "<wave> 7 10");

    // A second translation on enable would pass no parameters and show a bare "<wave>".
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(label.Text(), "<wave> 7 10");
}

TEST_F(LabelTest, ShowsOnTheTextElementItWasGivenOrWarnsWithoutOne) {
    auto& other = Make("other").AddComponent<engine::RichText>();
    Label& label = AddLabel("key", "");
    // Set before the first enable, because that is when the text is written; the RichText on the
    // label's own object then stays empty.
    label.SetTmpText(&other);
    object.SetActive(true);
    EXPECT_EQ(other.Text(), "<key>");
    EXPECT_EQ(text.Text(), "");

    foundation::Hooks().localize = nullptr;
    auto& bare = Make("bare");
    // The object has no text element, so the label has nowhere to write: it reads back as empty
    // and logs one warning that names the object.
    auto& lonely = bare.AddComponent<Label>();
    EXPECT_TRUE(lonely.IsLocalized()) << "enabled at once on an active object";
    EXPECT_EQ(lonely.Text(), "");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("\"bare\""), std::string::npos);

    label.SetTranslationKey("missing");
    // The label was already enabled, so a new key shows only after this explicit call.
    label.Localize();
    EXPECT_EQ(other.Text(), "@missing") << "a missing localiser shows the key";
}

} // namespace
