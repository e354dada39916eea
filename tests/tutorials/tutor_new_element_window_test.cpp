// The new-element window on a real HUD and window service: the copy it shows, its flight back onto the element, and
// its input lock on every path.
#include "engine/transform.h"
#include "engine/widgets/rich_text.h"
#include "tutor_fixture.h"
#include "tutorials/tutor_new_element_window.h"

#include <cmath>

namespace {

using tutor_test::TutorScreenTest;
using tutorials::TutorNewElementWindow;

// The lock key ends in the window's text, here "Shop", so two windows with the same text share one
// key.
const std::string KEY = "TutorNewElementWindow_Shop";

class TutorNewElementWindowTest : public TutorScreenTest {
public:
    // The element stands away from the centre so the flight has a distance to cover, and it has a
    // labelled child to show that the copy takes children along.
    TutorNewElementWindowTest() {
        element = &engine.CreateObject("ShopTab", lobby);
        auto& rect = element->AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({160, 120});
        rect.SetAnchoredPosition({300, -800});
        engine::GameObject& label = engine.CreateObject("Label", element);
        label.AddComponent<engine::RectTransform>().SetSizeDelta({160, 40});
        label.AddComponent<engine::RichText>().SetText("Shop");
        // Half-faded on purpose: the copy's alpha of 1 can then only come from the window raising
        // it.
        element->AddComponent<engine::Image>().SetAlpha(0.4f);
        driver.Frames(1);
    }

    // Null both when no window is open and when the open one is of another type.
    TutorNewElementWindow* Window() const { return dynamic_cast<TutorNewElementWindow*>(Current()); }

    engine::GameObject* element = nullptr;
};

TEST_F(TutorNewElementWindowTest, ShowsTheCopyEnlargedThenClosesAndFliesItBackOntoTheElement) {
    // With both numbers at 2, the copy is shown at twice its size and the window starts to close
    // after two seconds.
    engine::Promise<void> landed = TutorNewElementWindow::Of(element, 2.0f, "Shop", 2.0f);
    TutorNewElementWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Title()->Text(), "Shop");
    EXPECT_TRUE(hud->Locker()->IsLockedByKey(KEY));
    engine::GameObject* copy = window->Copy();
    ASSERT_NE(copy, nullptr);
    // The handle turns empty when the copy is destroyed, which the raw pointer could not show.
    engine::Handle<engine::GameObject> copy_handle(copy);
    EXPECT_EQ(copy->Parent(), &window->ElementContent()->GetGameObject());
    EXPECT_EQ(copy->GetTransform().LocalScale(), (engine::Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(copy->GetComponent<engine::RectTransform>()->AnchoredPosition(), (engine::Vector2{0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(copy->GetComponent<engine::Image>()->Alpha(), 1.0f) << "shown at full alpha";
    ASSERT_NE(copy->Find("Label"), nullptr);
    EXPECT_EQ(copy->Find("Label")->GetComponent<engine::RichText>()->Text(), "Shop");

    // The clock stands at 1.9 s here, still open. At 2.1 s the copy has moved to the top layer, at
    // 2.6 s the window is gone while the copy flies, and at 3.2 s it has landed.
    driver.Advance(1.9);
    EXPECT_EQ(Window(), window);
    driver.Advance(0.2);
    ASSERT_TRUE(copy_handle);
    EXPECT_EQ(copy->Parent(), hud->HudTopLayer()) << "the copy flies on the HUD's top layer";
    EXPECT_TRUE(hud->Locker()->IsLockedByKey(KEY)) << "locked while it flies";
    EXPECT_FALSE(landed.IsResolved());
    driver.Advance(0.5);
    EXPECT_EQ(Current(), nullptr) << "the window closed before the flight ended";
    const engine::Vector3 middle = copy->GetTransform().Position();
    const engine::Vector3 end = element->GetTransform().Position();
    // Only a lower bound with one unit of slack, so the path itself stays free: the copy must not
    // dip below both its target and the zero height.
    EXPECT_GT(middle.y, std::min(end.y, 0.0f) - 1.0f);

    driver.Advance(0.6);
    EXPECT_TRUE(landed.IsResolved());
    EXPECT_FALSE(copy_handle) << "the copy goes once it has landed";
    EXPECT_FALSE(hud->Locker()->IsLocked().Value());
}

TEST_F(TutorNewElementWindowTest, TwoWindowsOfOneTextHoldTheInputUntilBothHaveLanded) {
    engine::Promise<void> first = TutorNewElementWindow::Of(element, 2.0f, "Shop", 2.0f);
    driver.Advance(1.0);
    // Starts one second after the first. At 3.2 s the first has landed while the second is only
    // 2.2 s into its own run; at 4.4 s both are done.
    engine::Promise<void> second = TutorNewElementWindow::Of(element, 2.0f, "Shop", 2.0f);
    ASSERT_FALSE(first.IsRejected());
    ASSERT_FALSE(second.IsRejected());
    driver.Advance(2.2);
    EXPECT_TRUE(first.IsResolved());
    EXPECT_FALSE(second.IsResolved());
    // The first landing must give back only its own hold on the shared key.
    EXPECT_TRUE(hud->Locker()->IsLockedByKey(KEY)) << "the second still holds the key";
    driver.Advance(1.2);
    EXPECT_TRUE(second.IsResolved());
    EXPECT_FALSE(hud->Locker()->IsLocked().Value());
}

TEST_F(TutorNewElementWindowTest, AWindowGoneBeforeTheFlightDropsTheCopyReleasesTheLockAndResolves) {
    engine::Promise<void> landed = TutorNewElementWindow::Of(element, 3.0f, "Shop", 2.0f);
    TutorNewElementWindow* window = Window();
    ASSERT_NE(window, nullptr);
    engine::Handle<engine::GameObject> copy(window->Copy());
    driver.Advance(0.5);
    // Destroys the object directly instead of closing the window. The checks follow without a
    // frame, so the cleanup must happen within the destruction.
    engine.Destroy(window->GetGameObject());
    EXPECT_TRUE(landed.IsResolved());
    EXPECT_FALSE(copy);
    EXPECT_FALSE(hud->Locker()->IsLockedByKey(KEY));
    // Runs past the moment the flight would have begun, to show that no leftover timer takes the
    // lock again.
    driver.Advance(3.0);
    EXPECT_FALSE(hud->Locker()->IsLocked().Value());
}

TEST_F(TutorNewElementWindowTest, ARefusedWindowRejectsAndLocksNothing) {
    // Forbids new windows, so Of cannot open one and has to report that through its promise.
    controller->AddNewWindowsCreationAvailableLock("test");
    engine::Promise<void> landed = TutorNewElementWindow::Of(element, 2.0f, "Shop", 2.0f);
    EXPECT_TRUE(landed.IsRejected());
    // The rejection is expected, so an empty handler takes it.
    landed.Catch([](const engine::Error&) {});
    EXPECT_FALSE(hud->Locker()->IsLocked().Value());
    EXPECT_EQ(Current(), nullptr);
}

} // namespace
