/*
 * Exercises toggles, tab pages and a gliding slider through simulated clicks, held presses and
 * measured time. Listeners collect values in order, so the tests catch extra or absent
 * notifications as well as wrong ones. Objects whose first activation matters are built switched
 * off, wired up and then activated. Where something animates, time is advanced to a point inside
 * the animation and then past its end, to tell a gradual change from a jump.
 */
#include "controls_fixture.h"
#include "engine/tween_manager.h"
#include "engine/widgets/slider.h"
#include "ui/basic_toggle.h"
#include "ui/settings_toggler.h"
#include "ui/tab_pages.h"
#include "ui/tween_slider_float.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;

class TogglesTest : public ControlsTest {};

TEST_F(TogglesTest, ToggleFlipsOnClickAndRaisesAlsoForAnEqualValue) {
    GameObject& object = Box("Toggle", {0, 0}, {200, 100});
    GameObject& on = Box("On", object, {0, 0}, {10, 10});
    GameObject& off = Box("Off", object, {0, 0}, {10, 10});
    // Off until the listener is attached, so that the notification raised on activation is caught
    // as well.
    object.SetActive(false);
    auto& toggle = object.AddComponent<ui::BasicToggle>();
    toggle.SetGraphics(&on, &off);
    std::vector<bool> raised;
    toggle.OnValueChanged().AddListener([&](bool value) { raised.push_back(value); });
    object.SetActive(true);
    driver.Frames(1);
    // Activation alone reports the starting value, before any click.
    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_TRUE(off.ActiveSelf());
    ASSERT_TRUE(driver.Click(object));
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    // The toggle is already on, yet the listener hears true again; listeners have to cope with
    // repeats.
    toggle.SetIsOn(true);
    EXPECT_EQ(raised, (std::vector<bool>{false, true, true}));
}

// The switch acts on the press, not on the release: value and word have changed while the pointer
// is still down. Init reports its starting value as well, so the log opens with true.
TEST_F(TogglesTest, SettingsSwitchFlipsOnPressAndCrossFadesItsKnobs) {
    GameObject& object = Box("Switch", {0, 0}, {200, 100});
    GameObject& on = Box("KnobOn", object, {0, 0}, {10, 10});
    GameObject& off = Box("KnobOff", object, {0, 0}, {10, 10});
    auto& slider = object.AddComponent<engine::Slider>();
    auto& toggler = object.AddComponent<ui::SettingsToggler>();
    engine::RichText& word = Label("Word", object);
    toggler.SetParts(nullptr, &word, &on, &off, &slider);
    std::vector<bool> changes;
    toggler.Init(true, [&](bool value) { changes.push_back(value); });
    driver.Advance(0.25);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_EQ(word.Text(), "@tg_on");

    const engine::Vector2 center = *driver.ScreenCenter(object);
    engine.GetInput().PressPointer(center);
    driver.Frames(1);
    EXPECT_FALSE(toggler.Value());
    EXPECT_EQ(word.Text(), "@tg_off");
    // The press began a fade that is still under way after 0.1 s, so the knob is neither opaque
    // nor gone.
    driver.Advance(0.1);
    EXPECT_GT(on.GetComponent<engine::Image>()->Alpha(), 0.0f);
    EXPECT_LT(on.GetComponent<engine::Image>()->Alpha(), 1.0f);
    engine.GetInput().ReleasePointer();
    driver.Advance(0.2);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_FLOAT_EQ(off.GetComponent<engine::Image>()->Alpha(), 1.0f);
    // The release adds no third entry, so one press and release makes one flip.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(TogglesTest, TabsShowOnePageAndLockItsButtonAndAnIndexOutsideSelectsNone) {
    std::vector<ui::TabPages::Tab> tabs;
    std::vector<GameObject*> pages;
    for (int i = 0; i < 3; ++i) {
        // The buttons sit in a row at x = -300, 0 and 300. The pages reach 400 units up from the
        // centre, so they do not cover the buttons at 700.
        GameObject& button = Box("Tab" + std::to_string(i), {-300.0f + 300.0f * static_cast<float>(i), 700}, {200, 100});
        button.AddComponent<engine::Button>();
        pages.push_back(&Box("Page" + std::to_string(i), {0, 0}, {800, 800}));
        tabs.push_back({&button.AddComponent<ui::BasicButton>(), pages.back()});
    }
    // Starts on the middle tab, so that the first state cannot be mistaken for a default of index
    // 0.
    ui::TabPages tab_pages(tabs, 1);
    tab_pages.Init(nullptr, nullptr, true);
    // Writes two characters and a space per tab: P or - for the page, L or u for the button. "-u
    // PL -u " means that page 1 is open and its button alone is locked.
    auto state = [&] {
        std::string out;
        for (size_t i = 0; i < 3; ++i) {
            out += pages[i]->ActiveSelf() ? "P" : "-";
            out += tab_pages.Tabs()[i].Button->Locked() ? "L " : "u ";
        }
        return out;
    };
    EXPECT_EQ(state(), "-u PL -u ");
    ASSERT_TRUE(driver.Click("Tab2"));
    EXPECT_EQ(state(), "-u -u PL ");
    // One past the last index closes the open page and unlocks its button; -1 then leaves the same
    // state.
    tab_pages.OnTabSelected(3);
    EXPECT_EQ(state(), "-u -u -u ");
    tab_pages.SelectTab(-1);
    EXPECT_EQ(state(), "-u -u -u ");
}

