/*
 * Exercises the loading overlay, then the components that scale or anchor one rectangle against
 * another. The loader tests move simulated time in steps long enough to finish a fade, or short
 * enough to interrupt one, and read the state in between. The scaler and anchor tests build boxes
 * of known size, let a frame run so the components can act, and compare scales and offsets with
 * values worked out by hand.
 */
#include "controls_fixture.h"
#include "ui/loader.h"
#include "ui/rect_scalers.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ui_test {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

class LoaderTest : public ControlsTest {
public:
    // The base fixture is constructed first, so canvas already exists when Create uses it.
    LoaderTest() : loader(ui::Loader::Create(canvas->GetGameObject(), 90)) {
        back = loader.GetGameObject().Find("Back")->GetComponent<engine::Image>();
    }
    ui::Loader& loader;
    engine::Image* back = nullptr;
};

TEST_F(LoaderTest, ShowDuringTheFadeOutBringsTheOverlayBack) {
    loader.Show(nullptr);
    driver.Advance(0.6);
    EXPECT_NEAR(back->Alpha(), 0.4f, 1e-4f);
    loader.Hide(false);
    // After 0.2 s the fade-out is still running, so the overlay counts as showing and the next
    // Show has to cancel that fade.
    driver.Advance(0.2);
    EXPECT_TRUE(loader.IsShowing());
    loader.Show(nullptr);
    // A full second is longer than the 0.6 s in which a fade-out completes below, so a fade left
    // running would have hidden the overlay by now.
    driver.Advance(1.0);
    EXPECT_TRUE(loader.IsShowing());
    EXPECT_TRUE(driver.IsShown(loader.GetGameObject()));
    EXPECT_NEAR(back->Alpha(), 0.4f, 1e-4f);
    loader.Hide(false);
    driver.Advance(0.6);
    EXPECT_FALSE(loader.IsShowing());
}

TEST_F(LoaderTest, TapRunsTheActionAndDismissesButNotWithoutOne) {
    loader.Show(nullptr);
    driver.Advance(0.6);
    ASSERT_TRUE(driver.Click(loader.GetGameObject()));
    driver.Advance(0.6);
    EXPECT_TRUE(loader.IsShowing());

    int taps = 0;
    // Show on an overlay that is already visible replaces the empty action. The tap then runs the
    // new one at once, while the hiding still takes its fade.
    loader.Show([&] { ++taps; });
    ASSERT_TRUE(driver.Click(loader.GetGameObject()));
    EXPECT_EQ(taps, 1);
    driver.Advance(0.6);
    EXPECT_FALSE(loader.IsShowing());
    loader.Hide(true);
    EXPECT_FALSE(loader.IsShowing());
}

TEST_F(LoaderTest, InstantHideHidesAtOnceAndDropsTheTap) {
    int taps = 0;
    loader.Show([&] { ++taps; });
    loader.Hide(true);
    EXPECT_FALSE(loader.IsShowing());
    // The listener is gone without a frame passing, so a late tap cannot run the old action.
    EXPECT_EQ(loader.Button().OnClick().ListenerCount(), 0u);
}

TEST_F(LoaderTest, SpinnerTurnsTwoDegreesAFrame) {
    loader.Show(nullptr);
    driver.Frames(3);
    const GameObject* spinner = loader.GetGameObject().Find("Spinner");
    // Three frames of two degrees make 6, turned towards negative z, which reads as 360 - 6 = 354.
    EXPECT_NEAR(spinner->GetTransform().LocalEulerAngles().z, 354.0f, 1e-2f);
}

