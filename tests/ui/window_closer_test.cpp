/*
 * Clicks the close controls of popups through the UI driver and checks that ui::WindowCloser
 * closes the window it sits in, from a Button as well as from a plain Image. The driver must
 * settle after each opening before a click is sent, and a disabled closer must ignore clicks until
 * it is enabled again.
 */
#include "ui/window_closer.h"
#include "window_screen.h"

#include <gtest/gtest.h>

namespace ui_test {
namespace {

using WindowCloserTest = WindowScreenTest;

TEST_F(WindowCloserTest, AButtonOrAnImageClosesItsWindow) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(a->CloseButton().GetComponent<ui::WindowCloser>()->ParentWindow(), a);
    EXPECT_TRUE(driver.Click(a->CloseButton()));
    EXPECT_TRUE(a->IsClosing());
    EXPECT_EQ(a->closes, 1);

    PopupB* b = Open<PopupB>();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(driver.Click(b->Cross()));
    EXPECT_TRUE(b->IsClosing());
}

TEST_F(WindowCloserTest, DisablingStopsTheClosingAndEnablingBringsItBackOncePerClick) {
    PopupA* a = Open<PopupA>();
    ASSERT_TRUE(driver.Settle());
    int close_events = 0;
    engine::Disposable counting = a->OnCloseEvent().Subscribe([&close_events](ui::AbstractWindow*) { ++close_events; });
    for (engine::GameObject* target : {&a->CloseButton(), &a->Cross()}) {
        SCOPED_TRACE(target->Name());
        auto* closer = target->GetComponent<ui::WindowCloser>();
        closer->SetEnabled(false);
        EXPECT_TRUE(driver.Click(*target));
        EXPECT_FALSE(a->IsClosing()) << "a disabled closer does nothing";
        // The extra off-and-on round would leave a second click listener on the button if
        // disabling did not remove the first; the count of 1 below rules that out.
        closer->SetEnabled(true);
        closer->SetEnabled(false);
        closer->SetEnabled(true);
    }
    auto* button = a->CloseButton().GetComponent<engine::Button>();
    EXPECT_EQ(button->OnClick().ListenerCount(), 1u) << "enabled again, it listens once";
    EXPECT_TRUE(driver.Click(a->Cross()));
    EXPECT_TRUE(a->IsClosing());
    EXPECT_EQ(close_events, 1);
    counting.Dispose();
}

} // namespace
} // namespace ui_test
