/*
 * Plays pointer gestures on one ui::BasicButton and checks what comes of them: clicks, sounds,
 * scale, lock looks, the double-click window, fades and drop particles. The fixture builds a fresh
 * scene for a test, counts clicks through a listener on the button, and inherits the sound count
 * and the list of looks from its base class. A test sends input or calls the button, lets the
 * driver run frames so that the event system and animations catch up, and then compares these
 * records. Input alone changes nothing until a frame has run.
 */
#include "controls_fixture.h"
#include "engine/tween_manager.h"
#include "engine/widgets/particle_system.h"
#include "ui/basic_button.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::Vector2;

class BasicButtonTest : public ControlsTest {
public:
    // A 300 x 120 button at the screen centre with an engine button beside it, under a "Panel" with a canvas group.
    BasicButtonTest() {
        panel = &Box("Panel", {0, 0}, {1080, 1920});
        panel_group = &panel->AddComponent<engine::CanvasGroup>();
        GameObject& object = Box("Button", *panel, {0, 0}, {300, 120});
        object.AddComponent<engine::Button>();
        button = &object.AddComponent<ui::BasicButton>();
        // Clicks are counted apart from the base class's sounds, so a test can tell a click that
        // was delivered from a sound that was played.
        button->onClick().AddListener([this] { ++clicks; });
        Box("Icon", object, {0, 0}, {50, 50});
        driver.Frames(1);
    }

    // A press and release at the button's centre through the input alone, for buttons the driver sees as ignoring taps.
    void RawTap() {
        // The result of ScreenCenter is dereferenced unchecked, so the button must have a place on
        // the screen when this is called.
        const Vector2 center = *driver.ScreenCenter(button->GetGameObject());
        engine.GetInput().PressPointer(center);
        // The frame between press and release lets the event system see the pointer held down; the
        // frame after the release lets it handle the pointer going up.
        driver.Frames(1);
        engine.GetInput().ReleasePointer();
        driver.Frames(1);
    }
    float Scale() const { return button->GetTransform().LocalScale().x; }

    GameObject* panel = nullptr;
    engine::CanvasGroup* panel_group = nullptr;
    ui::BasicButton* button = nullptr;
    int clicks = 0;
};

// One fresh scene per row of a table.
class ButtonScene : public BasicButtonTest {
    // TestBody is pure virtual in testing::Test. This empty body lets a test create the scene as
    // an ordinary local object.
    void TestBody() override {}
};

