/*
 * Tests the short-lived and repeated texts of the UI: floating texts, pop-up hints, a timer panel
 * and a two-layer title. Each test builds its control from the shared fixture, advances time
 * through the driver and compares alpha, position, visibility or text with values worked out from
 * the durations and sizes. Hints are built by one template method that wires up their pointers and
 * labels before the object is activated. Controls that destroy themselves are watched through a
 * handle, since a plain pointer to them would go stale.
 */
#include "controls_fixture.h"
#include "engine/widgets/text_animator.h"
#include "ui/floating_text.h"
#include "ui/simple_hint_view.h"
#include "ui/text_hint.h"
#include "ui/title_texts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class FloatingTextTest : public ControlsTest {};

TEST_F(FloatingTextTest, FadingInTextDriftsFadesAndIsGoneAtTwoAndAHalfSeconds) {
    ui::FloatingText* text = ui::FloatingText::SpawnFloatingText(top->GetTransform().Position(), "hello");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetGameObject().Parent(), top);
    text->SetFadeIn(true);
    // Linear easing makes the alpha proportional to time, so the values below can be worked out by
    // hand.
    text->easing = engine::Ease::Linear;
    // The handle turns false once the object is destroyed; `text` must not be used after that.
    engine::Handle<GameObject> object(&text->GetGameObject());
    const float start_y = text->GetTransform().LocalPosition().y;
    // Half of the fade-in, which takes 0.5 s, gives an alpha of 0.5.
    driver.Advance(0.25);
    EXPECT_NEAR(text->Group()->Alpha(), 0.5f, 0.05f);
    driver.Advance(1.0);
    // At 1.25 s the fade-out, 2 s long, has run for 0.75 s: 1 - 0.375 = 0.625.
    EXPECT_NEAR(text->Group()->Alpha(), 1.0f - 0.75f / 2.0f, 0.05f);
    EXPECT_GT(text->GetTransform().LocalPosition().y, start_y);
    // This reaches 2.4 s, just before the end at 2.5 s; the next step goes to 2.55 s and the
    // object is gone.
    driver.Advance(1.15);
    ASSERT_TRUE(object);
    driver.Advance(0.15);
    EXPECT_FALSE(object);
}

TEST_F(FloatingTextTest, StillTextStaysUnmovedAndOpaqueThroughAMillionSeconds) {
    // Without a text of its own the still text takes a localised default, seen here as the key
    // with the "@" of the fixture's hook.
    ui::FloatingText* text = ui::FloatingText::SpawnFloatingStillText(top->GetTransform().Position(), std::nullopt);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "@second_tap_to_continue");
    engine::Handle<GameObject> object(&text->GetGameObject());
    const engine::Vector3 start = text->GetTransform().Position();
    // A thousand ticks of a thousand seconds each. A slow drift or fade that a short wait would
    // hide has to show after these.
    for (int i = 0; i < 1000; ++i) {
        engine.Tick(1000.0);
    }
    ASSERT_TRUE(object);
    EXPECT_EQ(text->GetTransform().Position(), start);
    EXPECT_NEAR(text->Group()->Alpha(), 1.0f, 1e-6f);
    EXPECT_TRUE(driver.IsShown(text->GetGameObject()));
    // A still text does not end by itself. Kill removes it, and the handle is empty after the next
    // frame.
    text->Kill();
    driver.Frames(1);
    EXPECT_FALSE(object);
}

