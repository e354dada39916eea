/*
 * Checks the geometry built for a text label, the component that reveals text letter by letter,
 * and an input field driven by simulated typing and clicks. Labels live under a canvas; changing
 * one marks it as changed, and ForceMeshUpdate rebuilds the character and vertex lists that the
 * tests then read. Revealing text works by raising the label's limit of visible characters over
 * time. The input field fixture extends the label fixture and logs field events in order.
 */
#include "engine/ui/ui_test.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rich_text.h"
#include "engine/widgets/text_animator.h"
#include "support/ui_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::RichText;
using engine::Vector3;

class TextMeshTest : public ui_test::UiTest {
protected:
    // The canvas member is a reference, so it has to be bound here. It is declared before the
    // driver and is therefore created first.
    TextMeshTest() : canvas(MakeCanvas("Canvas")) {}

    RichText& Label(const std::string& text, engine::Vector2 size = {200, 100}) {
        GameObject& object = engine.CreateObject("Label", &canvas.GetGameObject());
        object.AddComponent<RectTransform>().SetSizeDelta(size);
        auto& label = object.AddComponent<RichText>();
        label.SetFontSize(20);
        label.SetText(text);
        return label;
    }

    engine::Canvas& canvas;
    test_support::UiDriver driver{engine};
};

TEST_F(TextMeshTest, MeshHasFourVerticesPerCharacterAtFixedAdvancesOnTheBaseline) {
    RichText& label = Label("<b>ab</b> c\nd");
    EXPECT_TRUE(label.HavePropertiesChanged());
    label.ForceMeshUpdate();
    EXPECT_FALSE(label.HavePropertiesChanged());
    const engine::TextMeshInfo& mesh = label.TextInfo();
    // The characters are a, b, space, c, newline and d. Tags produce none, and four vertices each
    // make 24.
    ASSERT_EQ(mesh.CharacterCount(), 6);
    ASSERT_EQ(mesh.vertices.size(), 24u);
    ASSERT_EQ(mesh.colors.size(), 24u);
    // Box 200 x 100 around the pivot: top at 50, left at -100; first baseline 20 below the top.
    EXPECT_EQ(mesh.vertices[0], Vector3(-100, 26, 0));
    // Corners run bottom left, top left, top right, with the next character starting at index 4.
    // The box reaches from 4 below the baseline at 30 to 16 above it.
    EXPECT_EQ(mesh.vertices[1], Vector3(-100, 46, 0));
    EXPECT_EQ(mesh.vertices[2], Vector3(-90, 46, 0));
    EXPECT_EQ(mesh.vertices[4], Vector3(-90, 26, 0));
    EXPECT_FLOAT_EQ(mesh.characters[0].baseline, 30.0f);
    // The space at 2 and the newline at 4 are not visible but keep their four vertices, so
    // character i starts at vertex 4 x i.
    EXPECT_FALSE(mesh.characters[2].is_visible);
    EXPECT_FALSE(mesh.characters[4].is_visible);
    EXPECT_TRUE(mesh.characters[5].is_visible);
    EXPECT_FLOAT_EQ(mesh.characters[5].baseline, 6.0f);
    // The second baseline is 30 - 24 = 6, so the lowest point is 6 - 4 = 2. The first line has
    // four characters and ends at -100 + 40 = -60.
    EXPECT_EQ(mesh.bounds.Min(), Vector3(-100, 2, 0));
    EXPECT_EQ(mesh.bounds.Max(), Vector3(-60, 46, 0));
}

TEST_F(TextMeshTest, CentredTextAndHiddenCharactersFollowTheSettings) {
    RichText& label = Label("abcd");
    label.SetAlignment(engine::TextAlignment::Center);
    // The limit hides characters without removing them from the layout: the line is centred on its
    // full width of 40 and so starts at -20. The single 24 high line has its top at 12 and its
    // baseline 20 lower, at -8.
    label.SetMaxVisibleCharacters(2);
    label.ForceMeshUpdate();
    const engine::TextMeshInfo& mesh = label.TextInfo();
    EXPECT_FLOAT_EQ(mesh.vertices[0].x, -20.0f);
    EXPECT_FLOAT_EQ(mesh.characters[0].baseline, -8.0f);
    EXPECT_TRUE(mesh.characters[1].is_visible);
    EXPECT_FALSE(mesh.characters[2].is_visible);
    label.SetText("");
    label.ForceMeshUpdate();
    EXPECT_EQ(label.TextInfo().CharacterCount(), 0);
    EXPECT_EQ(label.TextInfo().bounds, engine::Bounds{});
}