TEST_F(BasicButtonTest, PointerRulesDecideClicksSoundsAndTheScaleAfterwards) {
    // `act` performs the gesture on a fresh scene; the other fields are the listener calls, the
    // click sounds and the resting scale expected afterwards.
    struct Case {
        const char* name;
        std::function<void(BasicButtonTest&)> act;
        int clicks;
        int sounds;
        float scale;
    };
    // The event system takes a press that moves past the pixel threshold as a drag, and a drag
    // gives no click. With 5000 px a 400 px stroke stays a plain press, so the rows using it test
    // leaving and entering alone.
    auto wide_threshold = [](BasicButtonTest& t) { engine::EventSystem::Current(t.engine)->SetPixelDragThreshold(5000); };
    const Case cases[] = {
        {"down/up", [](BasicButtonTest& t) { EXPECT_TRUE(t.driver.Click(t.button->GetGameObject())); }, 1, 1, 1.0f},
        {"down/exit/up",
         [&](BasicButtonTest& t) {
             // The button is 300 wide, so it ends 150 from its centre and a stroke to 400 is well
             // outside when the pointer goes up.
             wide_threshold(t);
             EXPECT_TRUE(t.driver.Stroke(t.button->GetGameObject(), {{400, 0}}));
         },
         0, 0, 1.0f},
        {"down/exit/enter/up",
         [&](BasicButtonTest& t) {
             // The second point brings the pointer back to the centre before the release, which
             // makes the click count again.
             wide_threshold(t);
             EXPECT_TRUE(t.driver.Stroke(t.button->GetGameObject(), {{400, 0}, {0, 0}}));
         },
         1, 1, 1.0f},
        {"drag", [](BasicButtonTest& t) { EXPECT_TRUE(t.driver.Stroke(t.button->GetGameObject(), {{60, 0}, {120, 0}})); },
         0, 0, 1.0f},
        // The press animation is not ended under a locked group.
        {"group not interactable",
         [](BasicButtonTest& t) {
             t.panel_group->SetInteractable(false);
             t.RawTap();
         },
         0, 0, 0.95f},
        {"untouchable",
         [](BasicButtonTest& t) {
             t.button->SetTouchable(false);
             t.RawTap();
         },
         0, 0, 1.0f},
        {"locked without touch",
         [](BasicButtonTest& t) {
             t.button->SetLock(true, false);
             t.RawTap();
         },
         0, 0, 1.0f},
        {"locked with touch",
         [](BasicButtonTest& t) {
             // The lock alone does not stop clicks. With the second argument true the locked
             // button still clicks and sounds as usual.
             t.button->SetLock(true, true);
             EXPECT_TRUE(t.driver.Click(t.button->GetGameObject()));
         },
         1, 1, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene's constructor points the global hooks at itself and its destructor resets
        // them, so only `t` records anything here; the outer fixture's own counters must not be
        // checked.
        ButtonScene t;
        c.act(t);
        // Settling first makes the scale a resting value, so 0.95 in a row means the button stays
        // squashed and was not caught in mid-animation.
        EXPECT_TRUE(t.driver.Settle());
        EXPECT_EQ(t.clicks, c.clicks);
        EXPECT_EQ(t.sounds, c.sounds);
        EXPECT_NEAR(t.Scale(), c.scale, 1e-4f);
    }
}

TEST_F(BasicButtonTest, PressSquashesAtOnceAndTheSameSequenceServesEveryPress) {
    const Vector2 center = *driver.ScreenCenter(button->GetGameObject());
    // The second round shows that the press animation can be played again after it has run down
    // and back once.
    for (int press = 0; press < 2; ++press) {
        engine.GetInput().PressPointer(center);
        // The pointer is still down after this tenth of a second, so 0.95 is the held scale; the
        // return to 1 begins with the release.
        driver.Advance(0.1);
        EXPECT_NEAR(Scale(), 0.95f, 1e-4f);
        engine.GetInput().ReleasePointer();
        driver.Frames(1);
        EXPECT_TRUE(driver.Settle());
        EXPECT_NEAR(Scale(), 1.0f, 1e-4f);
    }
    EXPECT_EQ(clicks, 2);
}

TEST_F(BasicButtonTest, LockAppliesOnceFirstThenOnlyOnChangesAndGreysInactiveChildren) {
    GameObject& hidden = Box("Hidden", button->GetGameObject(), {0, 0}, {10, 10});
    hidden.SetActive(false);
    GameObject& on = Box("On", button->GetGameObject(), {0, 0}, {10, 10});
    GameObject& off = Box("Off", button->GetGameObject(), {0, 0}, {10, 10});
    button->SetEnabledObjects({&on});
    button->SetDisabledObjects({&off});

    // The button was never locked, yet the first call still applies the unlocked state: each
    // graphic gets material 0, the inactive "Hidden" included, and the enabled and disabled
    // objects are switched.
    button->SetLock(false, false);
    EXPECT_EQ(looks, (std::vector<std::string>{"Button:0", "Icon:0", "Hidden:0", "On:0", "Off:0"}));
    EXPECT_TRUE(on.ActiveSelf());
    EXPECT_FALSE(off.ActiveSelf());
    looks.clear();

    // The lock state is the same as before, so no look is set again although the touch argument
    // differs.
    button->SetLock(false, true);
    EXPECT_TRUE(looks.empty());
    button->SetLock(true, false);
    EXPECT_EQ(looks, (std::vector<std::string>{"Button:3", "Icon:3", "Hidden:3", "On:3", "Off:3"}));
    EXPECT_FALSE(button->Touchable());
    EXPECT_FALSE(on.ActiveSelf());
    EXPECT_TRUE(off.ActiveSelf());
    looks.clear();
    // Already locked, so the call changes nothing: the touch argument is ignored too and the
    // button stays untouchable.
    button->SetLock(true, true);
    EXPECT_FALSE(button->Touchable());
    EXPECT_TRUE(looks.empty());
    button->NeedAlphaOnDisabled = true;
    // The unlock is needed because a second lock in a row would be skipped. It adds looks of its
    // own, which is why only the last entry is compared: material 4 where a lock without the flag
    // gave 3.
    button->SetLock(false, false);
    button->SetLock(true, false);
    EXPECT_EQ(looks.back(), "Off:4");
}

TEST_F(BasicButtonTest, DoubleClickWindowLastsTwoUnscaledSecondsWhileTheGameIsPaused) {
    int doubles = 0;
    int events = 0;
    button->SetOnDoubleClick([&] { ++doubles; }, "tap again");
    button->OnDoubleClickButton().AddListener([&] { ++events; });
    // With game time stopped, the window can only run out if it is measured in unscaled time.
    engine.SetTimeScale(0.0f);

    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    // A first click with a double-click callback set plays two sounds, against one for the plain
    // button.
    EXPECT_EQ(sounds, 2);
    EXPECT_EQ(FloatingTexts(), std::vector<std::string>{"tap again"});
    // 1.9 seconds is still inside the window, so the next click completes the pair: callback and
    // event both run once and no further text appears.
    driver.Advance(1.9);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(FloatingTexts().size(), 1u);

    // A completed pair closes the window, so this click counts as a first one and shows a new
    // text.
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(FloatingTexts().size(), 2u);
    // After the full 2 seconds the window is shut. The next click starts over with a third text
    // and `doubles` stays at 1.
    driver.Advance(2.0);
    EXPECT_FALSE(button->IsDoubleClickWindowOpen());
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(FloatingTexts().size(), 3u);
}

TEST_F(BasicButtonTest, FirstClickGetsItsHintAndDoubleDownFiresOnTheSecondPress) {
    std::vector<std::string> hints;
    int doubles = 0;
    // The first click hands over the floating text it made; "none" would show up in the list if
    // there were no text.
    button->SetOnClickAndDoubleClick([&](ui::FloatingText* hint) { hints.push_back(hint ? hint->Text() : "none"); },
                                     [&] { ++doubles; }, "again");
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(hints, std::vector<std::string>{"again"});
    EXPECT_EQ(doubles, 1);

    int double_downs = 0;
    button->SetOnDoubleDownCallback([&] { ++double_downs; });
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    EXPECT_EQ(double_downs, 0);
    const Vector2 center = *driver.ScreenCenter(button->GetGameObject());
    engine.GetInput().PressPointer(center);
    driver.Frames(1);
    // The callback has run while the pointer is still down, so it hangs on the second press and
    // not on its release.
    EXPECT_EQ(double_downs, 1);
    engine.GetInput().ReleasePointer();
    driver.Frames(1);
    EXPECT_FALSE(button->IsDoubleClickWindowOpen());
}

TEST_F(BasicButtonTest, AppearAfterDisappearFadesInFromZeroAndSetsTouch) {
    auto& group = button->GetGameObject().AddComponent<engine::CanvasGroup>();
    GameObject& object = button->GetGameObject();
    // The fixture's button is older than the canvas group. It is replaced by one that has the
    // group from its start, and `button` must not be used after this.
    engine.Destroy(*button);
    driver.Frames(1);
    auto& fresh = object.AddComponent<ui::BasicButton>();
    fresh.SetLock(true, false);
    fresh.AppearDisappear(false, false, 0.25f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(fresh.Touchable());
    fresh.AppearDisappear(true, false, 0.5f);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(fresh.Touchable());
    EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
    // Half of the 0.5 second fade has passed. The bounds leave room for an eased curve and exclude
    // an alpha that jumped to either end.
    driver.Advance(0.25);
    EXPECT_GT(group.Alpha(), 0.2f);
    EXPECT_LT(group.Alpha(), 0.45f);
    driver.Advance(0.3);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(BasicButtonTest, DropLandingsKeepTheParticlesPlayingForASecondAfterTheLast) {
    GameObject& fx = engine.CreateObject("Fx", &button->GetGameObject());
    auto& particles = fx.AddComponent<engine::ParticleSystem>();
    GameObject& object = Box("Target", *panel, {200, 0}, {100, 100});
    // The target stays inactive until its particle system is set, so it first wakes with the
    // reference in place and hides the effect.
    object.SetActive(false);
    auto& target = object.AddComponent<ui::BasicButton>();
    target.SetDropParticleSystem(&particles);
    object.SetActive(true);
    driver.Frames(1);
    EXPECT_FALSE(fx.ActiveSelf());
    target.OnItemDropArrival();
    EXPECT_TRUE(fx.ActiveSelf());
    driver.Advance(0.8);
    // The second landing restarts the second of play. At 1.6 s only 0.8 s have passed since it, so
    // the effect is still on; at 1.9 s it is 1.1 s and the effect is off.
    target.OnItemDropArrival();
    driver.Advance(0.8);
    EXPECT_TRUE(fx.ActiveSelf());
    driver.Advance(0.3);
    EXPECT_FALSE(fx.ActiveSelf());
    EXPECT_EQ(target.GetPositionGlobal(), object.GetTransform().Position());
}

} // namespace
} // namespace ui_test