TEST_F(FloatingTextTest, TextNearAnEdgeIsPulledInsideTheCanvasAtAnyCanvasScale) {
    // `anchored_x` is in canvas units from the centre, the expected centre in screen pixels, so
    // the canvas scale lies between the two.
    struct Case {
        float scale;
        float anchored_x;
        float expected_center_px;
    };
    // The template is 400 units wide: 400 px at scale 1, 800 px at scale 2, on a 1080 px wide screen.
    const Case cases[] = {
        {1.0f, 500.0f, 880.0f},
        {1.0f, -500.0f, 200.0f},
        {2.0f, 250.0f, 680.0f},
        {2.0f, -250.0f, 400.0f},
        {2.0f, 0.0f, 540.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "scale " << c.scale << " at " << c.anchored_x);
        canvas->SetScaleFactor(c.scale);
        // A frame passes with the new scale before the text is spawned, and another after it is
        // moved, so the clamp works with current sizes.
        driver.Frames(1);
        ui::FloatingText* text = ui::FloatingText::SpawnFloatingStillText(top->GetTransform().Position(), "edge");
        ASSERT_NE(text, nullptr);
        text->GetComponent<RectTransform>()->SetAnchoredPosition({c.anchored_x, 0});
        driver.Frames(1);
        // Scale 1 at 500: the centre would be 540 + 500 = 1040 and the right edge 1240, so it is
        // pulled back to 1080 - 200 = 880. Scale 2 at 250 starts from the same 1040, but half the
        // width is now 400 px, which gives 680.
        EXPECT_NEAR(driver.ScreenCenter(text->TextComponent()->GetGameObject())->x, c.expected_center_px, 0.5f);
        text->Kill();
        driver.Frames(1);
    }
    canvas->SetScaleFactor(1.0f);
    ui::FloatingText* sized = ui::FloatingText::SpawnFloatingStillText(top->GetTransform().Position(), "sized");
    // After an explicit size the text is not pulled in: its centre stays at 540 + 500 = 1040
    // although half of its 400 units would reach past the edge.
    sized->SetTextSize(400, 80);
    sized->GetComponent<RectTransform>()->SetAnchoredPosition({500, 0});
    driver.Frames(1);
    EXPECT_NEAR(driver.ScreenCenter(sized->TextComponent()->GetGameObject())->x, 1040.0f, 0.5f);
}

