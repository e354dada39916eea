/*
 * Builds text buttons, a checkbox, a language button, an inner scale animation and a text holder
 * on live game objects and checks what they show. The button tests share one path: create the
 * object inactive, add the component, hand it its parts, then activate it, so the parts are in
 * place before the component wakes. Later effects such as layout rebuilds and scaling are read
 * after the driver has advanced frames.
 */
#include "controls_fixture.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture.h"
#include "ui/button_inner_scale_anim.h"
#include "ui/button_text.h"
#include "ui/text_holder.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;

class LabelledButtonsTest : public ControlsTest {
public:
    // A button object, inactive until its parts are set, as a template would build it.
    GameObject& Template(const std::string& name, engine::Vector2 center = {0, 0}) {
        // The box also carries an engine::Image, which the checkbox test fetches and uses without
        // a null check.
        GameObject& object = Box(name, center, {300, 120});
        object.AddComponent<engine::Button>();
        object.SetActive(false);
        return object;
    }
};

TEST_F(LabelledButtonsTest, LabelChangeAsksForALayoutRebuildOfItsParentNextFrame) {
    std::vector<std::string> rebuilt;
    foundation::Hooks().rebuild_layout = [&](engine::RectTransform& rect) { rebuilt.push_back(rect.Name()); };
    GameObject& object = Template("Buy");
    auto& button = object.AddComponent<ui::ButtonText>();
    button.SetTextFields(&Label("Caption", object));
    object.SetActive(true);
    button.SetText("Buy now");
    // A single label was handed over, so the second text has nowhere to go: the write is dropped
    // and Text2 reads back empty.
    button.SetText2("ignored");
    EXPECT_EQ(button.Text(), "Buy now");
    EXPECT_EQ(button.Text2(), "");
    EXPECT_TRUE(rebuilt.empty());
    driver.Frames(2);
    // One entry is expected although both setters ran, and it names the label's parent, not the
    // label.
    EXPECT_EQ(rebuilt, std::vector<std::string>{"Buy"});
}

TEST_F(LabelledButtonsTest, CheckboxStartsUncheckedAndAppliesOnlyChanges) {
    auto texture = std::make_shared<engine::Texture>("atlas", 64, 64);
    std::shared_ptr<engine::Sprite> checked_sprite = engine::Sprite::Create(texture, {0, 0, 32, 32});
    std::shared_ptr<engine::Sprite> unchecked_sprite = engine::Sprite::Create(texture, {32, 0, 32, 32});
    GameObject& object = Template("Check");
    auto* image = object.GetComponent<engine::Image>();
    // The sprite the image holds at set-up becomes the checked look, so it has to be set before
    // the checkbox is activated and swaps in the unchecked one.
    image->SetSprite(checked_sprite);
    auto& box = object.AddComponent<ui::ButtonCheckboxText>();
    box.SetCheckboxParts(image, unchecked_sprite);
    object.SetActive(true);
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(image->Sprite(), unchecked_sprite);
    box.SetChecked(true);
    EXPECT_EQ(image->Sprite(), checked_sprite);
    // Clearing the sprite by hand exposes a repeated write: the second SetChecked(true) changes no
    // state, so the image must stay empty.
    image->SetSprite(nullptr);
    box.SetChecked(true);
    EXPECT_EQ(image->Sprite(), nullptr);
}

TEST_F(LabelledButtonsTest, LanguageButtonNamesItsLanguageAndShowsItsMark) {
    GameObject& object = Template("Lang");
    GameObject& on = Box("On", object, {0, 0}, {10, 10});
    GameObject& off = Box("Off", object, {0, 0}, {10, 10});
    auto& language = object.AddComponent<ui::LanguageButton>();
    language.SetTextFields(&Label("Name", object));
    language.SetLanguageMarks(&on, &off);
    object.SetActive(true);
    language.Init("ru");
    EXPECT_EQ(language.Text(), "@language_ru");
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    language.SetChecked(true);
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
}

TEST_F(LabelledButtonsTest, InnerSquashPlaysOnALockedButtonWhileTheButtonItselfStaysStill) {
    GameObject& object = Template("Play");
    GameObject& inner = Box("Inner", object, {0, 0}, {280, 100});
    auto& button = object.AddComponent<ui::BasicButton>();
    auto& inner_anim = object.AddComponent<ui::ButtonInnerScaleAnim>();
    inner_anim.SetInner(inner.GetComponent<engine::RectTransform>());
    object.SetActive(true);
    EXPECT_FALSE(button.NeedAnimateOnClick);
    // The press must still reach the inner animation while the button is locked.
    button.SetLock(true, false);
    const engine::Vector2 center = *driver.ScreenCenter(object);
    engine.GetInput().PressPointer(center);
    driver.Advance(0.1);
    EXPECT_NEAR(inner.GetTransform().LocalScale().x, 0.95f, 1e-4f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 1.0f);
    engine.GetInput().ReleasePointer();
    // One frame after the release the inner scale is back at exactly 1, so the return is not
    // eased.
    driver.Frames(1);
    EXPECT_FLOAT_EQ(inner.GetTransform().LocalScale().x, 1.0f);
}

TEST_F(LabelledButtonsTest, TextHoldersWriteAndHideTheirLabel) {
    GameObject& object = Box("Holder", {0, 0}, {100, 100});
    auto& holder = object.AddComponent<ui::IconTextHolder>();
    engine::RichText& text = Label("Text", object);
    holder.SetTextMesh(&text);
    holder.SetIcon(object.GetComponent<engine::Image>());
    holder.SetText("12");
    EXPECT_EQ(holder.Text(), "12");
    // Hiding works by deactivating the label's own game object.
    holder.SetTextActive(false);
    EXPECT_FALSE(text.GetGameObject().ActiveSelf());
    EXPECT_EQ(holder.Icon(), object.GetComponent<engine::Image>());
}

} // namespace
} // namespace ui_test