TEST_F(LoaderTest, ScalersFillFitAndKeepTheMinZoneWithZeroDivisorsAsZero) {
    struct Case {
        Vector2 self;
        Vector2 target;
        float fill;
        float fit;
    };
    // For 100 x 50 in 200 x 200 the ratios are 2 and 4: fill takes the larger, fit the smaller. A
    // zero side gives the ratio 0, so 0 x 50 yields 4 for fill and 0 for fit.
    const Case cases[] = {
        {{100, 50}, {200, 200}, 4.0f, 2.0f},
        {{0, 50}, {200, 200}, 4.0f, 0.0f},
        {{100, 0}, {200, 200}, 2.0f, 0.0f},
        {{100, 50}, {0, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.self.x << "x" << c.self.y);
        GameObject& target = Box("Target", c.target.x == 0 ? Vector2{0, 0} : Vector2{0, 0}, c.target);
        GameObject& fill = Box("Fill", {0, 0}, c.self);
        GameObject& fit = Box("Fit", {0, 0}, c.self);
        fill.AddComponent<ui::RectScalerToFill>().SetTarget(target.GetComponent<RectTransform>());
        fit.AddComponent<ui::RectScalerToFit>().SetTarget(target.GetComponent<RectTransform>());
        driver.Frames(1);
        EXPECT_FLOAT_EQ(fill.GetTransform().LocalScale().x, c.fill);
        EXPECT_FLOAT_EQ(fill.GetTransform().LocalScale().z, 1.0f);
        EXPECT_FLOAT_EQ(fit.GetTransform().LocalScale().y, c.fit);
        for (GameObject* object : {&target, &fill, &fit}) {
            engine.Destroy(*object);
        }
    }
    GameObject& target = Box("Target", {0, 0}, {400, 300});
    GameObject& zone = Box("Zone", {0, 0}, {100, 100});
    GameObject& art = Box("Art", {0, 0}, {1000, 500});
    zone.AddComponent<ui::RectScalerToFillWithMinZone>().SetRects(art.GetComponent<RectTransform>(),
                                                                  target.GetComponent<RectTransform>());
    driver.Frames(1);
    // The zone fits the target at min(400/100, 300/100) = 3, while the art would fill it at
    // max(0.4, 0.6) = 0.6; the zone ends at 3.
    EXPECT_FLOAT_EQ(zone.GetTransform().LocalScale().x, 3.0f);
}

TEST_F(LoaderTest, SmartAnchorsShiftIntoTheSquareAndSetupAnchorsReparents) {
    struct Case {
        Vector2 parent;
        Vector2 offset;
    };
    // The shift is half the difference between the sides, negative along the longer one: (300 -
    // 100) / 2 gives -100 in x. A square parent needs none.
    const Case cases[] = {{{300, 100}, {-100, 0}}, {{100, 300}, {0, -100}}, {{200, 200}, {0, 0}}};
    for (const Case& c : cases) {
        GameObject& parent = Box("Parent", {0, 0}, c.parent);
        GameObject& text = Box("Text", {300, 300}, {10, 10});
        auto& anchors = text.AddComponent<ui::TextSmartAnchors>();
        anchors.SetParentRect(parent.GetComponent<RectTransform>());
        driver.Frames(1);
        auto* rect = text.GetComponent<RectTransform>();
        EXPECT_EQ(text.Parent(), &parent);
        EXPECT_EQ(rect->OffsetMin(), c.offset);
        // Equal minimum and maximum offsets move the text without resizing it, so it keeps the
        // parent's full size and loses its own 10 x 10.
        EXPECT_EQ(rect->OffsetMax(), c.offset);
        EXPECT_EQ(rect->Size(), c.parent);
        engine.Destroy(parent);
    }
    GameObject& parent = Box("Parent", {100, 0}, {300, 100});
    GameObject& child = Box("Child", {0, 0}, {10, 10});
    RectTransform& moved = ui::RectTransformUtils::SetupAnchors(*child.GetComponent<RectTransform>(),
                                                               *parent.GetComponent<RectTransform>(), {0, 0}, {1, 1},
                                                               {-20, -20});
    EXPECT_EQ(child.Parent(), &parent);
    // Anchors from 0 to 1 stretch the child over the 300 x 100 parent, and the -20 per axis leaves
    // 280 x 80.
    EXPECT_EQ(moved.Size(), Vector2(280, 80));
}

} // namespace
} // namespace ui_test