TEST_F(FloatingTextTest, ViewportSpawnClampsToTheScreen) {
    // Viewport coordinates run from 0 to 1 across the screen. 1.5 is cut to 1, which is x = 1080,
    // and -0.5 to 0.
    ui::FloatingText* text = ui::FloatingText::SpawnFloatingStillText(1.5f, -0.5f, "corner");
    ASSERT_NE(text, nullptr);
    EXPECT_NEAR(text->GetTransform().Position().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(text->GetTransform().Position().y, 0.0f, 1e-3f);
}

class HintTest : public ControlsTest {
public:
    // A 400 x 200 hint with top, bottom, left, middle and right pointers, a title and a message.
    template <class T> T& MakeHint() {
        GameObject& object = Box("Hint", {0, 0}, {400, 200});
        // The hint is inactive while its parts are wired up, so it first wakes with its pointers
        // and texts already set.
        object.SetActive(false);
        auto& hint = object.AddComponent<T>();
        top_pipka = &Box("Top", object, {0, 100}, {20, 20});
        bot_pipka = &Box("Bot", object, {0, -100}, {20, 20});
        hint.SetPipkas(top_pipka, bot_pipka);
        // Only hints derived from TextHint have side pointers and texts. For others this block is
        // not compiled and the fields below stay null.
        if constexpr (std::is_base_of_v<ui::TextHint, T>) {
            left = &Box("Left", object, {-110, 100}, {20, 20});
            center = &Box("Center", object, {0, 100}, {20, 20});
            right = &Box("Right", object, {110, 100}, {20, 20});
            hint.SetSidePipkas(left, center, right);
            title = &Label("Title", object);
            message = &Label("Message", object);
            hint.SetTexts(title, message);
        }
        object.SetActive(true);
        driver.Frames(1);
        return hint;
    }

    // Filled in by MakeHint and owned by the engine; they are null until it has been called.
    GameObject* top_pipka = nullptr;
    GameObject* bot_pipka = nullptr;
    GameObject* left = nullptr;
    GameObject* center = nullptr;
    GameObject* right = nullptr;
    engine::RichText* title = nullptr;
    engine::RichText* message = nullptr;
};

TEST_F(HintTest, SecondShowRestartsThePopUpAndResolvesThePreviousShowing) {
    auto& hint = MakeHint<ui::SimpleHintView>();
    EXPECT_FALSE(hint.GetGameObject().ActiveSelf());
    hint.Show();
    // Taken before the second Show, because ClosePromise then returns the promise of the new
    // showing.
    const engine::Promise<void> first = hint.ClosePromise();
    driver.Advance(0.2);
    EXPECT_NEAR(hint.GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // Showing again while open starts over: the scale drops to 0 at once, the promise of the first
    // showing is settled and a new one is pending.
    hint.Show();
    EXPECT_FLOAT_EQ(hint.GetTransform().LocalScale().x, 0.0f);
    EXPECT_FALSE(first.IsPending());
    EXPECT_TRUE(hint.ClosePromise().IsPending());
    // The restarted pop-up needs its time again, since a hint at scale 0 offers nothing to click.
    driver.Advance(0.2);
    ASSERT_TRUE(driver.Click(hint.GetGameObject()));
    EXPECT_TRUE(hint.isShowed) << "a plain hint stays open when pressed inside";
    // 700 above the centre is well clear of the hint, which reaches only 100 up, so this click
    // counts as a press outside.
    GameObject& outside = Box("Outside", {0, 700}, {100, 100});
    ASSERT_TRUE(driver.Click(outside));
    EXPECT_FALSE(hint.isShowed);
    EXPECT_FALSE(hint.ClosePromise().IsPending());
}

TEST_F(HintTest, TextHintClosesOnAPressInsideAndHidesEmptyLines) {
    auto& hint = MakeHint<ui::TextHint>();
    GameObject& target = engine.CreateObject("Target", &canvas->GetGameObject());
    target.AddComponent<RectTransform>().SetAnchoredPosition({0, 300});
    // The empty title hides its label and leaves the message alone. The target is level with the
    // middle of the canvas, so the centre pointer is used.
    hint.Show(target.GetTransform(), "", "message");
    EXPECT_FALSE(title->GetGameObject().ActiveSelf());
    EXPECT_TRUE(message->GetGameObject().ActiveSelf());
    EXPECT_TRUE(center->ActiveSelf());
    driver.Advance(0.2);
    ASSERT_TRUE(driver.Click(hint.GetGameObject()));
    EXPECT_FALSE(hint.isShowed);
    hint.Show(target.GetTransform(), "title", "");
    EXPECT_TRUE(title->GetGameObject().ActiveSelf());
    EXPECT_FALSE(message->GetGameObject().ActiveSelf());
    // The hint was shown again after closing, so this also proves that a closed hint can be
    // reused.
    engine.GetInput().SetMouseScrollDelta({0, 1});
    driver.Frames(2);
    EXPECT_FALSE(hint.isShowed) << "a scroll closes it";
}

TEST_F(HintTest, TextHintAtTheRightEdgeShiftsLeftByHalfItsWidthLessTheSideOffset) {
    auto& hint = MakeHint<ui::TextHint>();
    struct Case {
        float target_x;
        float expected_x;
        // The pointers exist only after MakeHint, and a member pointer lets the table name the
        // expected one without holding its address.
        GameObject* HintTest::*pipka;
    };
    // A hint centred on 450 would reach 650, past the canvas edge at 540. Shifted by 200 - 90 =
    // 110 its centre is at 340, its right edge at exactly 540, and the right pointer, 110 from the
    // centre, still stands at 450. The left side mirrors this; at 100 the hint fits and is not
    // shifted.
    const Case cases[] = {
        {450, 450 - (200 - 90), &HintTest::right},
        {-450, -450 + (200 - 90), &HintTest::left},
        {100, 100, &HintTest::center},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target_x);
        GameObject& target = Box("Target", {c.target_x, 500}, {50, 50});
        hint.Show(target.GetTransform(), "t", "m");
        // The position is turned into canvas coordinates, because the expected values are measured
        // from the canvas centre.
        const float x = canvas->GetTransform().InverseTransformPoint(hint.GetTransform().Position()).x;
        EXPECT_NEAR(x, c.expected_x, 1e-3f);
        // Exactly one of the three pointers may be active, so those of the previous row must have
        // been switched off.
        for (GameObject* each : {left, center, right}) {
            EXPECT_EQ(each->ActiveSelf(), each == this->*c.pipka) << each->Name();
        }
        engine.Destroy(target);
    }
}

TEST_F(HintTest, HintFlipsItsPointerByTheHalfOfTheScreenItLandsIn) {
    auto& hint = MakeHint<ui::SimpleHintView>();
    GameObject& low = Box("Low", {0, 0}, {10, 10});
    // The hint is placed 220 from its target. Here it goes above, -10 + 220 = 210, and points
    // down; for the target at 600 it goes below, 600 - 220 = 380, and points up.
    low.GetTransform().SetPosition({500, -10, 0});
    hint.SetPosition(low.GetTransform());
    EXPECT_TRUE(bot_pipka->ActiveSelf());
    EXPECT_FALSE(top_pipka->ActiveSelf());
    EXPECT_FLOAT_EQ(hint.GetTransform().Position().y, 210.0f);
    low.GetTransform().SetPosition({500, 600, 0});
    hint.SetPosition(low.GetTransform());
    EXPECT_TRUE(top_pipka->ActiveSelf());
    EXPECT_FLOAT_EQ(hint.GetTransform().Position().y, 380.0f);
}

class TitleTextsTest : public ControlsTest {};

TEST_F(TitleTextsTest, TimerRefreshesUntilItEndsAndAnotherInitReplacesIt) {
    GameObject& object = Box("Panel", {0, 0}, {400, 200});
    auto& panel = object.AddComponent<ui::TimerTitlePanel>();
    engine::RichText& title_text = Label("Title", object);
    engine::RichText& timer_text = Label("Timer", object);
    panel.SetTexts(&title_text, &timer_text);
    int events = 0;
    panel.OnTimerEvent().AddListener([&] { ++events; });
    int ended = 0;
    // The end condition already holds at Init: the text is still refreshed once, the event and the
    // end callback run once each, and no timer is left running.
    panel.Init("Ended", [] { return std::string("0:00"); }, [] { return true; }, [&] { ++ended; }, 1.0f);
    EXPECT_EQ(title_text.Text(), "Ended");
    EXPECT_EQ(timer_text.Text(), "0:00");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(panel.IsRunning());
    driver.Advance(2.0);
    EXPECT_EQ(events, 1);

    int left = 3;
    int old_ticks = 0;
    panel.Init("Old", [&] { ++old_ticks; return std::string("old"); }, [] { return false; }, nullptr, 1.0f);
    // This Init comes before the "Old" timer's first interval is over, so that one has ticked only
    // for its own Init and never ticks again.
    panel.Init("Count", [&] { return std::to_string(left--); }, [&] { return left < 0; }, [&] { ++ended; }, 1.0f);
    EXPECT_EQ(old_ticks, 1);
    // Init shows 3, and 2, 1 and 0 follow a second apart. Then `left` is -1 and the end condition
    // holds, so the text stays at "0". `ended` is 2 because the first panel run counted one
    // already.
    driver.Advance(4.05);
    EXPECT_EQ(old_ticks, 1);
    EXPECT_EQ(timer_text.Text(), "0");
    EXPECT_EQ(ended, 2);
}

TEST_F(TitleTextsTest, BackTextFollowsTheFrontAndBothRevealTogether) {
    GameObject& object = Box("Title", {0, 0}, {400, 200});
    auto& title_component = object.AddComponent<ui::DoubleTitleText>();
    engine::RichText& front = Label("Front", object);
    engine::RichText& back = Label("Back", object);
    auto& front_player = front.GetGameObject().AddComponent<engine::TextAnimatorPlayer>();
    auto& back_player = back.GetGameObject().AddComponent<engine::TextAnimatorPlayer>();
    title_component.SetLayers(&front, &back, &front_player, &back_player);
    title_component.ShowText("Victory", true);
    EXPECT_EQ(back.Text(), "Victory");
    // Only the front is changed, and not through the title component; the back picks the text up
    // within the next frame.
    front.SetText("Defeat");
    driver.Frames(1);
    EXPECT_EQ(back.Text(), "Defeat");
    // With false the text is revealed bit by bit, so both layers start with no visible characters.
    // If only one did, the other would show the whole word early.
    title_component.ShowText("Win", false);
    EXPECT_EQ(front.MaxVisibleCharacters(), 0);
    EXPECT_EQ(back.MaxVisibleCharacters(), 0);
    driver.Advance(1.0);
    EXPECT_FALSE(front_player.IsShowingText());
    // The reveal had finished within the second, so a running back player can only come from the
    // repeat, which needs no new text.
    title_component.RepeatShow();
    EXPECT_TRUE(back_player.IsShowingText());
}

} // namespace
} // namespace ui_test