class SliderTest : public ControlsTest {
public:
    // Assembles the slider while its object is off, so the track and label are in place when it
    // first becomes active.
    SliderTest() {
        GameObject& object = Box("Bar", {0, 0}, {400, 40});
        object.SetActive(false);
        track = &object.AddComponent<engine::Slider>();
        slider = &object.AddComponent<ui::TweenSliderFloat>();
        label = &Label("Value", object);
        slider->SetTextComponent(label);
        object.SetActive(true);
        driver.Frames(1);
    }

    engine::Slider* track = nullptr;
    ui::TweenSliderFloat* slider = nullptr;
    engine::RichText* label = nullptr;
};

// Retargets a glide after 0.2 s and after 0.4 s and tells the easing apart by how far the new
// glide gets in its first tenth: about 27% for the fast start, 0.4% for the slow one.
TEST_F(SliderTest, GlideRetargetedEarlyStartsFastAndLateStartsSlow) {
    struct Case {
        double after;
        float fraction_at_tenth; // of the new glide, 0.1 s in
    };
    const Case cases[] = {
        {0.2, 1.0f - 0.9f * 0.9f * 0.9f}, // OutCubic
        {0.4, 4.0f * 0.1f * 0.1f * 0.1f}, // InOutCubic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        // Each case starts at rest at 0, whatever the one before left behind.
        slider->Set(0.0f, true);
        slider->Set(1.0f, false);
        EXPECT_TRUE(slider->IsMoving.Value());
        driver.Advance(c.after);
        slider->Set(0.5f, false);
        // One frame runs before the start is read, so the new glide is slightly ahead of the
        // formula; the tolerance of 0.03 allows for that.
        driver.Frames(1);
        const float start = slider->DisplayValue.Value();
        driver.Advance(0.1);
        const float expected = start + (0.5f - start) * c.fraction_at_tenth;
        EXPECT_NEAR(slider->DisplayValue.Value(), expected, 0.03f);
        driver.Advance(1.0);
        EXPECT_FLOAT_EQ(slider->DisplayValue.Value(), 0.5f);
        EXPECT_FLOAT_EQ(track->Value(), 0.5f);
    }
}

// An instant set ends the running glide and resolves its promise, so waiting code goes on. Setting
// the same value again starts no tween and leaves the promise resolved.
TEST_F(SliderTest, InstantSetResolvesTheRunningGlideAndAnEqualSetLeavesItsPromise) {
    slider->Set(0.8f, false);
    engine::Promise<void> glide = slider->TweenPromise();
    EXPECT_TRUE(glide.IsPending());
    driver.Advance(0.3);
    slider->Set(0.3f, true);
    EXPECT_FALSE(glide.IsPending());
    EXPECT_FLOAT_EQ(slider->DisplayValue.Value(), 0.3f);
    EXPECT_EQ(label->Text(), "0.30");

    slider->Set(0.3f, false);
    EXPECT_FALSE(slider->TweenPromise().IsPending());
    EXPECT_EQ(engine.Tweens().PlayingCount(), 0);
    // IsMoving is raised even though nothing moves, and falls on the next frame.
    EXPECT_TRUE(slider->IsMoving.Value());
    driver.Frames(1);
    EXPECT_FALSE(slider->IsMoving.Value());
}

// With the flag set the label multiplies by 100: 0.75 reads as 75% instead of 0.75. SetupValues
// passes the new upper limit on to the track.
TEST_F(SliderTest, PercentLabelShowsHundredths) {
    slider->TextAsPercent = true;
    slider->Set(0.75f, true);
    EXPECT_EQ(label->Text(), "75%");
    slider->SetupValues(0.0f, 2.0f);
    EXPECT_FLOAT_EQ(track->MaxValue(), 2.0f);
}

} // namespace
} // namespace ui_test