TEST_F(TextMeshTest, AnimatorRevealsLetterByLetterAndReportsTheEnd) {
    RichText& label = Label("");
    auto& player = label.GetGameObject().AddComponent<engine::TextAnimatorPlayer>();
    player.SetSecondsPerLetter(0.1f);
    int done = 0;
    player.OnTextShowed().AddListener([&] { ++done; });
    player.ShowText("abc");
    EXPECT_EQ(label.Text(), "abc");
    // ShowText sets the whole string at once and hides it with a limit of 0, so the text can be
    // read in full before any letter appears.
    EXPECT_EQ(label.MaxVisibleCharacters(), 0);
    driver.Advance(0.15);
    EXPECT_EQ(label.MaxVisibleCharacters(), 1);
    // At 0.35 s the three letters, 0.1 s each, are out. Finishing reports once and puts the
    // default limit back, so that longer text set later is not cut off.
    driver.Advance(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(player.IsShowingText());
    EXPECT_EQ(label.MaxVisibleCharacters(), RichText::DEFAULT_MAX_VISIBLE_CHARACTERS);
    player.StartShowingText();
    // Skipping a replay counts as finishing it and is reported like a natural end.
    player.SkipTypewriter();
    EXPECT_EQ(done, 2);
}

class InputFieldTest : public TextMeshTest {
protected:
    // Wires up a field with its shown text and placeholder as child labels. The second box lies
    // well away from the field, as a target for clicks outside it, and one frame runs before a
    // test acts.
    InputFieldTest() {
        GameObject& object = MakeBox("Field", canvas, {0, 0}, {300, 80});
        field = &object.AddComponent<engine::InputField>();
        GameObject& shown = engine.CreateObject("Text", &object);
        shown.AddComponent<RectTransform>();
        field->SetTextComponent(&shown.AddComponent<RichText>());
        GameObject& hint = engine.CreateObject("Placeholder", &object);
        hint.AddComponent<RectTransform>();
        auto& hint_text = hint.AddComponent<RichText>();
        hint_text.SetText("name");
        field->SetPlaceholder(&hint_text);
        field->OnSelect().AddListener([this] { events.push_back("select"); });
        field->OnDeselect().AddListener([this] { events.push_back("deselect"); });
        field->OnValueChanged().AddListener([this](const std::string& text) { events.push_back("value " + text); });
        field->OnEndEdit().AddListener([this](const std::string& text) { events.push_back("end " + text); });
        MakeBox("Elsewhere", canvas, {0, 500}, {100, 100});
        driver.Frames(1);
    }

    engine::InputField* field = nullptr;
    std::vector<std::string> events;
};

TEST_F(InputFieldTest, TypingSelectsChangesTheTextAndSubmitEndsTheEdit) {
    // The two backspaces remove both x. The typed string is handled as one change, so there is a
    // single value event with the final text, and the submit then ends the edit before the field
    // is deselected.
    ASSERT_TRUE(driver.Type(field->GetGameObject(), "hélxx\b\bo"));
    EXPECT_EQ(field->Text(), "hélo");
    EXPECT_EQ(field->TextComponent()->Text(), "hélo");
    EXPECT_FALSE(field->Placeholder()->IsEnabled());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(events, (std::vector<std::string>{"select", "value hélo", "end hélo", "deselect"}));
}

TEST_F(InputFieldTest, PressOutsideDeselectsAndLimitDropsExtraCharacters) {
    field->SetCharacterLimit(3);
    ASSERT_TRUE(driver.Click(field->GetGameObject()));
    EXPECT_TRUE(field->IsFocused());
    // Input is picked up by a focused field during a frame, hence the click before and the frame
    // after. Of the six characters the first three fit the limit.
    engine.GetInput().SetInputString("abcdef");
    driver.Frames(1);
    EXPECT_EQ(field->Text(), "abc");
    ASSERT_TRUE(driver.Click("Elsewhere"));
    EXPECT_FALSE(field->IsFocused());
    // Setting the text from code also refreshes the placeholder, which is enabled again once the
    // field is empty.
    field->SetText("");
    EXPECT_TRUE(field->Placeholder()->IsEnabled());
}

} // namespace
